#!/usr/bin/env python3
"""Kills a saving process with SIGKILL at random moments, many times over one save file; after each
kill the file must open, pass the integrity check and hold every value committed before the kill."""
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

WRITER, ROUNDS = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 40
rng = random.Random(int(os.environ.get("KILL_SEED", "17")))

with tempfile.TemporaryDirectory() as d:
    path = os.path.join(d, "progress.db")
    committed = 0
    for round_ in range(ROUNDS):
        p = subprocess.Popen([WRITER, path], stdout=subprocess.PIPE, text=True)
        first = p.stdout.readline()  # the store is open and writing
        time.sleep(rng.uniform(0.0, 0.05))
        p.send_signal(signal.SIGKILL)
        out = first + p.stdout.read()
        p.wait()
        numbers = [int(x) for x in out.split()]
        if numbers:
            committed = max(committed, numbers[-1])
        db = sqlite3.connect(path)
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        row = db.execute("SELECT value FROM settings WHERE key = 'counter'").fetchone()
        db.close()
        if verdict != "ok" or row is None or row[0] < committed:
            print(f"round {round_}: integrity '{verdict}', counter {row} but {committed} was committed")
            sys.exit(1)
    print(f"{ROUNDS} kills; the last committed value was {committed}")
