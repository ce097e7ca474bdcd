/*
 * Re-plays a recording by running the game as a child process fenced in by rlimits and a seccomp
 * program, and also by bubblewrap's namespaces once tryBubblewrap succeeds. Each run gets a new
 * subfolder of one private temporary folder, holding the recording and a link to the archive, made
 * read-only while the game runs. The parent reads the child's output through non-blocking pipes
 * and kills its process group at the wall-clock deadline. A separate report pipe tells a failed
 * setup or exec apart from the game's own exit. The probe and every check share the same run
 * method.
 */
#include "worldtable/sandbox.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <seccomp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "worldtable/limits.h"

namespace {

// check passes this name relative, so it resolves against the folder the game starts in.
const char* const recordingName = "recording.rep";
const char* const archiveName = "zandor.dat";  // the game reads its archive from its folder
const char* const insideFolder = "/check";     // the check's folder as the game sees it in bubblewrap
// The game's folder as the game sees it in bubblewrap: a place of the sandbox's own, so that
// wherever the game lies outside (a clone under /check, say), its folder and the check's folder
// never hide one another.
const char* const insideGameFolder = "/game";
const int filterDescriptor = 3;                // bubblewrap reads the seccomp program from here
// How often the wait loop wakes to read output and look at the clock, which bounds how far past
// the deadline a check can run.
const int pollStepMilliseconds = 20;

// System calls that end the checker at once: a re-play needs none of them.
const int forbiddenCalls[] = {
    SCMP_SYS(socket),       SCMP_SYS(socketpair),   SCMP_SYS(connect),       SCMP_SYS(bind),
    SCMP_SYS(listen),       SCMP_SYS(accept),       SCMP_SYS(accept4),       SCMP_SYS(ptrace),
    SCMP_SYS(process_vm_readv), SCMP_SYS(process_vm_writev), SCMP_SYS(mkdir), SCMP_SYS(mkdirat),
    SCMP_SYS(rmdir),        SCMP_SYS(unlink),       SCMP_SYS(unlinkat),      SCMP_SYS(rename),
    SCMP_SYS(renameat),     SCMP_SYS(renameat2),    SCMP_SYS(link),          SCMP_SYS(linkat),
    SCMP_SYS(symlink),      SCMP_SYS(symlinkat),    SCMP_SYS(chmod),         SCMP_SYS(fchmod),
    SCMP_SYS(fchmodat),     SCMP_SYS(chown),        SCMP_SYS(fchown),        SCMP_SYS(fchownat),
    SCMP_SYS(lchown),       SCMP_SYS(truncate),     SCMP_SYS(ftruncate),     SCMP_SYS(creat),
    SCMP_SYS(mknod),        SCMP_SYS(mknodat),      SCMP_SYS(mount),         SCMP_SYS(umount2),
    SCMP_SYS(pivot_root),   SCMP_SYS(chroot),       SCMP_SYS(unshare),       SCMP_SYS(setns),
    SCMP_SYS(fork),         SCMP_SYS(vfork),        SCMP_SYS(execveat),      SCMP_SYS(kill),
    SCMP_SYS(tkill),        SCMP_SYS(tgkill),       SCMP_SYS(pidfd_open),    SCMP_SYS(pidfd_send_signal),
    SCMP_SYS(rt_sigqueueinfo), SCMP_SYS(rt_tgsigqueueinfo), SCMP_SYS(bpf),   SCMP_SYS(perf_event_open),
    SCMP_SYS(userfaultfd),  SCMP_SYS(keyctl),       SCMP_SYS(add_key),       SCMP_SYS(request_key),
    SCMP_SYS(io_uring_setup), SCMP_SYS(kexec_load), SCMP_SYS(reboot),        SCMP_SYS(setuid),
    SCMP_SYS(setgid),       SCMP_SYS(init_module),  SCMP_SYS(finit_module),  SCMP_SYS(memfd_create),
};

void addRule(scmp_filter_ctx context, uint32_t action, int call, unsigned count, const scmp_arg_cmp* compare) {
  // A call this machine does not have cannot be made either.
  seccomp_rule_add_array(context, action, call, count, compare);
}

// The seccomp program of every check, as BPF: everything not named here is allowed (the game and
// SDL need many calls), a forbidden call kills the process, and files open for reading only.
std::vector<uint8_t> buildFilter() {
  scmp_filter_ctx context = seccomp_init(SCMP_ACT_ALLOW);
  if (!context) throw std::runtime_error("seccomp_init failed");
  for (int call : forbiddenCalls) addRule(context, SCMP_ACT_KILL_PROCESS, call, 0, nullptr);
  // Threads (clone with CLONE_THREAD) are fine; new processes are not. clone3's flags sit in
  // memory where no filter can read them: it answers ENOSYS, and the C library falls back to clone.
  scmp_arg_cmp newProcess = SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0);
  // Matches a clone whose first argument has CLONE_THREAD clear, that is a new process, and kills
  // it.
  addRule(context, SCMP_ACT_KILL_PROCESS, SCMP_SYS(clone), 1, &newProcess);
  addRule(context, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0, nullptr);
  // For each write-like flag, (flags & flag) == flag matches when that bit is set; openat carries
  // its flags in argument 2 and open in argument 1. Matching calls fail with EACCES instead of
  // killing, and O_RDONLY, being zero, passes.
  for (int flag : {O_WRONLY, O_RDWR, O_CREAT, O_TRUNC, O_APPEND}) {
    scmp_arg_cmp openAt = SCMP_A2(SCMP_CMP_MASKED_EQ, static_cast<scmp_datum_t>(flag), static_cast<scmp_datum_t>(flag));
    scmp_arg_cmp open = SCMP_A1(SCMP_CMP_MASKED_EQ, static_cast<scmp_datum_t>(flag), static_cast<scmp_datum_t>(flag));
    addRule(context, SCMP_ACT_ERRNO(EACCES), SCMP_SYS(openat), 1, &openAt);
    addRule(context, SCMP_ACT_ERRNO(EACCES), SCMP_SYS(open), 1, &open);
  }
  // openat2 keeps its flags in a struct that the filter cannot read, so every call to it is
  // refused.
  addRule(context, SCMP_ACT_ERRNO(EACCES), SCMP_SYS(openat2), 0, nullptr);
  // The BPF is exported into an in-memory file and read back, with the file's end offset giving
  // its size.
  int memory = static_cast<int>(syscall(SYS_memfd_create, "filter", MFD_CLOEXEC));
  if (memory < 0 || seccomp_export_bpf(context, memory) != 0) {
    seccomp_release(context);
    throw std::runtime_error("the seccomp program could not be made");
  }
  seccomp_release(context);
  std::vector<uint8_t> program(static_cast<size_t>(lseek(memory, 0, SEEK_END)));
  bool whole = pread(memory, program.data(), program.size(), 0) == static_cast<ssize_t>(program.size());
  close(memory);
  if (!whole) throw std::runtime_error("the seccomp program could not be read back");
  return program;
}

// realpath fails for a missing file, so a wrong game or archive path stops the constructor with
// the path and the system's reason.
std::string absolute(const std::string& path) {
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) throw std::runtime_error(path + ": " + std::strerror(errno));
  return resolved;
}

// Both take paths from absolute, which contain a slash: /opt/g/game gives /opt/g and game.
std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }
std::string fileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Retries interrupted and short writes until all size bytes are written; an error or a zero-byte
// write gives false.
bool writeWhole(int descriptor, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    ssize_t wrote = write(descriptor, bytes, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes += wrote;
    size -= static_cast<size_t>(wrote);
  }
  return true;
}

std::string findBubblewrap() {
  // Only these fixed places are tried, not PATH; an empty result means none is executable.
  for (const char* place : {"/usr/bin/bwrap", "/bin/bwrap", "/usr/local/bin/bwrap"})
    if (access(place, X_OK) == 0) return place;
  return "";
}

// The system's folders the game's libraries come from, read-only (a merged /usr keeps links).
void addSystemFolders(std::vector<std::string>* arguments) {
  // On a merged /usr, /bin is a link such as usr/bin, and the same link made inside points into
  // the bound /usr. A real folder is bound read-only, and a missing one is skipped.
  for (const char* folder : {"/bin", "/sbin", "/lib", "/lib64", "/lib32", "/libx32"}) {
    char target[PATH_MAX];
    ssize_t length = readlink(folder, target, sizeof target - 1);
    if (length > 0) {
      arguments->insert(arguments->end(), {"--symlink", std::string(target, static_cast<size_t>(length)), folder});
    } else if (access(folder, F_OK) == 0) {
      arguments->insert(arguments->end(), {"--ro-bind", folder, folder});
    }
  }
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void failInChild(int report) {
  // errno goes down the report pipe so the parent can tell a failed setup or exec from the game's
  // exit.
  int error = errno;
  ssize_t ignored = write(report, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

void setLimit(int resource, rlim_t soft, rlim_t hard, int report) {
  rlimit limit = {soft, hard};
  if (setrlimit(resource, &limit) != 0) failInChild(report);
}

// Keeps at most checkOutputBytes of a stream but goes on reading past that, so a chatty game does
// not block on a full pipe. End of file or an error other than EINTR and EAGAIN marks the stream
// closed.
void readAvailable(int descriptor, std::string* into, bool* open) {
  char chunk[4096];
  ssize_t got = read(descriptor, chunk, sizeof chunk);
  if (got > 0) {
    size_t room = checkOutputBytes - std::min(into->size(), checkOutputBytes);
    into->append(chunk, std::min(static_cast<size_t>(got), room));
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    *open = false;
  }
}

// Shared by every sandbox and thread, so each check folder gets a new name.
std::atomic<unsigned> checksMade{0};

}  // namespace

const char* sandboxDescription(SandboxKind kind) {
  return kind == SandboxKind::bubblewrap
             ? "bubblewrap (namespaces, no network, read-only system) + seccomp + rlimits"
             : "rlimits + seccomp (no bubblewrap)";
}

// The filter is built once here and reused by every run; mkdtemp makes the private folder with
// mode 0700.
Sandbox::Sandbox(const std::string& gamePath, const std::string& archivePath, const CheckLimits& limits)
    : game(absolute(gamePath)), archive(absolute(archivePath)), limits(limits), filter(buildFilter()) {
  char folder[] = "/tmp/feierabendjob-table-XXXXXX";
  if (!mkdtemp(folder)) throw std::runtime_error(std::string("no private folder: ") + std::strerror(errno));
  workFolder = folder;
}

// rmdir removes the folder only when it is empty; each run removes its own subfolder.
Sandbox::~Sandbox() { rmdir(workFolder.c_str()); }

bool Sandbox::tryBubblewrap(std::string* reason) {
  if (findBubblewrap().empty()) {
    *reason = "bwrap is not installed";
    return false;
  }
  SandboxKind before = kind;
  // kind is switched before the probe because run reads it; a failed probe puts the previous kind
  // back.
  kind = SandboxKind::bubblewrap;
  // The probe runs --help with no recording and passes only on exit status 0 within the time
  // limit. Trailing newlines are trimmed from the reason so it fits on one log line.
  CheckRun probe = run({"--help"}, nullptr);
  if (probe.ran && !probe.timedOut && probe.exitCode == 0) return true;
  kind = before;
  *reason = probe.ran ? "the game did not start in it: " + probe.errors : probe.trouble;
  while (!reason->empty() && reason->back() == '\n') reason->pop_back();
  return false;
}

CheckRun Sandbox::check(const std::vector<uint8_t>& recording) {
  // The game starts in the check's folder, /check inside bubblewrap, so the relative recording
  // name finds the file.
  return run({"--replay", recordingName, "--check"}, &recording);
}

CheckRun Sandbox::run(const std::vector<std::string>& gameArguments, const std::vector<uint8_t>* recording) {
  CheckRun result;
  // A new subfolder check0, check1, and so on, of the private folder.
  std::string folder = workFolder + "/check" + std::to_string(checksMade++);
  std::string recordingPath = folder + "/" + recordingName;
  std::string archiveLink = folder + "/" + archiveName;
  // The check's folder: the recording and a link to the archive, then made read-only.
  auto cleanUp = [&] {
    unlink(recordingPath.c_str());
    unlink(archiveLink.c_str());
    rmdir(folder.c_str());
  };
  // Made 0700 while the files go in; it becomes read-only only afterwards.
  if (mkdir(folder.c_str(), 0700) != 0) {
    result.trouble = "no folder for the check: " + std::string(std::strerror(errno));
    return result;
  }
  if (recording) {
    // O_EXCL refuses a file that is already there, and mode 0444 leaves the recording read-only.
    int file = open(recordingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    bool written = file >= 0 && writeWhole(file, recording->data(), recording->size());
    if (file >= 0) close(file);
    if (!written) {
      result.trouble = "the recording could not be put down for the check";
      cleanUp();
      return result;
    }
  }
  // chmod 0555 makes the folder unwritable before the game runs; it is set back to 0700 after the
  // run so cleanUp can unlink.
  if (symlink(archive.c_str(), archiveLink.c_str()) != 0 || chmod(folder.c_str(), 0555) != 0) {
    result.trouble = "the check's folder could not be made";
    cleanUp();
    return result;
  }

  std::vector<std::string> arguments;
  std::string program = game;
  if (kind == SandboxKind::bubblewrap) {
    program = findBubblewrap();
    // --unshare-all takes the network away too, and --disable-userns stops nested user namespaces.
    // --die-with-parent and --new-session tie the game to the server while keeping it off the
    // server's terminal, and --clearenv leaves no variables.
    arguments = {program, "--unshare-all", "--unshare-user", "--disable-userns", "--cap-drop", "ALL",
                 "--die-with-parent", "--new-session", "--clearenv", "--ro-bind", "/usr", "/usr"};
    addSystemFolders(&arguments);
    std::string inside = insideFolder;
    std::string insideGame = std::string(insideGameFolder) + "/" + fileNameOf(game);
    // Inside, /check is a fresh tmpfs onto which the archive and recording are bound read-only,
    // and it is then remounted read-only. The game's own folder appears at /game.
    arguments.insert(arguments.end(),
                     {"--ro-bind-try", "/etc/ld.so.cache", "/etc/ld.so.cache", "--dev", "/dev", "--ro-bind",
                      folderOf(game), insideGameFolder, "--tmpfs", inside, "--ro-bind", archive,
                      inside + "/" + archiveName});
    if (recording) arguments.insert(arguments.end(), {"--ro-bind", recordingPath, inside + "/" + recordingName});
    // bubblewrap reads the seccomp program from descriptor 3 and starts /game/NAME in /check.
    arguments.insert(arguments.end(), {"--remount-ro", inside, "--chdir", inside, "--seccomp",
                                       std::to_string(filterDescriptor), "--", insideGame});
  } else {
    arguments = {game};
  }
  arguments.insert(arguments.end(), gameArguments.begin(), gameArguments.end());
  std::vector<char*> argv;
  // argv points into arguments' strings, which stay alive and unchanged until execve.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  char* noEnvironment[] = {nullptr};

  // Everything the child needs is made before the fork: after it, only async-signal-safe calls.
  int output[2], errors[2], report[2];
  // The filter is written into a memory file and rewound, so bubblewrap reads it from the start on
  // descriptor 3.
  int filterFile = static_cast<int>(syscall(SYS_memfd_create, "seccomp", MFD_CLOEXEC));
  int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  bool ready = filterFile >= 0 && nothing >= 0 && writeWhole(filterFile, filter.data(), filter.size()) &&
               lseek(filterFile, 0, SEEK_SET) == 0;
  // All pipes are close-on-exec; dup2 onto descriptors 1 to 4 clears the flag only on those
  // copies.
  ready = ready && pipe2(output, O_CLOEXEC) == 0;
  ready = ready && pipe2(errors, O_CLOEXEC) == 0;
  ready = ready && pipe2(report, O_CLOEXEC) == 0;
  // The server reads without waiting: a pipe a killed game's remains still hold never blocks it.
  for (int descriptor : {output[0], errors[0], report[0]}) ready = ready && fcntl(descriptor, F_SETFL, O_NONBLOCK) == 0;
  // Built before the fork, so the limits path makes no allocation in the child.
  sock_fprog program_ = {static_cast<unsigned short>(filter.size() / sizeof(sock_filter)),
                         reinterpret_cast<sock_filter*>(filter.data())};
  // Under bubblewrap the child starts in the private folder and bubblewrap changes to /check
  // inside; otherwise it starts in the check folder itself.
  const std::string& where = kind == SandboxKind::bubblewrap ? workFolder : folder;
  bool inBubblewrap = kind == SandboxKind::bubblewrap;
  pid_t parent = getpid();
  // When ready is false there is no fork, and child -1 takes the failure path below.
  pid_t child = ready ? fork() : -1;
  if (child == 0) {
    // setsid makes the child the leader of its own process group, so kill(-child) later reaches
    // everything it started.
    setsid();
    // If the server died before prctl took effect, the parent id has changed, and the child quits.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    if (dup2(nothing, 0) < 0 || dup2(output[1], 1) < 0 || dup2(errors[1], 2) < 0) failInChild(report[1]);
    if (inBubblewrap && dup2(filterFile, filterDescriptor) < 0) failInChild(report[1]);
    // The report end moves to descriptor 4. dup2 clears close-on-exec, so it is set again: a
    // successful exec then closes it, and the parent reads end of file instead of an errno.
    if (report[1] != filterDescriptor + 1 && dup2(report[1], filterDescriptor + 1) < 0) failInChild(report[1]);
    report[1] = filterDescriptor + 1;
    fcntl(report[1], F_SETFD, FD_CLOEXEC);
    // Nothing of the server (its sockets, its database) reaches the game.
    syscall(SYS_close_range, filterDescriptor + 2, ~0U, 0);
    // Descriptor 3 is kept only for bubblewrap.
    if (!inBubblewrap) close(filterDescriptor);
    // The soft CPU limit sends SIGXCPU and the hard one a second later kills. FSIZE 0 stops any
    // bytes being written to files.
    setLimit(RLIMIT_CPU, limits.cpuSeconds, limits.cpuSeconds + 1, report[1]);
    setLimit(RLIMIT_AS, limits.memoryBytes, limits.memoryBytes, report[1]);
    setLimit(RLIMIT_FSIZE, 0, 0, report[1]);
    setLimit(RLIMIT_CORE, 0, 0, report[1]);
    setLimit(RLIMIT_NOFILE, checkOpenFiles, checkOpenFiles, report[1]);
    if (chdir(where.c_str()) != 0) failInChild(report[1]);
    if (!inBubblewrap) {
      // NO_NEW_PRIVS is needed to install a filter without privileges, and the filter goes on
      // last, just before execve.
      if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) failInChild(report[1]);
      if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program_) != 0) failInChild(report[1]);
    }
    execve(program.c_str(), argv.data(), noEnvironment);
    failInChild(report[1]);
  }
  // The child holds its own copies, so the parent closes the filter file and /dev/null here.
  for (int descriptor : {filterFile, nothing}) if (descriptor >= 0) close(descriptor);
  if (child < 0) {
    result.trouble = "the checker could not be started";
    // The pipes are closed only when all of them were made, that is when ready is true.
    if (ready) for (int descriptor : {output[0], output[1], errors[0], errors[1], report[0], report[1]}) close(descriptor);
    chmod(folder.c_str(), 0700);
    cleanUp();
    return result;
  }
  // Closing the write ends lets the reads see end of file once the child's copies close.
  close(output[1]);
  close(errors[1]);
  close(report[1]);

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.wallSeconds);
  bool outputOpen = true, errorsOpen = true;
  int status = 0;
  bool ended = false;
  while (!ended) {
    if (std::chrono::steady_clock::now() >= deadline) {
      result.timedOut = true;
      // kill(-child) reaches the whole group; the second kill covers a child whose setsid had not
      // yet run. waitpid reaps it.
      kill(-child, SIGKILL);
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    if (outputOpen || errorsOpen) {
      pollfd ends[2] = {{outputOpen ? output[0] : -1, POLLIN, 0}, {errorsOpen ? errors[0] : -1, POLLIN, 0}};
      // poll ignores a descriptor of -1, so a closed stream is skipped.
      if (poll(ends, 2, pollStepMilliseconds) > 0) {
        if (ends[0].revents) readAvailable(output[0], &result.output, &outputOpen);
        if (ends[1].revents) readAvailable(errors[0], &result.errors, &errorsOpen);
      }
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(pollStepMilliseconds));
    }
    ended = waitpid(child, &status, WNOHANG) == child;
  }
  // What is left in the pipes after the end.
  for (int round = 0; round < 16 && outputOpen; round++) readAvailable(output[0], &result.output, &outputOpen);
  for (int round = 0; round < 16 && errorsOpen; round++) readAvailable(errors[0], &result.errors, &errorsOpen);
  int childError = 0;
  // Exactly sizeof(int) bytes means the setup or exec failed and sent errno; a successful exec
  // closed the pipe, so the read finds nothing.
  bool execFailed = read(report[0], &childError, sizeof childError) == sizeof childError;
  for (int descriptor : {output[0], errors[0], report[0]}) close(descriptor);
  // Writable again so that cleanUp can unlink.
  chmod(folder.c_str(), 0700);
  cleanUp();

  if (execFailed) {
    result.trouble = "the checker could not be started: " + std::string(std::strerror(childError));
    return result;
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  // bubblewrap passes on a signal that ended the game as 128 plus its number.
  const int signalledExit = 128;
  // For example, exit status 137 becomes signal 9 with exitCode -1.
  if (inBubblewrap && result.exitCode > signalledExit) {
    result.signal = result.exitCode - signalledExit;
    result.exitCode = -1;
  }
  // bubblewrap's own failures are the server's trouble, not the recording's.
  if (inBubblewrap && result.exitCode != 0 && result.errors.rfind("bwrap: ", 0) == 0) {
    result.trouble = result.errors;
    return result;
  }
  // ran means the game itself ran to an end, whether it exited or was killed; its exit code,
  // signal, timeout and output then carry the verdict.
  result.ran = true;
  return result;
}
