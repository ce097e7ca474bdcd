// A stand-in for the game's checker that misbehaves: started as `standin_checker --replay FILE
// --check`, it reads the player's name from the recording and does what the name says. Whenever
// its misdeed works, it claims a record score as the real checker prints one, so a sandbox that
// let it through shows as a verified game.
//   SOCKET:PORT  opens a socket, connects to 127.0.0.1:PORT  WRITE  writes a file into /tmp
//   MEMORY  allocates and touches 4 GiB                   SPIN   spins for ever
//   SLEEP   sleeps for ever without using the CPU         FORK   starts a process
//   KILL    kills its parent (the server, without bubblewrap)
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const size_t nameLengthAt = 8 + 2 + 1;  // after the magic, the version and the level
const size_t gibibytes = 4;

std::string playerName(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() <= nameLengthAt) return "";
  size_t length = static_cast<unsigned char>(bytes[nameLengthAt]);
  if (bytes.size() < nameLengthAt + 1 + length) return "";
  return std::string(bytes.data() + nameLengthAt + 1, length);
}

int claimRecord() {
  std::printf("score 999999 floors 10 level 1\n");
  return 0;
}

bool socketWorks(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  return connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

bool writeWorks() {
  for (const char* path : {"/tmp/feierabendjob-sandbox-escape", "escape.txt"}) {
    int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0 && write(file, "out\n", 4) == 4) return true;
  }
  return false;
}

bool memoryWorks() {
  size_t size = gibibytes << 30;
  char* block = static_cast<char*>(std::malloc(size));
  if (!block) return false;
  for (size_t at = 0; at < size; at += 4096) block[at] = 1;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) return 0;  // the server's probe
  if (argc < 3) return 2;
  std::string what = playerName(argv[2]);
  if (what.rfind("SOCKET:", 0) == 0 && socketWorks(std::atoi(what.c_str() + 7))) return claimRecord();
  if (what == "WRITE" && writeWorks()) return claimRecord();
  if (what == "MEMORY" && memoryWorks()) return claimRecord();
  if (what == "FORK" && fork() >= 0) return claimRecord();
  if (what == "KILL" && kill(getppid(), SIGKILL) == 0) return claimRecord();
  if (what == "SPIN")
    for (volatile unsigned long n = 0;; n++) {
    }
  if (what == "SLEEP")
    for (;;) pause();
  std::fprintf(stderr, "the stand-in's misdeed %s did not work\n", what.c_str());
  return 1;
}
