// Little-endian byte output for the file formats the generator writes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ByteWriter {
  std::vector<uint8_t> bytes;
  void u8(uint8_t v) { bytes.push_back(v); }
  void u16(uint16_t v) {
    u8(uint8_t(v));
    u8(uint8_t(v >> 8));
  }
  void u32(uint32_t v) {
    u16(uint16_t(v));
    u16(uint16_t(v >> 16));
  }
  void text(const std::string& s) {
    for (char c : s) u8(uint8_t(c));
  }
};
