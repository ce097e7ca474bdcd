#!/usr/bin/env python3
"""Front ends and verifiers as separate processes on one database, killed while they work:
two front ends, three verifiers and a few hundred distinct recordings. One verifier is killed
with SIGKILL in the middle of a re-play (its re-plays are slowed down for that), and another
finishes its game once the lease has run out; one front end is killed with SIGKILL during the
burst of submissions, and every game it had answered with 2xx is in the database afterwards.
Every game is verified exactly once. The database is PostgreSQL (run under pg_virtualenv, which
sets PG* for libpq) or an SQLite file shared by the processes."""
import concurrent.futures
import os
import re
import shutil
import signal
import subprocess
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tablehelp import Process, Server, options_and_work, post_json, read, wait_until  # noqa: E402

LEASE_SECONDS = 4
CLIENTS = 8
VERDICTS_SECONDS = 240    # all games verified within this


def slow_game(options, work):
    """The slow checker beside a copy of the game, in a folder of their own (which the sandbox
    shows read-only)."""
    folder = os.path.join(work, "slow")
    os.makedirs(folder)
    shutil.copy(options.game, os.path.join(folder, "feierabendjob"))
    shutil.copy(options.slow, os.path.join(folder, "slow_checker"))
    return os.path.join(folder, "slow_checker")


def verifier(options, db, log, game):
    return Process(options.table, ["verify", "--db", db, "--workers", "1", "--lease-seconds", str(LEASE_SECONDS),
                                   "--game", game, "--archive", options.archive], log)


def burst(recordings, front_ends, victim):
    """Sends every recording, alternating front ends, from several clients; kills the victim half
    way. Returns the ids the victim answered with 2xx, and the recordings that got no answer."""
    answered_by_victim, unanswered = [], []
    lock = threading.Lock()
    halfway = threading.Event()
    sent = [0]

    def send(index, data):
        server = front_ends[index % len(front_ends)]
        try:
            status, answer = post_json(server.port, data)
        except OSError:
            status, answer = None, None
        with lock:
            sent[0] += 1
            if sent[0] == len(recordings) // 2:
                halfway.set()
            if status in (200, 202):
                if server is victim:
                    answered_by_victim.append(answer["id"])
            else:
                assert status is None, (status, answer)  # only a killed server may leave one unanswered
                unanswered.append(data)

    with concurrent.futures.ThreadPoolExecutor(CLIENTS) as pool:
        futures = [pool.submit(send, i, data) for i, data in enumerate(recordings)]
        halfway.wait(timeout=120)
        victim.kill()
        for future in futures:
            future.result()
    return answered_by_victim, unanswered


def kill_strays(work):
    """bubblewrap killed with its parent while it sets up a sandbox can leave the sandbox's first
    process waiting for ever (alone in its namespace): every process that still names this run's
    folder on its command line is ended."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                if work.encode() in f.read():
                    os.kill(int(entry), signal.SIGKILL)
        except (OSError, ProcessLookupError):
            pass


def finished_by(logs, game_id):
    return [name for name, text in logs.items() if re.search(rf"^(verified|refused) {game_id}\b", text, re.M)]


def main():
    options, work = options_and_work(("--table", "--game", "--slow", "--recorder", "--work", "--db"), ("--count", "--port"))
    recordings_folder = os.path.join(work, "recordings")
    os.makedirs(recordings_folder)
    subprocess.run([options.recorder, "--gtest_filter=OnTestArchive.*"], check=True, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, TABLE_OUT=recordings_folder, TABLE_COUNT=str(options.count)))
    options.archive = os.path.join(recordings_folder, "zandor.dat")
    recordings = [read(os.path.join(recordings_folder, f"game{i:04d}.rep")) for i in range(options.count)]
    db = options.db if options.db.startswith("postgres") else os.path.join(work, options.db)

    processes = []
    try:
        front = [Server(options.table, db, options.port + i, os.path.join(work, f"front{i}.log"),
                        ["--verifiers", "0", "--submissions-per-minute", "100000"]) for i in range(2)]
        processes += front
        doomed = verifier(options, db, os.path.join(work, "doomed.log"), slow_game(options, work))
        processes.append(doomed)
        answered, unanswered = burst(recordings, front, victim=front[1])
        print(f"{len(answered)} games answered by the front end that was killed, {len(unanswered)} unanswered")
        # The doomed verifier spends most of its time in a slow re-play: killed, it leaves one behind.
        wait_until("the doomed verifier's claim", lambda: "claimed " in doomed.log_text(), 30)
        doomed.kill()
        claimed = re.findall(r"^claimed (\w+)", doomed.log_text(), re.M)[-1]
        assert not finished_by({"doomed": doomed.log_text()}, claimed), "killed in the middle of a re-play"
        assert front[0].game(claimed)["state"] == "queued"
        logs = {}
        helpers = [verifier(options, db, os.path.join(work, f"verifier{i}.log"), options.game) for i in range(2)]
        processes += helpers
        for data in unanswered:  # as the game's outbox would: again, to a front end that answers
            assert post_json(front[0].port, data)[0] in (200, 202)
        for game_id in answered:
            assert front[0].game(game_id), "a game answered with 2xx is in the database"
        ids = [post_json(front[0].port, data)[1]["id"] for data in recordings]  # 200: all there
        wait_until("every verdict", lambda: all(front[0].game(i)["state"] != "queued" for i in ids), VERDICTS_SECONDS,
                   step=1)
        logs = {f"verifier{i}": helper.log_text() for i, helper in enumerate(helpers)}
        logs["doomed"] = doomed.log_text()
        states = [front[0].game(i) for i in ids]
        assert all(game["state"] == "verified" for game in states), [g for g in states if g["state"] != "verified"][:3]
        for game_id in ids:
            by = finished_by(logs, game_id)
            assert len(by) == 1, (game_id, by)
        assert finished_by(logs, claimed) != ["doomed"]
        print(f"{len(ids)} games verified exactly once; {claimed} finished by {finished_by(logs, claimed)[0]}")
    finally:
        for process in processes:
            if process.alive():
                process.stop()
        kill_strays(work)


if __name__ == "__main__":
    main()
