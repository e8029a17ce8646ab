#!/usr/bin/env python3
"""Mutation pass over one source file: flips one comparison, logical operator, boolean or number
at a time, rebuilds the given test program and runs it. A mutant the tests still pass is a
survivor: a rule no test guards. The file is always put back as it was.

  tools/mutate.py enemies/ShellEnemy.cpp enemies_tests
  tools/mutate.py player/EventPlayer.cpp player_tests --lines 120-200 --filter 'Life*'
  tools/mutate.py core/ControlManager.cpp core_tests --list     # the mutants only, nothing run

The test program is a CMake target whose executable lies somewhere under the build tree.
"""
import argparse
import os
import re
import signal
import subprocess
import sys
import time

# Each operator and what it becomes; only operators with a space on both sides, as the code is
# formatted, so that templates, includes and streams are left alone.
SWAPS = {
    "<": "<=", "<=": "<", ">": ">=", ">=": ">",
    "==": "!=", "!=": "==", "&&": "||", "||": "&&",
}
OPERATOR = re.compile(r"(?<= )(<=|>=|==|!=|&&|\|\||<|>)(?= )")
BOOLEAN = re.compile(r"\b(true|false)\b")
NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*|\d*\.\d+|\d+)(f?)(?![\w.])")


def code_part(line):
    """The line without a trailing // comment or string contents (crudely), and whether to skip it."""
    stripped = line.strip()
    if not stripped or stripped.startswith(("//", "#", "*", "/*")):
        return None
    text = re.sub(r'"(\\.|[^"\\])*"', lambda m: " " * len(m.group(0)), line)
    cut = text.find("//")
    return text if cut < 0 else text[:cut]


def number_mutant(text, suffix):
    if "." in text:
        return ("1.0" if float(text) == 0 else "0.0") + suffix
    value = int(text)
    return str(value + 1) if value != 1 else "0"


def mutants(lines, first, last):
    for index, line in enumerate(lines):
        number = index + 1
        if number < first or number > last:
            continue
        code = code_part(line)
        if code is None:
            continue
        for m in OPERATOR.finditer(code):
            new = SWAPS[m.group(1)]
            yield number, m.start(), m.end(), m.group(1), new
        for m in BOOLEAN.finditer(code):
            new = "false" if m.group(1) == "true" else "true"
            yield number, m.start(), m.end(), m.group(1), new
        for m in NUMBER.finditer(code):
            text, suffix = m.group(1), m.group(2)
            yield number, m.start(), m.end(), m.group(0), number_mutant(text, suffix)


def find_executable(build, target):
    for root, _, files in os.walk(build):
        if target in files and os.access(os.path.join(root, target), os.X_OK):
            return os.path.join(root, target)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("file")
    parser.add_argument("target", help="the test program's CMake target, e.g. enemies_tests")
    parser.add_argument("--build", default="build")
    parser.add_argument("--lines", default="", help="FIRST-LAST, the lines to mutate")
    parser.add_argument("--filter", default="", help="a gtest filter for the test program")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=float, default=300, help="seconds for one test run")
    parser.add_argument("--list", action="store_true", help="list the mutants, run nothing")
    args = parser.parse_args()

    with open(args.file, encoding="utf-8") as f:
        original = f.read()
    lines = original.splitlines(keepends=True)
    first, last = 1, len(lines)
    if args.lines:
        a, b = args.lines.split("-")
        first, last = int(a), int(b)
    found = list(mutants(lines, first, last))
    if args.list:
        for number, _, _, old, new in found:
            print(f"{args.file}:{number}: {old} -> {new}: {lines[number - 1].strip()}")
        print(f"{len(found)} mutants")
        return 0

    def restore(*_):
        with open(args.file, "w", encoding="utf-8") as f:
            f.write(original)

    def interrupted(*_):
        restore()
        sys.exit(130)

    signal.signal(signal.SIGINT, interrupted)
    signal.signal(signal.SIGTERM, interrupted)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    build = ["cmake", "--build", args.build, "-j", str(args.jobs), "--target", args.target]
    survivors, killed, stillborn = [], 0, 0
    try:
        if subprocess.run(build, capture_output=True).returncode != 0:
            print("the unmutated tree does not build", file=sys.stderr)
            return 2
        program = find_executable(args.build, args.target)
        if not program:
            print(f"no executable {args.target} under {args.build}", file=sys.stderr)
            return 2
        run = [program] + ([f"--gtest_filter={args.filter}"] if args.filter else []) + ["--gtest_brief=1"]
        for i, (number, start, end, old, new) in enumerate(found, 1):
            line = lines[number - 1]
            mutated = lines[: number - 1] + [line[:start] + new + line[end:]] + lines[number:]
            with open(args.file, "w", encoding="utf-8") as f:
                f.write("".join(mutated))
            where = f"{args.file}:{number}: {old} -> {new}"
            began = time.time()
            if subprocess.run(build, capture_output=True).returncode != 0:
                stillborn += 1
                verdict = "does not build"
            else:
                try:
                    passed = subprocess.run(run, capture_output=True, env=env, timeout=args.timeout).returncode == 0
                except subprocess.TimeoutExpired:
                    passed = False
                if passed:
                    survivors.append(f"{where}: {line.strip()}")
                    verdict = "SURVIVED"
                else:
                    killed += 1
                    verdict = "killed"
            print(f"[{i}/{len(found)}] {where}: {verdict} ({time.time() - began:.0f} s)", flush=True)
    finally:
        restore()
        subprocess.run(build, capture_output=True)
    print(f"\n{killed} killed, {len(survivors)} survived, {stillborn} did not build")
    for s in survivors:
        print("survivor: " + s)
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
