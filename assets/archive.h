// zandor.dat: a gzip stream of named entries, read strictly in order, never seeking.
// Each entry is [name length][name with its zero][data length][data]; the lengths, the name
// and the first 50 data bytes are scrambled with a transform that is its own inverse.
// The entries can also be read from a block of memory holding the entry sequence itself
// (uncompressed); both sources go through the same entry reader.
#pragma once
#include <zlib.h>

#include <cstddef>
#include <string>
#include <vector>

const int archiveNameLimit = 300;         // a name field, its zero byte included
const int archiveDataLimit = 1000000;     // one entry's data
const int archivePathLimit = 299;         // directory prefix plus file name
const int archiveScrambledDataBytes = 50;
const unsigned char archiveScrambleKey = 0xA7;

extern gzFile archiveStream;           // the open archive file, or null (also while reading memory)
// Data of the entry found last: archiveDataLimit bytes, or for an archive in memory as many as
// the memory holds (at least archiveScrambledDataBytes).
extern unsigned char* archiveBuffer;

// Allocates the buffer and opens directory+fileName; returns how many of the two failed.
int OpenArchive(const char* directory, const char* fileName);
// Allocates the buffer and reads the entries from bytes[0..size), which stay the caller's and
// must outlive the reading; 0, or 1 when the buffer could not be allocated.
int OpenArchiveFromMemory(const unsigned char* bytes, size_t size);
// Reads the next entry; when it carries `name` its data lands in archiveBuffer and its length
// is returned. Any mismatch or damage gives -1.
int FindNextEntry(const char* name);
void CloseArchive();
// Reads the next entry whatever its name (the archive tool): stores the name, puts the data in
// archiveBuffer and returns its length; archiveAtEnd when the stream ends cleanly between
// entries, -1 when it is damaged (bad lengths, a cut-off entry, a corrupt gzip stream).
const int archiveAtEnd = -2;
int ReadNextEntry(std::string* name);
// The scramble transform, in place, positions 0..count-1. Returns count.
int Unscramble(unsigned char* bytes, int count);

// CRC-32 of the archive's entry stream as it unpacks, so that the same entries packed again count
// as the same archive (a recorded game names the archive it was played with). False when the
// file cannot be opened or its stream is damaged.
bool archiveContentsChecksum(const std::string& path, unsigned long* checksum);

// Writing archives (the asset generator and the archive tool).
// Appends one entry in stored form; false (with a reason naming the entry) when it breaks a limit.
bool appendArchiveEntry(std::vector<unsigned char>& stream, const std::string& name,
                        const unsigned char* data, size_t size, std::string* error);
// Writes the entry stream gzip-compressed to path, all or nothing (temporary file, then rename).
bool writeArchiveFile(const std::string& path, const std::vector<unsigned char>& stream,
                      std::string* error);
