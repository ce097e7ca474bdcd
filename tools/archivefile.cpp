/*
 * Reads an archive into a list of named byte entries and writes such a list back as an archive
 * file. Reading drives the archive reader's shared state in a fixed order: open, call
 * ReadNextEntry until it returns a negative value, then close. Each entry's bytes are copied out
 * of archiveBuffer as they arrive. Writing builds the whole byte stream in memory with
 * appendArchiveEntry and only then hands it to writeArchiveFile. Both functions report failure by
 * returning false and filling *error.
 */
#include "tools/archivefile.h"

#include <cstdio>

#include "assets/archive.h"

bool readWholeArchive(const std::string& path, std::vector<ArchiveEntry>* entries, std::string* error) {
  // Opening the file here first means a missing or unreadable file gets its own plain message, so
  // the later OpenArchive message can point at the path length limit instead.
  FILE* probe = std::fopen(path.c_str(), "rb");
  if (!probe) {
    *error = "cannot open archive '" + path + "'";
    return false;
  }
  std::fclose(probe);
  if (OpenArchive("", path.c_str()) != 0) {
    // CloseArchive is called even when OpenArchive fails.
    CloseArchive();
    *error = "cannot open archive '" + path + "' (is the path longer than " + std::to_string(archivePathLimit) +
             " characters?)";
    return false;
  }
  // The caller's vector is cleared only once the archive has opened, so an earlier failure leaves
  // it as it was.
  entries->clear();
  std::string name;
  int length;
  while ((length = ReadNextEntry(&name)) >= 0) entries->push_back({name, {archiveBuffer, archiveBuffer + length}});
  CloseArchive();
  // archiveAtEnd is the only negative result that counts as a clean end; any other stops with a
  // damage message, and the entries read so far stay in *entries.
  if (length != archiveAtEnd) {
    *error = "archive '" + path + "' is damaged after " + std::to_string(entries->size()) + " entries" +
             (entries->empty() ? std::string() : " (the last good one is '" + entries->back().name + "')");
    return false;
  }
  return true;
}

bool writeWholeArchive(const std::string& path, const std::vector<ArchiveEntry>& entries, std::string* error) {
  std::vector<unsigned char> stream;
  for (const ArchiveEntry& entry : entries)
    if (!appendArchiveEntry(stream, entry.name, entry.data.data(), entry.data.size(), error)) return false;
  return writeArchiveFile(path, stream, error);
}
