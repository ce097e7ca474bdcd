// The game's checker, slowed down: started as FOLDER/slow_checker ARGS, it waits a while and then
// becomes FOLDER/feierabendjob ARGS (no new process: the sandbox allows none). A verifier that
// runs it is easily caught in the middle of a re-play.
#include <unistd.h>

#include <string>

namespace {
const unsigned waitSeconds = 2;
}

int main(int argc, char** argv) {
  (void)argc;
  std::string self = argv[0];
  std::string game = self.substr(0, self.rfind('/') + 1) + "feierabendjob";
  sleep(waitSeconds);
  argv[0] = game.data();
  execv(game.c_str(), argv);
  return 127;
}
