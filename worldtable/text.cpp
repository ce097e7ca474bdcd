/*
 * Converts and checks text for the world table. Names can arrive as Latin-1 or UTF-8, and both
 * come out as UTF-8. Text is escaped for HTML, recordings are hashed into hex ids, Unix seconds
 * become dates, and text is cut at character boundaries. sequenceAt is the shared UTF-8 check
 * behind validUtf8 and shortened.
 */
#include "worldtable/text.h"

#include <openssl/evp.h>

#include <ctime>

std::string latin1ToUtf8(const std::string& latin1) {
  std::string utf8;
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      // A Latin-1 byte is its own code point, so bytes from 0x80 up take two UTF-8 bytes. Example:
      // 0xE9 becomes 0xC3 0xA9.
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

namespace {

// Length of the well-formed UTF-8 sequence at text[at], or 0 when there is none.
size_t sequenceAt(const std::string& text, size_t at) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t length;
  uint32_t lowest;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    lowest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    lowest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. Example: C0 80 decodes to 0, which is below 0x80 and so rejected as overlong.
  uint32_t point = lead & (0x7F >> length);
  for (size_t i = 1; i < length; i++) {
    unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    point = (point << 6) | (next & 0x3F);
  }
  bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  return point < lowest || point > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

std::string validUtf8(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    size_t length = sequenceAt(text, at);
    // A single bad sequence makes the whole text be read as Latin-1, not just the bad part.
    // Example: "caf" followed by byte 0xE9 becomes "café" in UTF-8.
    if (length == 0) return latin1ToUtf8(text);
    at += length;
  }
  return text;
}

std::string htmlEscape(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string sha256Hex(const std::vector<uint8_t>& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  // Each digest byte becomes two digits, high nibble first. The 32 bytes of SHA-256 give the 64
  // digits that isGameId accepts.
  for (unsigned int i = 0; i < length; i++) {
    hex += digits[digest[i] >> 4];
    hex += digits[digest[i] & 15];
  }
  return hex;
}

bool isGameId(const std::string& text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string isoDate(int64_t unixSeconds) {
  std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm parts;
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

std::string shortened(const std::string& utf8, size_t limit) {
  size_t end = 0;
  for (size_t at = 0; at < utf8.size();) {
    size_t length = sequenceAt(utf8, at);
    // It stops before the first character that would pass the limit, or at an invalid sequence.
    // Example: with limit 5, "abcdé" stops at 4, since é takes bytes 4 and 5, and gives "abcd".
    if (length == 0 || at + length > limit) break;
    at += length;
    end = at;
  }
  while (end > 0 && (utf8[end - 1] == ' ' || utf8[end - 1] == '\n' || utf8[end - 1] == '\r')) end--;
  return utf8.substr(0, end);
}
