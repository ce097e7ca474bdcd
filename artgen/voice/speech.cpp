/*
 * Speaks one line through espeak-ng and returns it as a game Sound. A forked child runs the
 * engine, writes the sample rate and then the raw 16-bit samples into a pipe, and exits. The
 * parent reads the pipe to its end, waits for the child and rebuilds the samples. It then cuts the
 * quiet lead-in and tail, keeping a short margin, scales the loudest sample to full level and
 * saturates the result. Every failure along the way becomes a std::runtime_error.
 */
#include "artgen/voice/speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

#include "artgen/signal/synth.h"

namespace {

// With a peak of 0.5, samples of 0.01 or less count as silence at either end.
const double silenceThreshold = 0.02;   // of the loudest sample
// At a rate of 22050 Hz, lround(0.012 * 22050) = 265 samples are kept on each side of the loud
// part.
const double keptMarginSeconds = 0.012;
const double punch = 1.6;               // soft saturation: shouted lines stay loud on a busy mix

// Shared between speakInChild and the synth callback. It is set only in the child, so in the
// parent it stays null.
std::vector<short>* capturedSpeech = nullptr;

// Synth callback. Blocks arriving with a null sample pointer are skipped, and returning 0 lets
// synthesis carry on.
int collectSpeech(short* samples, int count, espeak_EVENT*) {
  if (samples && capturedSpeech) capturedSpeech->insert(capturedSpeech->end(), samples, samples + count);
  return 0;
}

// Loops because write may take fewer bytes than asked; it retries on EINTR and fails on any other
// error or on a write of zero bytes.
bool writeAll(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Runs in a child process: espeak-ng carries pitch flutter and timing from one utterance to the
// next, so every line gets a freshly started engine and sounds the same whatever came before.
// Writes the output rate, then the samples.
int speakInChild(const Speaker& speaker, const std::string& text, int fd) {
  // A rate of zero or below ends the child with status 1, which the parent turns into an
  // exception.
  int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) return 1;
  espeak_SetSynthCallback(collectSpeech);
  std::vector<short> raw;
  capturedSpeech = &raw;
  // The && chain stops at the first failing call, so nothing is synthesised with a half-set voice.
  // The size passed includes the terminator, and synchronous mode means raw is complete once
  // espeak_Synth returns.
  bool spoken = espeak_SetVoiceByName(speaker.voice.c_str()) == EE_OK &&
                espeak_SetParameter(espeakPITCH, speaker.pitch, 0) == EE_OK &&
                espeak_SetParameter(espeakRANGE, speaker.range, 0) == EE_OK &&
                espeak_SetParameter(espeakRATE, speaker.wordsPerMinute, 0) == EE_OK &&
                espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                             nullptr) == EE_OK;
  if (!spoken) return 1;
  // No sample count is written; the parent derives it from the bytes that follow the rate.
  return writeAll(fd, &rate, sizeof rate) && writeAll(fd, raw.data(), raw.size() * sizeof(short)) ? 0 : 1;
}

// Stops at end of file or on a read error. Either way the bytes so far are returned, and the
// child's exit status decides whether they are used.
std::vector<char> readAll(int fd) {
  std::vector<char> bytes;
  char chunk[65536];
  for (;;) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return bytes;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
}

// The raw utterance and its sample rate.
std::pair<std::vector<short>, int> rawSpeech(const Speaker& speaker, const std::string& text) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for espeak-ng");
  pid_t child = fork();
  if (child < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    throw std::runtime_error("cannot start espeak-ng");
  }
  // Child branch. _exit skips the exit handlers and static destructors copied from the parent.
  if (child == 0) {
    close(pipeEnds[0]);
    _exit(speakInChild(speaker, text, pipeEnds[1]));
  }
  // The parent must drop its write end, or read never sees end of file while that writer stays
  // open.
  close(pipeEnds[1]);
  std::vector<char> bytes = readAll(pipeEnds[0]);
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // At least the int rate must have arrived; an odd trailing byte after it is dropped by the
  // integer division below.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.size() < sizeof(int))
    throw std::runtime_error("espeak-ng could not speak: " + text);
  int rate;
  std::memcpy(&rate, bytes.data(), sizeof rate);
  std::vector<short> samples((bytes.size() - sizeof rate) / sizeof(short));
  std::memcpy(samples.data(), bytes.data() + sizeof rate, samples.size() * sizeof(short));
  return {samples, rate};
}

// If every sample is zero, the peak and threshold are both 0 and no sample counts as loud. Then
// first is end and last is begin, so the empty result comes back before any division by peak.
synth::Signal trimmedSpeech(const std::vector<short>& raw, int rate) {
  double peak = 0.0;
  for (short s : raw) peak = std::max(peak, std::fabs(s / 32768.0));
  double threshold = peak * silenceThreshold;
  auto loud = [&](short s) { return std::fabs(s / 32768.0) > threshold; };
  auto first = std::find_if(raw.begin(), raw.end(), loud);
  // base() turns the reverse iterator into one past the last loud sample, so [first, last) is the
  // loud span.
  auto last = std::find_if(raw.rbegin(), raw.rend(), loud).base();
  if (first >= last) return {};
  long margin = std::lround(keptMarginSeconds * rate);
  long from = std::max(0L, static_cast<long>(first - raw.begin()) - margin);
  long to = std::min(static_cast<long>(raw.size()), static_cast<long>(last - raw.begin()) + margin);
  synth::Signal out;
  out.reserve(to - from);
  for (long i = from; i < to; ++i) out.push_back(static_cast<float>(raw[i] / 32768.0 / peak));
  return out;
}

}  // namespace

// An empty trimmed signal means nothing rose above the threshold, and that throws. After
// conversion, the Sound's sampleRate is set to the rate espeak-ng reported.
Sound speak(const Speaker& speaker, const std::string& text) {
  auto [raw, rate] = rawSpeech(speaker, text);
  synth::Signal speech = trimmedSpeech(raw, rate);
  if (speech.empty()) throw std::runtime_error("espeak-ng said nothing for: " + text);
  synth::saturate(speech, punch);
  Sound sound = synth::toSound(std::move(speech));
  sound.sampleRate = rate;
  return sound;
}
