// Entry names come from the archive, so they never become paths directly: each is cut down to
// a plain file name, and the list keeps the exact name beside it.
#include "tools/archivefolder.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "assets/archive.h"

namespace fs = std::filesystem;

// writeEntries reserves this name in its taken set, so no entry file can take the list's place.
const char* const archiveListFile = "entries.list";

namespace {

// Only ASCII letters, digits, '.', '-' and '_' are kept; every other byte, '/' included, becomes
// '_' in safeFileName.
bool plainFileCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

std::string safeFileName(const std::string& entry) {
  std::string name;
  for (char c : entry) name += plainFileCharacter(c) ? c : '_';
  // The leading '_' keeps a name from being empty, hidden, "." or "..". For example, "../x"
  // becomes ".._x" and then "_.._x", and "" becomes "_".
  if (name.empty() || name[0] == '.') name = "_" + name;
  return name;
}

// Duplicates get "~2", "~3" ... before the extension; '~' never occurs in a safe name.
std::string distinctFileName(const std::string& entry, std::set<std::string>& taken) {
  std::string base = safeFileName(entry);
  std::string candidate = base;
  size_t dot = base.rfind('.');
  // The extension starts at the last dot. After safeFileName no name starts with '.', so a dot at
  // 0 cannot occur here.
  std::string stem = dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
  std::string extension = dot == std::string::npos || dot == 0 ? "" : base.substr(dot);
  // Each new copy number is tried until one is free. For example, a second "a.bmp" gets "a~2.bmp"
  // and a third "a~3.bmp", and "readme" becomes "readme~2".
  for (int copy = 2; taken.count(candidate); copy++) candidate = stem + "~" + std::to_string(copy) + extension;
  taken.insert(candidate);
  return candidate;
}

// Names may hold any byte but zero: tabs, newlines and '%' are written as %XX.
std::string escapeName(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    // Spaces, control bytes, '%' and bytes of 127 and up are escaped. This keeps the tab separator
    // and the newline out of a list line: "a b" is written as "a%20b".
    if (c > 32 && c < 127 && c != '%') {
      out += char(c);
    } else {
      char code[4];
      // The buffer holds '%', two hex digits and the terminator.
      std::snprintf(code, sizeof code, "%%%02X", c);
      out += code;
    }
  }
  return out;
}

bool unescapeName(const std::string& text, std::string* name) {
  name->clear();
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] != '%') {
      *name += text[i];
      continue;
    }
    // A '%' must be followed by two hex digits; a trailing "%" or "%4" makes the line invalid.
    if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
      return false;
    int value = std::stoi(text.substr(i + 1, 2), nullptr, 16);
    // "%00" is rejected, since a name never holds byte zero.
    if (value == 0) return false;
    *name += char(value);
    i += 2;
  }
  // An empty name is rejected, so a line such as "file<TAB>" fails.
  return !name->empty();
}

bool writeFile(const fs::path& path, const std::vector<unsigned char>& data) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  // The stream is closed before its state is checked, so a failed flush also counts as a failure.
  out.close();
  return bool(out);
}

bool writeEntries(const std::vector<ArchiveEntry>& entries, const fs::path& folder, std::string* error) {
  std::set<std::string> taken = {archiveListFile};
  std::ostringstream list;
  for (const ArchiveEntry& entry : entries) {
    std::string file = distinctFileName(entry.name, taken);
    if (!writeFile(folder / file, entry.data)) {
      *error = "cannot write '" + (folder / file).string() + "'";
      return false;
    }
    // Each list line holds the file name, a tab and the escaped entry name, for example
    // "a~2.bmp<TAB>A%20B.bmp".
    list << file << '\t' << escapeName(entry.name) << '\n';
  }
  std::string text = list.str();
  // The list is written only after every entry file has been written.
  if (!writeFile(folder / archiveListFile, {text.begin(), text.end()})) {
    *error = "cannot write the entry list in '" + folder.string() + "'";
    return false;
  }
  return true;
}

bool isPlainFileName(const std::string& file) {
  // A file name read from the list is not passed back through safeFileName. It need only be one
  // component that stays inside the folder, so "x/y" and ".." are refused.
  if (file.empty() || file == "." || file == "..") return false;
  return file.find('/') == std::string::npos && file.find('\0') == std::string::npos;
}

bool readEntryFile(const fs::path& path, const std::string& name, std::vector<unsigned char>* data,
                   std::string* error) {
  std::error_code failure;
  uintmax_t size = fs::file_size(path, failure);
  if (failure) {
    *error = "missing file '" + path.string() + "' for entry '" + name + "'";
    return false;
  }
  // The size is checked before reading, so an oversized file is never loaded.
  if (size > uintmax_t(archiveDataLimit)) {
    *error = "entry '" + name + "' ('" + path.string() + "') holds " + std::to_string(size) +
             " bytes, more than the archive's limit of " + std::to_string(archiveDataLimit);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that could not be opened leaves failbit set and eof clear, and is reported here.
  if (!in.good() && !in.eof()) {
    *error = "cannot read '" + path.string() + "'";
    return false;
  }
  return true;
}

}  // namespace

bool extractToFolder(const std::vector<ArchiveEntry>& entries, const std::string& folder, std::string* error) {
  std::error_code failure;
  // extractToFolder never writes into an existing folder.
  if (fs::exists(folder, failure)) {
    *error = "'" + folder + "' already exists; extract into a new folder";
    return false;
  }
  // The work folder is a sibling named with the process id; it is renamed to folder only when it
  // is complete.
  fs::path partial = folder + ".partial-" + std::to_string(getpid());
  // create_directories also returns false when the work folder already exists.
  if (!fs::create_directories(partial, failure)) {
    *error = "cannot create '" + partial.string() + "'";
    return false;
  }
  bool ok = writeEntries(entries, partial, error);
  if (ok) {
    fs::rename(partial, folder, failure);
    if (failure) {
      *error = "cannot rename '" + partial.string() + "' to '" + folder + "'";
      ok = false;
    }
  }
  // After any failure the work folder and everything in it is removed, so nothing is left under
  // folder's name.
  if (!ok) fs::remove_all(partial, failure);
  return ok;
}

bool readFolder(const std::string& folder, std::vector<ArchiveEntry>* entries, std::string* error) {
  fs::path listPath = fs::path(folder) / archiveListFile;
  std::ifstream list(listPath);
  if (!list) {
    *error = "missing entry list '" + listPath.string() + "'";
    return false;
  }
  // After a failure, entries keeps the entries read before the bad line.
  entries->clear();
  std::string line;
  // number counts lines from 1, for the error message.
  for (int number = 1; std::getline(list, line); number++) {
    size_t tab = line.find('\t');
    // Without a tab, substr(0, npos) takes the whole line; the tab check then rejects the line.
    std::string file = line.substr(0, tab), name;
    if (tab == std::string::npos || !isPlainFileName(file) || !unescapeName(line.substr(tab + 1), &name)) {
      *error = listPath.string() + ":" + std::to_string(number) + ": not a 'file<TAB>entry name' line of this folder";
      return false;
    }
    ArchiveEntry entry{name, {}};
    if (!readEntryFile(fs::path(folder) / file, name, &entry.data, error)) return false;
    entries->push_back(std::move(entry));
  }
  return true;
}
