// What the game asks of a picture or a sample entry before SDL decodes it. SDL sizes what it
// allocates from the file's header alone and trusts it, so a made-up header could make it claim
// gigabytes, read a length it never got or compute with nonsense. Here every size the header
// states must be one the game can draw and must lie inside the entry, so nothing decoded from an
// entry is more than a small multiple of the entry itself.
#pragma once

// Largest width and height of a picture: far beyond any layer and within SDL's 16-bit rectangles.
const int maxPictureSide = 8192;
// The sample rates a sample may have: converting to the mixer's rate multiplies it at most by 8.
const int minSampleRate = 4000, maxSampleRate = 48000;

// True when bytes[0..length) is a BMP file SDL can decode within those bounds; otherwise false
// with the reason as SDL's error text.
bool pictureEntryFits(const unsigned char* bytes, int length);
// True when bytes[0..length) is an uncompressed PCM WAVE file (8 or 16 bits, mono or stereo)
// whose chunks up to its sound data lie inside it; otherwise false with the reason as SDL's
// error text.
bool sampleEntryFits(const unsigned char* bytes, int length);
