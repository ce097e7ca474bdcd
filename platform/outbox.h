// The outbox of finished games on their way to a world table: a folder where each game's
// recording waits as a file of its own until a table has taken it. A recording is written whole
// or not at all (the high scores' save), a game is taken out only when the table answered that it
// has it; a game the table read and refused for good (no recording it accepts, a copy of another
// player's game) moves to the folder's refused/ and is not sent again; anything else (no network,
// a server that is down or busy) keeps it for the next try. A courier sends the waiting games on a thread of its own, so that the game
// never waits for the network.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What came of one try to hand a game to the table.
struct Delivery {
  bool taken = false;           // the table answered 2xx: it has the game
  std::string answer;           // the answer's body when taken, else what went wrong, in words
  bool refusedForGood = false;  // the table read the game and will never take it
};
// Hands one recording to the table. A send in progress gives up soon after stop turns true.
using GameSender = std::function<Delivery(const std::vector<uint8_t>& recording, const std::atomic<bool>& stop)>;

class Outbox {
 public:
  explicit Outbox(std::string folder);
  // Writes the recording into the folder (made when missing) as a file of its own; its path, or
  // "" when it could not be written whole.
  std::string keep(const std::vector<uint8_t>& recording) const;
  // The recordings waiting, the oldest first.
  std::vector<std::string> waiting() const;
  // Where the games the table refused for good are kept, for the player to look at.
  std::string refusedFolder() const;
  // Sends the recording in path; the file goes when the table took it, to refusedFolder() when
  // the table refused it for good, and stays otherwise.
  Delivery send(const std::string& path, const GameSender& sender, const std::atomic<bool>& stop) const;

 private:
  std::string folder;
};

// Sends what waits in an outbox, and each game kept in it later, on a thread of its own; report
// hears of every try (on that thread). Destroying it stops the thread: a send in progress is
// given up and its game stays in the outbox.
class OutboxCourier {
 public:
  OutboxCourier(const Outbox& outbox, GameSender sender,
                std::function<void(const std::string& path, const Delivery& delivery)> report);
  ~OutboxCourier();
  OutboxCourier(const OutboxCourier&) = delete;
  OutboxCourier& operator=(const OutboxCourier&) = delete;

  // Keeps the recording in the outbox (on the caller's thread: once this returns, the game
  // outlasts the program) and queues it for the thread; false when it could not be kept.
  bool post(const std::vector<uint8_t>& recording);

 private:
  void run();

  Outbox outbox;
  GameSender sender;
  std::function<void(const std::string&, const Delivery&)> report;
  std::mutex lock;
  std::condition_variable wake;
  std::deque<std::string> queue;
  std::atomic<bool> stopping{false};
  std::thread thread;
};
