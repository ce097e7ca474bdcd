#!/usr/bin/env python3
"""The world table's two figures, each against a baseline of the same run:
- verification: a whole working day re-played by a verifier through the sandbox, against the
  length of that day in real time (the goal: at least 200 times faster, on one core);
- submissions: answers per second and the 99th-percentile latency of the front end to 32
  clients on loopback, verifiers off, against one client's; every submission must be answered
  202 and stored, and the server's memory is reported at a quarter of the burst and at its end."""
import http.client
import os
import resource
import re
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "worldtable"))
from tablehelp import Process, Recording, Server, options_and_work, read, wait_until  # noqa: E402

DAY_SECONDS = 180        # a working day, 07:00 to 19:00, lasts three minutes of real time
DAYS_VERIFIED = 6
CLIENTS = 32
PER_CLIENT = 40


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))


def cpu_seconds_of_children():
    """CPU time of every process this one has waited for (with everything they waited for)."""
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def verification(options, work):
    day = read(options.recording)
    variants = []
    for i in range(DAYS_VERIFIED):  # the same day claiming other scores: the same re-play, refused at its end
        game = Recording(day)
        game.score += i
        variants.append(game.encode())
    db = os.path.join(work, "verify.sqlite")
    front = Server(options.table, db, options.port, os.path.join(work, "front.log"), ["--verifiers", "0"])
    try:
        ids = [front.post(data) for data in variants]
        assert all(status == 202 for status, _ in ids), ids
        start = time.monotonic()
        cpu_before = cpu_seconds_of_children()
        # Without bubblewrap the re-plays are the verifier's own children, whose CPU time reaches
        # this process when it has waited for the verifier; bubblewrap's namespace does not pass it on.
        worker = Process(options.table, ["verify", "--db", db, "--workers", "1", "--game", options.game,
                                         "--archive", options.archive, "--sandbox", "limits"],
                         os.path.join(work, "verify.log"))
        wait_until("the verdicts", lambda: len(re.findall(r"^(verified|refused) ", worker.log_text(), re.M)) ==
                   DAYS_VERIFIED, 120, step=0.01)
        wall = time.monotonic() - start
        worker.stop()
        cpu = cpu_seconds_of_children() - cpu_before  # the verifier's own share is small
    finally:
        front.stop()
    per_day = wall / DAYS_VERIFIED
    print(f"verification: {DAYS_VERIFIED} whole days in {cpu:.2f} s of CPU time ({cpu / DAYS_VERIFIED:.3f} s a day, "
          f"start-up, seccomp and limits, and the verifier's own work included): {DAY_SECONDS * DAYS_VERIFIED / cpu:.0f} times "
          f"faster than the day itself on one core (goal: 200)")
    print(f"verification: {wall:.2f} s on the clock ({per_day:.3f} s a day, {DAY_SECONDS / per_day:.0f} times the "
          f"day; the clock counts whatever else this machine runs)")


def submissions(options, work, clients):
    """Answers per second and latencies of clients sending distinct recordings at once."""
    base = Recording(read(options.recording))
    bodies = []
    for i in range(clients * PER_CLIENT):
        base.seed = 0x70000000 + i + clients * 100000
        bodies.append(base.encode())
    db = os.path.join(work, f"submit{clients}.sqlite")
    server = Server(options.table, db, options.port + clients, os.path.join(work, f"submit{clients}.log"),
                    ["--verifiers", "0", "--submissions-per-minute", "100000"])
    latencies, failures, memory = [], [], []
    lock = threading.Lock()

    def client(index):
        connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=30)
        for n in range(PER_CLIENT):
            body = bodies[index * PER_CLIENT + n]
            began = time.monotonic()
            connection.request("POST", "/api/games", body=body, headers={"Content-Type": "application/octet-stream"})
            response = connection.getresponse()
            response.read()
            took = time.monotonic() - began
            with lock:
                latencies.append(took)
                if response.status != 202:
                    failures.append(response.status)
                if len(latencies) == clients * PER_CLIENT // 4:
                    memory.append(resident_kib(server.process.pid))
        connection.close()

    try:
        start = time.monotonic()
        threads = [threading.Thread(target=client, args=(i,)) for i in range(clients)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        wall = time.monotonic() - start
        memory.append(resident_kib(server.process.pid))
        stored = sum(1 for level in server.tables()["levels"] for _ in level["entries"])  # none verified yet
        assert not failures, failures[:5]
        assert stored == 0
    finally:
        server.stop()
    latencies.sort()
    p99 = latencies[int(len(latencies) * 0.99) - 1]
    rate = len(latencies) / wall
    print(f"submissions, {clients} client(s): {rate:.0f} answers/s, median {statistics.median(latencies) * 1000:.1f} ms, "
          f"99th percentile {p99 * 1000:.1f} ms; server memory {memory[0] // 1024} MiB at a quarter, "
          f"{memory[-1] // 1024} MiB at the end; none dropped")
    return rate, p99


def main():
    options, work = options_and_work(("--table", "--game", "--recorder", "--recording", "--work"))
    # The recording is a golden game of the test archive, which the recorder writes.
    subprocess.run([options.recorder, "--gtest_filter=OnTestArchive.*"], check=True, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, TABLE_OUT=work, TABLE_COUNT="0"))
    options.archive = os.path.join(work, "zandor.dat")
    verification(options, work)
    one_rate, one_p99 = submissions(options, work, 1)
    many_rate, many_p99 = submissions(options, work, CLIENTS)
    print(f"submissions: {CLIENTS} clients get {many_rate / one_rate:.1f} times the answers per second of one, "
          f"at {many_p99 / one_p99:.1f} times its 99th-percentile latency")


if __name__ == "__main__":
    main()
