/*
 * Keeps finished game recordings as files in one folder until a sender takes them, and sends them
 * one at a time on a background thread. Outbox writes each recording under a name made of the UTC
 * moment and its CRC-32, lists the waiting files oldest first, and after each send deletes the
 * file, moves it to a "refused" subfolder, or leaves it for a later run. OutboxCourier queues the
 * files left by earlier runs, starts its thread, and adds each newly kept file through post. The
 * queue and the stopping flag are shared with that thread under one mutex.
 */
#include "platform/outbox.h"

#include <dirent.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/filesave.h"

namespace {

const char recordingEnding[] = ".rep";
// The refused subfolder sits inside the outbox folder; its name lacks the ".rep" ending, so
// waiting() never lists it.
const char refusedName[] = "refused";

bool endsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The moment it was kept first (so that the names sort oldest first), then the recording's CRC-32,
// so that two games kept in the same second get names of their own.
std::string nameFor(const std::vector<uint8_t>& recording) {
  std::time_t now = std::time(nullptr);
  std::tm utc;
  gmtime_r(&now, &utc);
  char moment[32];
  // The fixed-width year-to-second form makes names sort by time as plain strings.
  std::strftime(moment, sizeof moment, "%Y%m%d-%H%M%S", &utc);
  unsigned long crc = crc32(0L, recording.data(), static_cast<uInt>(recording.size()));
  char name[64];
  // %08lx pads the CRC to eight hex digits, so a CRC of 0xabc gives a name ending "-00000abc.rep".
  std::snprintf(name, sizeof name, "%s-%08lx%s", moment, crc, recordingEnding);
  return name;
}

bool readWhole(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  // Reads until end of file; only a hard stream error (bad) counts as failure, since reaching the
  // end sets the fail bit as well.
  bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

Outbox::Outbox(std::string folder) : folder(std::move(folder)) {}

std::string Outbox::keep(const std::vector<uint8_t>& recording) const {
  // An existing folder is fine; any other mkdir failure returns the empty path, which post treats
  // as "not kept".
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return "";
  std::string path = folder + "/" + nameFor(recording);
  if (!replaceFileWhole(path, recording.data(), recording.size())) return "";
  return path;
}

std::vector<std::string> Outbox::waiting() const {
  std::vector<std::string> paths;
  DIR* listing = opendir(folder.c_str());
  if (!listing) return paths;
  // A save cut off leaves at most a temporary file beside them, which is no recording.
  while (dirent* entry = readdir(listing)) {
    std::string name = entry->d_name;
    // The leading-dot test also drops the "." and ".." entries.
    if (name[0] != '.' && endsWith(name, recordingEnding)) paths.push_back(folder + "/" + name);
  }
  closedir(listing);
  // Names start with the moment they were kept, so sorting puts the oldest recordings first.
  std::sort(paths.begin(), paths.end());
  return paths;
}

Delivery Outbox::send(const std::string& path, const GameSender& sender, const std::atomic<bool>& stop) const {
  std::vector<uint8_t> recording;
  if (!readWhole(path, &recording)) return {false, "the file cannot be read"};
  Delivery delivery = sender(recording, stop);
  if (delivery.taken) {
    // A recording that is neither taken nor refused for good stays on disk and is not queued again
    // in this run; the next courier's constructor finds it through waiting().
    std::remove(path.c_str());
  } else if (delivery.refusedForGood) {
    std::string refused = refusedFolder();
    if (mkdir(refused.c_str(), 0755) == 0 || errno == EEXIST) {
      // The substring keeps the slash, so "out/x.rep" moves to "out/refused/x.rep"; every path
      // from keep and waiting holds a slash.
      std::rename(path.c_str(), (refused + path.substr(path.rfind('/'))).c_str());
    }
  }
  return delivery;
}

std::string Outbox::refusedFolder() const { return folder + "/" + refusedName; }

OutboxCourier::OutboxCourier(const Outbox& outbox, GameSender sender,
                             std::function<void(const std::string&, const Delivery&)> report)
    : outbox(outbox), sender(std::move(sender)), report(std::move(report)) {
  std::vector<std::string> waiting = outbox.waiting();
  queue.assign(waiting.begin(), waiting.end());
  // The thread starts only after the queue is filled, because run reads it through this.
  thread = std::thread(&OutboxCourier::run, this);
}

OutboxCourier::~OutboxCourier() {
  {
    std::lock_guard<std::mutex> guard(lock);
    // Setting the flag under the lock means the thread cannot check its wait condition, miss the
    // change, and then sleep through the notification.
    stopping = true;
  }
  wake.notify_one();
  // Joining waits for any send in progress; that send sees the same flag, so the sender can cut it
  // short.
  thread.join();
}

bool OutboxCourier::post(const std::vector<uint8_t>& recording) {
  std::string path = outbox.keep(recording);
  if (path.empty()) return false;
  {
    std::lock_guard<std::mutex> guard(lock);
    queue.push_back(path);
  }
  wake.notify_one();
  return true;
}

void OutboxCourier::run() {
  for (;;) {
    std::string path;
    {
      std::unique_lock<std::mutex> guard(lock);
      wake.wait(guard, [this] { return stopping || !queue.empty(); });
      // Stopping wins over a non-empty queue; the paths still queued stay on disk for the next
      // run.
      if (stopping) return;
      path = queue.front();
      queue.pop_front();
    }
    Delivery delivery = outbox.send(path, sender, stopping);
    // No report after stopping, so the owner gets no call while it is being destroyed.
    if (!stopping) report(path, delivery);
  }
}
