#!/usr/bin/env python3
"""Whole quick-drop games a second on the headless runner, many in one process.

usage: bench/runner_games.py [RUNNER] [--games N] [--runs N] [--keys FILE] [--work DIR]

First plays N games (default 400) through the runner's --serve mode, a key
every 300 virtual ms chosen by the screen shown: Enter through the title,
the menu (Start Game) and the Level and Height screen (level 5), Space in
play until the game is over, then Enter past the game-over wait, the name
entry and the top ten back to the menu. The keys so played make a key
script (kept in FILE with --keys), which the runner then plays without
anyone watching, from a fresh directory each run, timed from outside:
the median wall time of the runs (default 11) and the games a second it
gives are printed. The same script with --shot, --state and --sound gives
the pictures, state and tones to compare before and after a change.

Every game that enters the top ten saves HIGH.MLV, and every game is
recorded, each file flushed to disk: on a busy disk the flushes, not the
games, set the pace. --work puts the run directories elsewhere (a tmpfs
such as /dev/shm measures the games alone).
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

STEP_MS = 300
KEY_OF_SCREEN = {"play": "Space"}


def record_games(runner, games, work):
    """The key script of `games` whole games, and the virtual ms it ends at."""
    process = subprocess.Popen([runner, "--serve", "--dir", work], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, text=True)

    def ask(command):
        process.stdin.write(command + "\n")
        process.stdin.flush()
        return json.loads(process.stdout.readline())

    tokens = []
    played = 0
    last = None
    while played < games:
        screen = ask("state")["screen"]
        if screen == "exited":
            sys.exit("the game exited after %d games" % played)
        if last == "play" and screen != "play":
            played += 1
        last = screen
        key = KEY_OF_SCREEN.get(screen, "Enter")
        ask("keys " + key)
        ask("run %d" % STEP_MS)
        tokens += [key, "+%d" % STEP_MS]
    end_ms = ask("state")["time_ms"]
    ask("quit")
    process.wait()
    return " ".join(tokens) + "\n", end_ms


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("runner", nargs="?",
                        default=os.path.join(here, "..", "build", "release", "molvex-headless"))
    parser.add_argument("--games", type=int, default=400)
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--keys", help="keep the key script here")
    parser.add_argument("--work", help="make the run directories in this directory")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(dir=args.work) as work:
        script, end_ms = record_games(args.runner, args.games, os.path.join(work, "."))
        keys = args.keys or os.path.join(work, "games.keys")
        with open(keys, "w") as out:
            out.write(script)
        print("%d games, %d virtual s: %s --keys %s --until %d" %
              (args.games, end_ms // 1000, args.runner, keys, end_ms))
        walls = []
        for run in range(args.runs):
            directory = os.path.join(work, "run%d" % run)
            os.mkdir(directory)
            start = time.monotonic()
            subprocess.run([args.runner, "--dir", directory, "--keys", keys, "--until",
                            str(end_ms)], check=True)
            walls.append(time.monotonic() - start)
        median = statistics.median(walls)
        print("wall s: median %.3f, min %.3f, max %.3f over %d runs" %
              (median, min(walls), max(walls), len(walls)))
        print("games a second (median): %.0f" % (args.games / median))


if __name__ == "__main__":
    main()
