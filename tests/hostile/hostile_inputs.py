#!/usr/bin/env python3
"""Runs the real program on hostile inputs of each kind, each under an address-space limit and a
time-out, and checks it refuses or survives them: the right exit status, one clear line, and a save
and a next start that are still sound."""
import http.server
import json
import os
import resource
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

PROGRAM, SOURCE = sys.argv[1], sys.argv[2]
MEMORY = 500 << 20
TIMEOUT = 60
failures = []


def limits():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY, MEMORY))
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def run(args, data_dir):
    # glibc reserves 64 MB of address space for each thread's malloc arena; with a few arenas the limit
    # measures what the program uses rather than how many cores the machine has.
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", MALLOC_ARENA_MAX="2")
    try:
        p = subprocess.run([PROGRAM, "--headless", "--data-dir", data_dir] + args, capture_output=True,
                           text=True, errors="replace", timeout=TIMEOUT, preexec_fn=limits, env=env)
    except subprocess.TimeoutExpired:
        return None, "timed out"
    log = ""
    if os.path.exists(os.path.join(data_dir, "brickleap.log")):
        with open(os.path.join(data_dir, "brickleap.log"), errors="replace") as f:
            log = f.read()
    return p.returncode, p.stderr + log


def check(name, args, data_dir, status, line):
    code, out = run(args, data_dir)
    if code != status or line not in out:
        tail = "\n    ".join(out.strip().splitlines()[-6:])
        failures.append(f"{name}: status {code} (wanted {status}), wanted a line with '{line}':\n    {tail}")
    else:
        print(f"ok   {name}")
    return out


def nested(depth):
    return '{"MoreGameAndroid": ' + "[" * depth + "]" * depth + "}"


def case_remote_cache(tmp):
    # A cached document that crashed the parser is set aside once; the start after is clean.
    for name, make in [("deep remote-settings cache", lambda p: open(p, "w").write(nested(200000))),
                       ("remote-settings cache that is a device", lambda p: os.symlink("/dev/zero", p)),
                       ("remote-settings cache of 300 MB", lambda p: os.truncate(open(p, "w").name, 300 << 20))]:
        d = tempfile.mkdtemp(dir=tmp)
        make(os.path.join(d, "remote_settings.json"))
        check(name, ["--scene", "1", "--frames", "20"], d, 0, "moved aside")
        os.remove(os.path.join(d, "brickleap.log"))
        code, out = run(["--scene", "1", "--frames", "20"], d)
        if code != 0 or "remote settings: the cache" in out:
            failures.append(f"{name}: the next start is not clean (status {code})")


def case_replays(tmp):
    header = "brickleap replay 1\nseed 1\nscene 1\n"
    cases = [
        ("replay of ten million frames", header + "10000000|\n", "more than"),
        ("replay of many long runs", header + "100000|\n" * 200, "more than"),
        ("replay with a coin total past the int range", header + "progress coins=2147483648\n", "progress"),
        ("replay with a negative score", header + "progress score=-5\n", "progress"),
        ("replay of 10 MB", header + "1|\n" * (5 << 20), "bytes"),
    ]
    for name, text, line in cases:
        d = tempfile.mkdtemp(dir=tmp)
        path = os.path.join(d, "bad.replay")
        with open(path, "w") as f:
            f.write(text)
        check(name, ["--replay", path], d, 2, line)
    for device in ["/dev/zero", "/dev/urandom", tmp]:
        check(f"replay read from {device}", ["--replay", device], tempfile.mkdtemp(dir=tmp), 2, "not a regular file")


def case_counters(tmp):
    # Coins near the top of the range: collecting more saturates, and the save never holds a negative.
    d = tempfile.mkdtemp(dir=tmp)
    src = open(os.path.join(SOURCE, "data/replays/01.replay")).read()
    path = os.path.join(d, "rich.replay")
    with open(path, "w") as f:
        f.write(src.replace("coins=0", "coins=2147483647").replace("score=0", "score=2147483000"))
    code, out = run(["--replay", path, "--state"], d)
    db = sqlite3.connect(os.path.join(d, "progress.db"))
    coins = db.execute("SELECT value FROM settings WHERE key = 'CoinTotal'").fetchone()
    if code != 0 or coins is None or coins[0] != 2147483647:
        failures.append(f"coins past the int range: status {code}, saved total {coins}")
    else:
        print("ok   coins past the int range")


def data_root(tmp, levels):
    """A data root like the shipped one whose levels are replaced as `levels` (name -> text) says."""
    root = tempfile.mkdtemp(dir=tmp)
    for part in os.listdir(os.path.join(SOURCE, "data")):
        if part != "levels":
            os.symlink(os.path.join(SOURCE, "data", part), os.path.join(root, part))
    shutil.copytree(os.path.join(SOURCE, "data/levels"), os.path.join(root, "levels"))
    for name, text in levels.items():
        with open(os.path.join(root, "levels", name), "w") as f:
            f.write(text)
    return root


def edited(level, change):
    doc = json.load(open(os.path.join(SOURCE, "data/levels", level)))
    change(doc)
    return json.dumps(doc)


def objects(doc, layer):
    return next(l for l in doc["layers"] if l["name"] == layer)["objects"]


ENTER, ESCAPE = 13, 27


def menu_replay(path, keys, wait_frames=600):
    """A replay from the start-up scene that presses `keys` in turn, half a second apart, then waits
    `wait_frames` frames. The first Enter on a screen shows where focus is, the second presses it."""
    frames = ["120|"]
    for key in keys:
        frames += [f"1|k={key} kd={key}", f"1|ku={key}", "30|"]
    with open(path, "w") as f:
        f.write("brickleap replay 1\nseed 1\nscene StartUp\n"
                "progress big=0 fire=0 doubler=0 coins=0 hearts=3 score=0\n" + "\n".join(frames + [f"{wait_frames}|"]) + "\n")


def case_levels(tmp):
    # A bad level asked for with --scene ends the run with status 1 and a line naming what is wrong.
    good = open(os.path.join(SOURCE, "data/levels/01.tmj")).read()
    deep = '{"type": "map", "layers": ' + "[" * 100000 + "]" * 100000 + "}"
    cases = [
        ("deeply nested map", deep, "nested"),
        ("map of 2^31 columns", good.replace('"width":', '"width": 2147483647, "x_width":', 1), "out of range"),
        ("tileset outside the data", edited("01.tmj", lambda d: d["tilesets"][0].update(source="../../../../dev/zero")),
         "leads outside"),
        ("object at a huge position", edited("01.tmj", lambda d: objects(d, "objects")[0].update(x=1e30)),
         "outside the map"),
        ("marker at a huge negative height", edited("01.tmj", lambda d: objects(d, "markers")[0].update(y=-1e30)),
         "outside the map"),
    ]
    for name, text, line in cases:
        root = data_root(tmp, {"01.tmj": text})
        out = check(name, ["--data-root", root, "--scene", "1", "--frames", "5"], tempfile.mkdtemp(dir=tmp), 1, line)
        if "scene 1 refused to load" not in out:
            failures.append(f"{name}: no line saying the scene was refused")

    # Chosen in level selection, a bad level leads back there.
    root = data_root(tmp, {"01.tmj": deep})
    d = tempfile.mkdtemp(dir=tmp)
    menu_replay(os.path.join(d, "choose.replay"), [ENTER, ENTER, ENTER, ENTER])
    out = check("bad level chosen in level selection", ["--data-root", root, "--replay", os.path.join(d, "choose.replay")],
                d, 0, "level 1 refused")
    if "going to LevelSelect" not in out or "of scene LevelSelect" not in out:
        failures.append("bad level chosen in level selection: the run did not go back to level selection:\n    " +
                        "\n    ".join(out.strip().splitlines()[-4:]))

    # Reached in play (level 1 won, level 2 broken), the same.
    root = data_root(tmp, {"02.tmj": deep})
    replay = os.path.join(SOURCE, "data/replays/01.replay")
    frames = sum(int(l.split("|")[0]) for l in open(replay) if "|" in l) + 600
    out = check("bad next level", ["--data-root", root, "--replay", replay, "--frames", str(frames)],
                tempfile.mkdtemp(dir=tmp), 0, "level 2 refused")
    if "of scene LevelSelect" not in out:
        failures.append("bad next level: the run did not end at level selection:\n    " +
                        "\n    ".join(out.strip().splitlines()[-4:]))


def case_save_held(tmp):
    # A save another process holds stands in for a disk that cannot take it: the game plays on, says once
    # that progress is not being saved, and the file is left sound for the next start.
    d = tempfile.mkdtemp(dir=tmp)
    db = sqlite3.connect(os.path.join(d, "progress.db"), isolation_level=None)
    db.execute("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    db.execute("INSERT INTO settings VALUES ('CoinTotal', 77)")
    db.execute("PRAGMA locking_mode=EXCLUSIVE")
    db.execute("BEGIN EXCLUSIVE")
    out = check("save held by another process", ["--scene", "1", "--frames", "400"], d, 0, "Progress is not being saved")
    if open(os.path.join(d, "brickleap.log")).read().count("Progress is not being saved") != 1:
        failures.append("save held by another process: the notice was not given exactly once")
    db.execute("COMMIT")
    db.close()
    db = sqlite3.connect(os.path.join(d, "progress.db"))
    if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok" or \
            db.execute("SELECT value FROM settings WHERE key = 'CoinTotal'").fetchone() != (77,):
        failures.append("save held by another process: the file was harmed")


def huge_png(side):
    """A real PNG of side x side black pixels: a few KB on the wire, 4 * side^2 bytes once decoded."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = zlib.compress((b"\0" * (1 + (side + 7) // 8)) * side, 9)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 1, 0, 0, 0, 0)) +
            chunk(b"IDAT", rows) + chunk(b"IEND", b""))


def case_downloaded_icon(tmp):
    # The more-games list, from a local server, names an icon of 12000 x 12000 pixels (576 MB decoded).
    # The popup shows only once the start-up ping has answered, so the run opens level selection and
    # comes back to the menu, by keys, before the list's icons are fetched.
    if not any(open(f"/sys/class/net/{n}/operstate").read().strip() in ("up", "unknown")
               for n in os.listdir("/sys/class/net") if n != "lo"):
        print("skip downloaded icon: no network interface is up, so the game plays offline")
        return
    icon = huge_png(12000)
    asked = []

    class Server(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            asked.append(self.path)
            base = f"http://127.0.0.1:{self.server.server_port}"
            games = [{"name": "Huge", "link": base + "/game", "image": base + "/icon.png"}] * 2
            body = {"/settings.json": json.dumps({"MoreGameAndroid": games}).encode(),
                    "/icon.png": icon}.get(self.path, b"ok")
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Server)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        d = tempfile.mkdtemp(dir=tmp)
        base = f"http://127.0.0.1:{server.server_port}"
        db = sqlite3.connect(os.path.join(d, "progress.db"))
        db.execute("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
        db.executemany("INSERT INTO settings VALUES (?, ?)",
                       [("ping_address", base + "/ping"), ("remote_settings_url", base + "/settings.json"),
                        ("GAMEFAKE", 0)])  # Play then opens level selection, not the practice run
        db.commit()
        db.close()
        path = os.path.join(d, "menu.replay")
        # Headless frames run far faster than the network answers (a drawn-nothing menu frame takes a few
        # microseconds): wait as many frames as a replay may hold, and on a busy machine, where even that
        # can end before the icon is asked for, try again.
        menu_replay(path, [ENTER, ENTER, ESCAPE], wait_frames=100000)  # to level selection and back
        for attempt in range(3):
            code, out = run(["--replay", path], d)
            if "/icon.png" in asked:
                break
        line = "12000 x 12000 pixels, more than"
        if "/icon.png" not in asked:
            failures.append(f"downloaded icon: the icon was never asked for (asked: {asked})")
        elif code != 0 or line not in out:
            tail = "\n    ".join(out.strip().splitlines()[-6:])
            failures.append(f"downloaded icon of 12000 x 12000: status {code}, wanted a line with '{line}':\n    {tail}")
        else:
            print("ok   downloaded icon of 12000 x 12000")
    finally:
        server.shutdown()


def main():
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    tmp = tempfile.mkdtemp(prefix="brickleap-hostile-")
    try:
        case_remote_cache(tmp)
        case_replays(tmp)
        case_counters(tmp)
        case_save_held(tmp)
        case_levels(tmp)
        case_downloaded_icon(tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


sys.exit(main())
