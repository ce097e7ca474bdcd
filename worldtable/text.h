// Text and bytes as the world table hands them on: names in UTF-8, HTML escaped, ids in hex.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The game keeps names in Latin-1 (umlauts as single bytes).
std::string latin1ToUtf8(const std::string& latin1);
// Text from the checker: kept when it is valid UTF-8, read as Latin-1 when not.
std::string validUtf8(const std::string& text);
std::string htmlEscape(const std::string& text);
// The recording's SHA-256, 64 lowercase hex digits: the game's id.
std::string sha256Hex(const std::vector<uint8_t>& bytes);
bool isGameId(const std::string& text);
// "2026-12-17" (UTC) for Unix seconds.
std::string isoDate(int64_t unixSeconds);
// At most limit bytes, cut at a character's start, with trailing spaces and line ends gone.
std::string shortened(const std::string& utf8, size_t limit);
