// The archive tool: lists, unpacks, repacks and shows zandor.dat.
//   zandorpak list ARCHIVE
//   zandorpak extract ARCHIVE FOLDER
//   zandorpak pack FOLDER OUT
//   zandorpak contact ARCHIVE OUT.png
//   zandorpak --help
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/archivefile.h"
#include "tools/archivefolder.h"
#include "tools/contactsheet.h"

namespace {

// A read or write failure gives exit status 1, and its message goes to standard error prefixed
// with the tool's name.
int fail(const std::string& error) {
  std::fprintf(stderr, "zandorpak: %s\n", error.c_str());
  return 1;
}

// The commands, one line each; the manual page's synopsis repeats them word for word.
const char commandLines[] =
    "usage: zandorpak list ARCHIVE\n"
    "       zandorpak extract ARCHIVE FOLDER\n"
    "       zandorpak pack FOLDER OUT\n"
    "       zandorpak contact ARCHIVE OUT.png\n"
    "       zandorpak --help\n";

// Wrong usage prints the synopsis to standard error and gives exit status 2.
int usage() {
  std::fputs(commandLines, stderr);
  return 2;
}

// Asked-for help goes to standard output and gives exit status 0.
int help() {
  std::fputs(commandLines, stdout);
  std::fputs("\n"
             "Lists, unpacks, repacks and shows zandor.dat, the archive of 100% Feierabendjob.\n"
             "  list      index, entry name and size of every entry, in the archive's order\n"
             "  extract   one file per entry into FOLDER (a new one), plus entries.list with the order\n"
             "  pack      an archive from such a folder, in the order of its entries.list\n"
             "  contact   every picture at 1:1 under its name, as one PNG\n"
             "Exit status: 0 on success, 1 when a file cannot be read or written, 2 on wrong usage.\n",
             stdout);
  return 0;
}

int list(const std::string& archive) {
  std::vector<ArchiveEntry> entries;
  std::string error;
  if (!readWholeArchive(archive, &entries, &error)) return fail(error);
  // Indexes count from 1. Names are left-aligned in 24 columns and sizes right-aligned in 8, for
  // example "   1  a.bmp  ...  1234".
  for (size_t i = 0; i < entries.size(); i++)
    std::printf("%4zu  %-24s %8zu\n", i + 1, entries[i].name.c_str(), entries[i].data.size());
  return 0;
}

int extract(const std::string& archive, const std::string& folder) {
  std::vector<ArchiveEntry> entries;
  std::string error;
  // The folder is created only after the whole archive has been read; error holds the message of
  // whichever step failed first.
  if (!readWholeArchive(archive, &entries, &error) || !extractToFolder(entries, folder, &error)) return fail(error);
  return 0;
}

int pack(const std::string& folder, const std::string& output) {
  std::vector<ArchiveEntry> entries;
  std::string error;
  // Every entry file is read before the output is written, so a bad folder leaves OUT untouched.
  if (!readFolder(folder, &entries, &error) || !writeWholeArchive(output, entries, &error)) return fail(error);
  return 0;
}

int contact(const std::string& archive, const std::string& output) {
  std::vector<ArchiveEntry> entries;
  std::string error;
  // The archive is fully read and checked before any picture is decoded.
  if (!readWholeArchive(archive, &entries, &error) || !writeContactSheet(entries, output, &error)) return fail(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // With no arguments, command is empty, matches nothing below, and ends in usage.
  std::string command = argc > 1 ? argv[1] : "";
  // Each command needs its exact argument count; one argument too many or too few also ends in
  // usage.
  if (command == "--help" && argc == 2) return help();
  if (command == "list" && argc == 3) return list(argv[2]);
  if (command == "extract" && argc == 4) return extract(argv[2], argv[3]);
  if (command == "pack" && argc == 4) return pack(argv[2], argv[3]);
  if (command == "contact" && argc == 4) return contact(argv[2], argv[3]);
  return usage();
}
