#!/usr/bin/env python3
"""A world table that takes its time: it answers a POST /api/games (202 with the recording's
SHA-256 as its id) no sooner than DELAY seconds after it came and not before the file RELEASE
exists (a test makes it once it has done what it wanted to do meanwhile; a minute at most), and
writes one line per game to LOG with the moments the request came and the answer went. Listens
on 127.0.0.1 only, on a port of the system's choosing, which it prints first.
Usage: slow-table.py DELAY LOG RELEASE"""
import os
import hashlib
import http.server
import json
import sys
import time

delay = float(sys.argv[1])
log_path = sys.argv[2]
release_path = sys.argv[3]
body_limit = 1 << 20
longest_hold = 60  # seconds


class SlowTable(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        came = time.time()
        length = int(self.headers.get("Content-Length", "0"))
        if self.path != "/api/games" or length > body_limit:
            self.send_error(404 if self.path != "/api/games" else 413)
            return
        recording = self.rfile.read(length)
        while time.time() < came + delay or (
                not os.path.exists(release_path) and time.time() < came + longest_hold):
            time.sleep(0.05)
        game_id = hashlib.sha256(recording).hexdigest()
        answer = json.dumps({"id": game_id, "state": "queued"}).encode()
        try:
            self.send_response(202)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(answer)))
            self.end_headers()
            self.wfile.write(answer)
        except OSError:  # the game was ended while it waited: no answer to give
            return
        with open(log_path, "a") as log:
            log.write(f"{game_id} came {came:.3f} answered {time.time():.3f}\n")

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), SlowTable)
print(server.server_address[1], flush=True)
server.serve_forever()
