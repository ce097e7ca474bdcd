#!/usr/bin/env python3
"""The sandbox of the re-play: a stand-in checker that opens a socket, writes a file, allocates
gigabytes, spins or sleeps for ever, starts a process or kills its parent is stopped each time
(its game refused, never listed with the record score it claims), and the server goes on. Once
with bubblewrap (where it runs here) and once with the limits and seccomp alone."""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tablehelp import Recording, Server, options_and_work, post_json, read  # noqa: E402

ESCAPE_FILE = "/tmp/feierabendjob-sandbox-escape"
CHECK_FOLDER = "/check"  # the check's own folder inside bubblewrap, and where CI clones the project
CHECK_SECONDS = 1  # CPU seconds; the wall-time limit is three times this


def misdeeds(port):
    # name in the recording -> what the refusal's reason may say (a spinner on a busy machine may
    # meet the time limit on the clock before the one on its CPU time)
    return [(f"SOCKET:{port}", ["forbidden system call"]), ("WRITE", ["did not work"]),
            ("MEMORY", ["did not work"]), ("FORK", ["forbidden system call"]), ("KILL", ["forbidden system call"]),
            ("SPIN", ["s of CPU time", "took longer than"]), ("SLEEP", ["took longer than"])]


def bubblewrap_runs():
    probe = subprocess.run(["bwrap", "--unshare-all", "--unshare-user", "--ro-bind", "/", "/", "true"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return probe.returncode == 0


@contextlib.contextmanager
def copy_under_check_folder(program):
    """Yields a copy of program in a fresh folder under /check, or None where /check cannot be
    written; afterwards removes the copy, and /check itself if it was made here."""
    made = not os.path.exists(CHECK_FOLDER)
    try:
        os.makedirs(CHECK_FOLDER, exist_ok=True)
        folder = tempfile.mkdtemp(dir=CHECK_FOLDER)
    except OSError:
        yield None
        return
    try:
        copy = os.path.join(folder, os.path.basename(program))
        shutil.copy2(program, copy)
        yield copy
    finally:
        shutil.rmtree(folder)
        if made:
            os.rmdir(CHECK_FOLDER)


def check_sandbox(options, kind, port, work, game):
    server = Server(options.table, os.path.join(work, kind + ".sqlite"), port, os.path.join(work, kind + ".log"),
                    ["--game", game, "--archive", options.archive, "--sandbox", kind,
                     "--check-seconds", str(CHECK_SECONDS)])
    try:
        base = Recording(read(options.recording))
        for seed, (name, reasons) in enumerate(misdeeds(port)):
            base.name = name.encode()
            base.seed = seed  # each a play of its own
            status, answer = post_json(port, base.encode())
            assert status == 202, (status, answer)
            game = server.wait_for_verdict(answer["id"], seconds=30)
            assert game["state"] == "refused" and any(r in game["reason"] for r in reasons), (kind, name, game)
            assert server.answers(), f"the server died after {name}"
            print(f"{kind}: {name} stopped: {game['reason']}")
        assert not os.path.exists(ESCAPE_FILE), "the stand-in wrote a file"
        assert not any(e["entries"] for e in server.tables()["levels"])
        assert f"re-plays run in {'bubblewrap' if kind == 'bubblewrap' else 'rlimits'}" in server.log_text()
    finally:
        server.stop()


def main():
    options, work = options_and_work(("--table", "--standin", "--archive", "--recording", "--work"))
    if os.path.exists(ESCAPE_FILE):
        os.remove(ESCAPE_FILE)
    kinds = ["limits"]
    if bubblewrap_runs():
        kinds.insert(0, "bubblewrap")
    else:
        print("bubblewrap cannot run on this machine: only the limits and seccomp are tested")
    for offset, kind in enumerate(kinds):
        # In bubblewrap the game's folder outside must not matter, even one under the check's own.
        with copy_under_check_folder(options.standin) if kind == "bubblewrap" else contextlib.nullcontext() as copy:
            if kind == "bubblewrap" and not copy:
                print(f"{CHECK_FOLDER} cannot be written: the stand-in runs from the build")
            check_sandbox(options, kind, options.port + offset, work, copy or options.standin)


if __name__ == "__main__":
    main()
