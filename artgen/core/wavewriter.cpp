// The archive's sounds as RIFF WAVE files, 16-bit PCM.
#include <stdexcept>

#include "artgen/core/art.h"
#include "artgen/core/bytewriter.h"

namespace {
const uint16_t pcmFormat = 1;
const uint16_t bitsPerSample = 16;
const uint32_t fmtChunkSize = 16;
}  // namespace

std::vector<uint8_t> encodeWave(const Sound& sound) {
  // Rejects anything but mono or stereo, a rate of zero or less, and a sample count that does not
  // split into whole frames.
  if ((sound.channels != 1 && sound.channels != 2) || sound.sampleRate <= 0 ||
      sound.samples.size() % size_t(sound.channels) != 0)
    throw std::invalid_argument("a sound needs one or two channels, a sample rate and whole frames");
  // Bytes per frame: 2 for mono, 4 for stereo.
  const uint16_t blockAlign = uint16_t(sound.channels * bitsPerSample / 8);
  const uint32_t dataBytes = uint32_t(sound.samples.size() * sizeof(int16_t));

  ByteWriter out;
  out.text("RIFF");
  // The RIFF size counts everything after itself: the WAVE tag, the fmt chunk with its 8-byte
  // header and the data chunk with its header. 1000 mono samples give 4 + 24 + 2008 = 2036.
  out.u32(4 + (8 + fmtChunkSize) + (8 + dataBytes));
  out.text("WAVE");
  out.text("fmt ");
  out.u32(fmtChunkSize);
  out.u16(pcmFormat);
  out.u16(uint16_t(sound.channels));
  out.u32(uint32_t(sound.sampleRate));
  // The byte rate is rate times frame size: 22050 Hz stereo gives 88200.
  out.u32(uint32_t(sound.sampleRate) * blockAlign);
  out.u16(blockAlign);
  out.u16(bitsPerSample);
  out.text("data");
  out.u32(dataBytes);
  // Samples are cast to unsigned only to be written; their two's-complement bits go out
  // little-endian.
  for (int16_t s : sound.samples) out.u16(uint16_t(s));
  return out.bytes;
}
