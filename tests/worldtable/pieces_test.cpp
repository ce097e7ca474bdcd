// The server's small parts: names and text on their way to UTF-8 and HTML, what a finished check
// says about a recording, and the rate limit.
#include <gtest/gtest.h>

#include <signal.h>

#include "worldtable/ratelimit.h"
#include "worldtable/text.h"
#include "worldtable/verifier.h"

namespace {

// Each Latin-1 byte above 0x7F becomes two UTF-8 bytes; for example 0xDC becomes the two-byte Ü,
// while ASCII and the empty string pass through unchanged.
TEST(Text, Latin1NamesBecomeUtf8) {
  struct Case {
    std::string latin1, utf8;
  };
  const Case cases[] = {{"MEIER", "MEIER"},
                        {"M\xDCLLER", "MÜLLER"},
                        {"GR\xD6\xDF" "E", "GRÖßE"},
                        {"\xE4\xF6\xFC\xFF", "äöüÿ"},
                        {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(latin1ToUtf8(c.latin1), c.utf8) << c.utf8;
}

// Valid UTF-8, including three-byte characters such as ✓, is kept as it is. Truncated, overlong
// and surrogate sequences instead have each byte mapped as a Latin-1 character; the surrogate case
// shows 0xA0 and 0x80 turning into two-byte sequences of their own.
TEST(Text, TextThatIsNoUtf8IsReadAsLatin1) {
  struct Case {
    std::string text, kept;
  };
  const Case cases[] = {{"plain", "plain"},
                        {"MÜLLER ✓", "MÜLLER ✓"},
                        {"M\xDCLLER", "MÜLLER"},
                        {"\xC3", "Ã"},                    // a sequence cut off at the end
                        {"\xC0\xAF", "À¯"},               // an overlong '/'
                        {"\xED\xA0\x80", "í\xC2\xA0\xC2\x80"}};  // a surrogate
  for (const Case& c : cases) EXPECT_EQ(validUtf8(c.text), c.kept) << c.kept;
}

TEST(Text, HtmlIsEscaped) {
  EXPECT_EQ(htmlEscape("<a href=\"x\">&'</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;");
}

// The expected hash is the digest of the three bytes "abc" in lowercase hex. The id check accepts
// only exactly 64 lowercase hex digits, so upper case, 63 digits, or a "../" prefix are all
// rejected.
TEST(Text, IdsAreTheSha256InLowercaseHex) {
  EXPECT_EQ(sha256Hex({'a', 'b', 'c'}), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(isGameId(sha256Hex({})));
  EXPECT_FALSE(isGameId(std::string(64, 'A')));
  EXPECT_FALSE(isGameId(std::string(63, 'a')));
  EXPECT_FALSE(isGameId("../" + std::string(61, 'a')));
}

// The limit counts bytes: Ä takes two, so a third Ä would reach byte 6 past the limit of 5,
// leaving four bytes. Trailing spaces and newlines are dropped as well.
TEST(Text, ShortenedTextEndsAtACharacter) {
  EXPECT_EQ(shortened("ÄÄÄ", 5), "ÄÄ");
  EXPECT_EQ(shortened("abc  \n", 100), "abc");
  EXPECT_EQ(isoDate(1700000000), "2023-11-14");
}

TEST(Verdicts, OnlyACleanExitWithAResultIsVerified) {
  // The reasons below show how these are read: 10 is the CPU limit in seconds, and 30 is the
  // wall-clock limit in seconds.
  const CheckLimits limits{10, 30, 1u << 30};
  struct Case {
    CheckRun run;
    bool verified;
    int score;
    const char* reason;
  };
  auto exited = [](int code, const std::string& output, const std::string& errors) {
    CheckRun run;
    run.ran = true;
    run.exitCode = code;
    run.output = output;
    run.errors = errors;
    return run;
  };
  auto signalled = [](int number, bool timedOut) {
    CheckRun run;
    run.ran = true;
    run.signal = number;
    run.timedOut = timedOut;
    return run;
  };
  // A SIGKILL counts as a wall-clock timeout only when timedOut is set; otherwise it is reported
  // as the CPU limit. On failure, the reason is taken from the start of stderr, converted from
  // Latin-1 when needed, and the score is 0.
  const Case cases[] = {
      {exited(0, "score 4200 floors 7 level 2\n", ""), true, 4200, ""},
      {exited(1, "score 4200 floors 7 level 2\n", "The replay ended with score 4200, but the recording has 9000.\n"),
       false, 0, "but the recording has 9000"},
      {exited(1, "", "The replay x cannot be played: it was recorded with another archive\nmore"), false, 0,
       "another archive"},
      {exited(0, "hello\n", ""), false, 0, "printed no result"},
      {exited(3, "", ""), false, 0, "exit code 3"},
      {exited(1, "", "M\xDCLLER"), false, 0, "MÜLLER"},
      {signalled(SIGKILL, true), false, 0, "longer than 30 s"},
      {signalled(SIGXCPU, false), false, 0, "more than 10 s of CPU"},
      {signalled(SIGKILL, false), false, 0, "more than 10 s of CPU"},
      {signalled(SIGSYS, false), false, 0, "forbidden system call"},
      {signalled(SIGSEGV, false), false, 0, "crashed"},
  };
  for (const Case& c : cases) {
    Verdict verdict = verdictOf(c.run, limits);
    EXPECT_EQ(verdict.verified, c.verified) << c.reason;
    EXPECT_EQ(verdict.score, c.score) << c.reason;
    // Each expected reason only has to appear somewhere in the verdict's reason; an empty expected
    // reason always matches.
    EXPECT_NE(verdict.reason.find(c.reason), std::string::npos) << verdict.reason;
  }
}

TEST(RateLimits, EachAddressHasItsOwnBurst) {
  // The first argument is the burst size: three calls from one address pass, and the fourth is
  // refused, while a different address still has its own full burst.
  RateLimit limit(3, 1);
  for (int i = 0; i < 3; i++) EXPECT_TRUE(limit.allow("127.0.0.1"));
  EXPECT_FALSE(limit.allow("127.0.0.1"));
  EXPECT_TRUE(limit.allow("127.0.0.2"));
}

}  // namespace
