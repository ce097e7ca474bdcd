"""What the world table's tests share: the server and verifier processes, the HTTP calls, and
recordings read, changed and written again (with their checksum made right)."""
import argparse
import http.client
import json
import os
import signal
import socket
import struct
import subprocess
import tempfile
import time
import zlib

MAGIC = b"FJREPLAY"
START_SECONDS = 20        # a server or verifier that is not up by then has failed
HTTP_TIMEOUT_SECONDS = 30


def options_and_work(paths, numbers=("--port",)):
    """The script's command line (every option required: paths as text, numbers as int) and a
    fresh folder of this run's own inside --work."""
    parser = argparse.ArgumentParser()
    for option in paths:
        parser.add_argument(option, required=True)
    for option in numbers:
        parser.add_argument(option, type=int, required=True)
    options = parser.parse_args()
    os.makedirs(options.work, exist_ok=True)
    return options, tempfile.mkdtemp(dir=options.work)


def wait_until(what, check, seconds, step=0.05):
    """Calls check until it returns something true; fails after seconds."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = check()
        if result:
            return result
        time.sleep(step)
    raise AssertionError(f"timed out after {seconds} s waiting for {what}")


class Process:
    """A feierabendjob-table process in a session of its own, its standard error in a log file."""

    def __init__(self, table, arguments, log_path):
        self.log_path = log_path
        self.log = open(log_path, "ab")
        self.process = subprocess.Popen([table] + arguments, stdout=self.log, stderr=self.log,
                                        start_new_session=True)

    def log_text(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def kill(self):
        """SIGKILL to the process and everything it started."""
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait(timeout=START_SECONDS)
        self.log.close()

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=START_SECONDS)
            except subprocess.TimeoutExpired:
                self.kill()
                return
        self.log.close()

    def alive(self):
        return self.process.poll() is None


class Server(Process):
    def __init__(self, table, db, port, log_path, extra=()):
        self.port = port
        super().__init__(table, ["serve", "--db", db, "--listen", f"127.0.0.1:{port}"] + list(extra), log_path)
        wait_until(f"the server on port {port}", self.answers, START_SECONDS)

    def answers(self):
        if not self.alive():
            raise AssertionError(f"the server on port {self.port} ended:\n{self.log_text()}")
        try:
            return request(self.port, "GET", "/api/tables")[0] == 200
        except OSError:
            return False

    def post(self, body, chunked=False):
        return request(self.port, "POST", "/api/games", body, chunked=chunked)

    def game(self, game_id):
        status, body = request(self.port, "GET", f"/api/games/{game_id}")
        assert status == 200, (status, body)
        return json.loads(body)

    def tables(self):
        status, body = request(self.port, "GET", "/api/tables")
        assert status == 200, (status, body)
        return json.loads(body)

    def wait_for_verdict(self, game_id, seconds=60):
        return wait_until(f"the verdict on {game_id}",
                          lambda: (lambda g: g if g["state"] != "queued" else None)(self.game(game_id)),
                          seconds)


def request(port, method, path, body=None, chunked=False, headers=None):
    """(status, body bytes) of one request on a fresh connection."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=HTTP_TIMEOUT_SECONDS)
    try:
        all_headers = {"Content-Type": "application/octet-stream"} if body is not None else {}
        all_headers.update(headers or {})
        if chunked:
            connection.request(method, path, body=iter([body[i:i + 65536] for i in range(0, len(body), 65536)]),
                               headers=all_headers, encode_chunked=True)
        else:
            connection.request(method, path, body=body, headers=all_headers)
        response = connection.getresponse()
        return response.status, response.read()
    finally:
        connection.close()


def status_before_body(port, path, length):
    """The status a POST announcing length bytes (and asking whether to send them, as
    Expect: 100-continue does) gets before it sends any: a server that refuses the length answers
    at once and need not read the body."""
    with socket.create_connection(("127.0.0.1", port), timeout=HTTP_TIMEOUT_SECONDS) as connection:
        connection.sendall(f"POST {path} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
                           f"Content-Length: {length}\r\nExpect: 100-continue\r\n\r\n".encode())
        status_line = connection.makefile("rb").readline().decode()
        return int(status_line.split()[1])


def post_json(port, body, chunked=False):
    status, answer = request(port, "POST", "/api/games", body, chunked=chunked)
    return status, json.loads(answer) if answer else {}


# A recording's layout: magic, version (2), level (1), name length (1), name, archive checksum,
# seed, tape length, packed length (4 each), packed tape, score, floors, frames, CRC-32 (4 each).
class Recording:
    def __init__(self, data):
        assert data[:8] == MAGIC
        self.version, self.level, length = struct.unpack_from("<HBB", data, 8)
        at = 12
        self.name = data[at:at + length]
        at += length
        self.archive, self.seed, tape_length, packed_length = struct.unpack_from("<IIII", data, at)
        at += 16
        self.tape = zlib.decompress(data[at:at + packed_length])
        assert len(self.tape) == tape_length
        at += packed_length
        self.score, self.floors, self.frames = struct.unpack_from("<iiI", data, at)

    def encode(self):
        packed = zlib.compress(self.tape)
        body = (MAGIC + struct.pack("<HBB", self.version, self.level, len(self.name)) + self.name +
                struct.pack("<IIII", self.archive, self.seed, len(self.tape), len(packed)) + packed +
                struct.pack("<iiI", self.score, self.floors, self.frames))
        return body + struct.pack("<I", zlib.crc32(body))


def read(path):
    with open(path, "rb") as f:
        return f.read()
