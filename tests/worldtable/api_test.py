#!/usr/bin/env python3
"""The world table's API against the real server on SQLite: the golden games listed with the
scores the server's own re-play computed, forged recordings refused with their reason, the same
recording twice one entry, names with umlauts in UTF-8, the plain page, hiding, the rate limit.
Two servers: one on the small test archive (most golden games), one on the generated archive
(realart), each with the archive its games were played on; the second fences its re-plays in
with the limits and seccomp alone, so that real games pass both kinds of sandbox."""
import html
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tablehelp import Recording, Server, options_and_work, post_json, read, request, status_before_body  # noqa: E402

BODY_LIMIT = 1 << 20
TITLES = ["SCHLAPPSTUFE", "NORMALPROZESS", "SCHLIMMPHASE"]


def submit_and_wait(server, data):
    status, answer = post_json(server.port, data)
    assert status == 202, (status, answer)
    assert answer["state"] == "queued"
    return server.wait_for_verdict(answer["id"])


def entry_of(tables, level, name):
    entries = tables["levels"][level - 1]["entries"]
    return next((e for e in entries if e["name"] == name), None)


def check_golden_games(test_server, generated_server, golden):
    """Every golden game verified and listed with the score and floors its re-play reached."""
    tables = {}
    for name, server in [("gunday", test_server), ("rooster", test_server), ("swatter", test_server),
                         ("realart", generated_server)]:
        data = read(os.path.join(golden, name + ".rep"))
        claim = Recording(data)
        game = submit_and_wait(server, data)
        assert game["state"] == "verified", game
        assert (game["score"], game["floors"], game["level"]) == (claim.score, claim.floors, claim.level), game
        tables.setdefault(server.port, server.tables())
        entry = entry_of(server.tables(), claim.level, name.upper())
        assert entry and entry["score"] == claim.score and entry["id"] == game["id"], (name, entry)
        status, served = request(server.port, "GET", f"/api/games/{game['id']}/recording")
        assert status == 200 and served == data, "the recording comes back as it was sent"
    levels = test_server.tables()["levels"]
    assert [level["title"] for level in levels] == TITLES and [l["level"] for l in levels] == [1, 2, 3]
    print("golden games verified and listed")


def check_forgeries(server, golden):
    gunday = read(os.path.join(golden, "gunday.rep"))
    realart = read(os.path.join(golden, "realart.rep"))

    claimed_more = Recording(gunday)
    claimed_more.score += 5000
    claimed_more.name = b"FAELSCHER"
    game = submit_and_wait(server, claimed_more.encode())
    assert game["state"] == "refused" and game["score"] == 0, game
    assert str(claimed_more.score) in game["reason"], game["reason"]

    cut_tape = Recording(gunday)
    cut_tape.tape = cut_tape.tape[:len(cut_tape.tape) // 2]
    cut_tape.name = b"KURZ"
    game = submit_and_wait(server, cut_tape.encode())
    assert game["state"] == "refused" and game["reason"], game

    game = submit_and_wait(server, realart)
    assert game["state"] == "refused" and "another archive" in game["reason"], game

    refused_at_once = [
        ("cut short", gunday[:len(gunday) - 100], "damaged or cut"),
        ("no recording", b"GIF89a" + bytes(200), "no replay of this game"),
        ("empty body", b"", "empty"),
    ]
    for what, data, reason in refused_at_once:
        status, answer = post_json(server.port, data)
        assert status == 400 and reason in answer["error"], (what, status, answer)

    status = status_before_body(server.port, "/api/games", BODY_LIMIT + 1)
    assert status == 413, ("announced by its length", status)
    status, _ = request(server.port, "POST", "/api/games", gunday + bytes(BODY_LIMIT), chunked=True)
    assert status == 413, ("chunked", status)
    # Exactly at the limit is still read (and refused as no recording, not as too large).
    status, _ = request(server.port, "POST", "/api/games", bytes(BODY_LIMIT), chunked=True)
    assert status == 400, status
    assert server.answers()
    names = {e["name"] for level in server.tables()["levels"] for e in level["entries"]}
    assert not names & {"FAELSCHER", "KURZ"}, names
    print("forged recordings refused with their reasons")


def check_same_twice(server, data):
    first_status, first = post_json(server.port, data)
    second_status, second = post_json(server.port, data)
    assert first_status in (200, 202) and second_status == 200, (first_status, second_status)
    assert first["id"] == second["id"]
    server.wait_for_verdict(first["id"])
    name = Recording(data).name.decode("latin-1")
    level = Recording(data).level
    assert [e["name"] for e in server.tables()["levels"][level - 1]["entries"]].count(name) == 1
    print("the same recording twice is one entry")


def check_umlauts(server, data):
    """The game keeps MÜLLER in Latin-1; the table says it in UTF-8, and the page escapes it."""
    assert Recording(data).name == "MÜLLER".encode("latin-1")
    game = submit_and_wait(server, data)
    assert game["state"] == "verified", game
    status, raw = request(server.port, "GET", f"/api/games/{game['id']}")
    assert "MÜLLER".encode("utf-8") in raw, raw
    assert entry_of(server.tables(), game["level"], "MÜLLER")
    print("names with umlauts arrive as UTF-8")
    return game


def check_page(server, game):
    status, raw = request(server.port, "GET", "/")
    page = raw.decode("utf-8")
    assert status == 200 and all(title in page for title in TITLES)
    assert "MÜLLER" in page
    watch = f'index.html?replay=/api/games/{game["id"]}/recording'
    assert f'href="{html.escape(watch)}"' in page, "each entry links to its game in the page"
    print("the plain page lists the tables with watch links")


def check_markup_name(server, data):
    """A name with markup is shown as text on the page."""
    assert Recording(data).name == b"<B>&"
    assert submit_and_wait(server, data)["state"] == "verified"
    page = request(server.port, "GET", "/")[1].decode()
    assert "&lt;B&gt;&amp;" in page and "<B>&" not in page
    print("names are escaped on the page")


def check_renamed_copy(server, golden):
    """Someone else's game under another name: the re-play does not depend on the name, so the
    table refuses the copy and names the original."""
    data = read(os.path.join(golden, "swatter.rep"))
    original = post_json(server.port, data)[1]["id"]
    copy = Recording(data)
    copy.name = b"DIEB"
    status, answer = post_json(server.port, copy.encode())
    assert status == 409 and answer["id"] == original, (status, answer)
    print("a renamed copy of a game is refused")


def check_hide(table, db, server, game):
    subprocess.run([table, "hide", game["id"], "--db", db], check=True, stdout=subprocess.DEVNULL)
    assert not entry_of(server.tables(), game["level"], game["name"])
    assert game["id"] not in request(server.port, "GET", "/")[1].decode()
    print("a hidden game leaves the tables")


def check_rate_limit(table, work, port, data):
    server = Server(table, os.path.join(work, "rate.sqlite"), port, os.path.join(work, "rate.log"),
                    ["--verifiers", "0", "--submissions-per-minute", "2"])
    try:
        statuses = [post_json(port, data)[0] for _ in range(3)]
        assert statuses == [202, 200, 429], statuses
        assert request(port, "GET", "/api/tables")[0] == 200, "reading is not limited"
    finally:
        server.stop()
    print("past the rate limit: 429")


def main():
    options, work = options_and_work(("--table", "--game", "--recorder", "--generated-archive", "--golden", "--work"))
    subprocess.run([options.recorder, "--gtest_filter=OnTestArchive.*"], check=True, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, TABLE_OUT=work, TABLE_COUNT="2"))
    test_db = os.path.join(work, "test.sqlite")
    common = ["--game", options.game, "--check-seconds", "5"]
    test_server = Server(options.table, test_db, options.port, os.path.join(work, "test.log"),
                         common + ["--archive", os.path.join(work, "zandor.dat")])
    generated_server = Server(options.table, os.path.join(work, "generated.sqlite"), options.port + 1,
                              os.path.join(work, "generated.log"),
                              common + ["--archive", options.generated_archive, "--sandbox", "limits"])
    try:
        check_golden_games(test_server, generated_server, options.golden)
        check_forgeries(test_server, options.golden)
        umlaut = read(os.path.join(work, "game0000.rep"))
        check_same_twice(test_server, read(os.path.join(options.golden, "rooster.rep")))
        game = check_umlauts(test_server, umlaut)
        check_page(test_server, game)
        check_markup_name(test_server, read(os.path.join(work, "game0001.rep")))
        check_renamed_copy(test_server, options.golden)
        check_hide(options.table, test_db, test_server, game)
        check_rate_limit(options.table, work, options.port + 2, umlaut)
        print(test_server.log_text())
    finally:
        test_server.stop()
        generated_server.stop()


if __name__ == "__main__":
    main()
