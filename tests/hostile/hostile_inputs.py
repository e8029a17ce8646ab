#!/usr/bin/env python3
"""Runs the real program on hostile inputs of each kind, each under an address-space limit and a
time-out, and checks it refuses or survives them: the right exit status, one clear line, and a save
and a next start that are still sound."""
import os
import resource
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile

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


def case_levels(tmp):
    # Maps go through the data root; only a program that can be pointed at another one is tried.
    code = subprocess.run([PROGRAM, "--help"], capture_output=True, text=True).stdout
    if "--data-root" not in code:
        print("skip maps: this program reads its data only from the source tree")
        return
    good = open(os.path.join(SOURCE, "data/levels/01.tmj")).read()
    deep = '{"type": "map", "layers": ' + "[" * 100000 + "]" * 100000 + "}"
    cases = [
        ("deeply nested map", deep, "nested"),
        ("map of 2^31 columns", good.replace('"width":', '"width": 2147483647, "x_width":', 1), "out of range"),
        ("tileset outside the data", good.replace('"source":"tiles.tsj"', '"source":"../../../../dev/zero"')
         .replace('"source": "tiles.tsj"', '"source": "../../../../dev/zero"'), "tileset"),
        ("hero at a huge position", good.replace('"x":', '"x": 1e30, "xx":', 1), "outside the map"),
    ]
    for name, text, line in cases:
        root = tempfile.mkdtemp(dir=tmp)
        for part in os.listdir(os.path.join(SOURCE, "data")):
            if part != "levels":
                os.symlink(os.path.join(SOURCE, "data", part), os.path.join(root, part))
        shutil.copytree(os.path.join(SOURCE, "data/levels"), os.path.join(root, "levels"))
        with open(os.path.join(root, "levels/01.tmj"), "w") as f:
            f.write(text)
        check(name, ["--data-root", root, "--scene", "1", "--frames", "5"], tempfile.mkdtemp(dir=tmp), 1, line)


def main():
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    tmp = tempfile.mkdtemp(prefix="brickleap-hostile-")
    try:
        case_remote_cache(tmp)
        case_replays(tmp)
        case_counters(tmp)
        case_levels(tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


sys.exit(main())
