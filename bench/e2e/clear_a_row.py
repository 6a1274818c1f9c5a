#!/usr/bin/env python3
"""Plays the real game (the instrumented build) until it clears a row.

usage: clear_a_row.py BUILD_DIR TRACE_FILE [HEIGHT]

The game runs on the display and audio driver of the environment, in a
scratch directory; its standard error (the trace) goes to TRACE_FILE. The
instrumented build reports the time of day its random draws are seeded
with when the Level and Height screen opens; the headless runner, started
at the time of day that gives it the same seed, then holds the same piece
sequence and starting rows, and plans each piece's moves by trying every
rotation and column in it. The same keys go to the real game, one piece
after the other's lock sound. It starts at level 0 with HEIGHT (1 unless
told) pairs of starting rows, so the recording holds knock-out buzzes,
lock sounds, a row wipe's ticks and the sweep.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

LEVEL_LEFTS = 5          # level 5 down to 0: the slowest fall
MENU_ENTER_MS = 1500     # the menu's Enter in the runner, before the offset
PIECE_GAP_MS = 1500      # from a piece's drop to the next piece's first key
KEY_GAP_MS = 60
START_MS = 4000          # from the Level screen's Enter to the first piece's keys
SDL_KEYS = {"x": "x", "j": "j", "l": "l", "Space": "space"}


class Game:
    def __init__(self, build, trace_path):
        self.dir = tempfile.TemporaryDirectory()
        self.trace_path = trace_path
        self.trace = open(trace_path, "w")
        self.process = subprocess.Popen(
            [os.path.join(build, "bench", "e2e", "molvex-instrumented")], cwd=self.dir.name,
            stdout=subprocess.DEVNULL, stderr=self.trace)

    def lines(self):
        with open(self.trace_path, errors="replace") as f:
            return [line.split() for line in f if line.startswith("trace ")]

    def wait_for(self, predicate, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = [fields for fields in self.lines() if predicate(fields)]
            if found:
                return found
            time.sleep(0.05)
        return []

    def window(self):
        for _ in range(100):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(self.process.pid), "--name", "MolVeX"],
                                   capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.1)
        sys.exit("clear_a_row: the game shows no window")

    def keys(self, *names, gap=0.2):
        for name in names:
            subprocess.run(["xdotool", "key", name], check=True)
            time.sleep(gap)

    def tones_since(self, count):
        tones = [fields for fields in self.lines() if fields[1] == "tone"]
        return tones[count:]

    def end(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.trace.close()
        self.dir.cleanup()


def clock_text(ms):
    ms %= 24 * 3600 * 1000
    return "%02d:%02d:%02d.%02d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms // 10 % 100)


def runner_state(build, clock, tokens, until):
    with tempfile.TemporaryDirectory() as work:
        keys = os.path.join(work, "keys")
        state = os.path.join(work, "state.json")
        with open(keys, "w") as f:
            f.write(" ".join(tokens))
        subprocess.run([os.path.join(build, "molvex-headless"), "--dir", work, "--clock", clock,
                        "--keys", keys, "--until", str(until), "--state", state],
                       check=True, capture_output=True)
        with open(state) as f:
            return json.load(f)


def piece_tokens(rotations, shift):
    keys = ['"x"'] * rotations + (['"l"'] * shift if shift > 0 else ['"j"'] * -shift) + ["Space"]
    tokens = []
    for key in keys:
        tokens += [key, "+%d" % KEY_GAP_MS]
    return tokens


def badness(well):
    rows = [row for row in well]
    heights, holes = [], 0
    for column in range(len(rows[0])):
        filled = [r for r in range(len(rows)) if rows[r][column] != "."]
        top = filled[0] if filled else len(rows)
        heights.append(len(rows) - top)
        holes += sum(1 for r in range(top, len(rows)) if rows[r][column] == ".")
    bumps = sum(abs(a - b) for a, b in zip(heights, heights[1:]))
    return 8 * holes + sum(heights) + bumps


def plan_next(build, clock, prefix, elapsed, lines_before):
    best = None
    for rotations in range(4):
        for shift in range(-5, 6):
            tokens = prefix + piece_tokens(rotations, shift) + ["+%d" % PIECE_GAP_MS]
            until = elapsed + len(piece_tokens(rotations, shift)) // 2 * KEY_GAP_MS + PIECE_GAP_MS
            state = runner_state(build, clock, tokens, until)
            if state["game"]["gameOver"] or state["screen"] != "play":
                continue
            cleared = state["game"]["lines"] - lines_before
            score = (-cleared, badness(state["well"]))
            if best is None or score < best[0]:
                best = (score, rotations, shift, tokens, until, state)
    return best


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    height = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    game = Game(build, sys.argv[2])
    try:
        window = game.window()
        subprocess.run(["xdotool", "windowfocus", window], check=False)
        time.sleep(1)
        game.keys("Escape")
        time.sleep(0.5)
        game.keys("Return")
        seeds = game.wait_for(lambda f: f[1] == "time-of-day", 5)
        if len(seeds) < 2:
            sys.exit("clear_a_row: no seed traced for the Level and Height screen")
        seed = int(seeds[-1][3])
        # The runner's clock counts in hundredths: the menu's Enter comes late
        # enough in it to give the same seed.
        enter_ms = MENU_ENTER_MS + (seed - MENU_ENTER_MS) % 10
        clock = clock_text(seed - enter_ms)
        tokens = ["+1000", "Esc", "+%d" % (enter_ms - 1000), "Enter", "+700"]
        tokens += ["Left", "+100"] * LEVEL_LEFTS + ["Up", "+100"] * height + ["Enter", "+%d" % START_MS]
        elapsed = enter_ms + 700 + 100 * (LEVEL_LEFTS + height) + START_MS
        # The whole game is planned before it starts, while the real game
        # waits on the Level and Height screen.
        state = runner_state(build, clock, tokens, elapsed)
        print("seed %d: the runner starts at %s; starting rows:\n  %s"
              % (seed, clock, "\n  ".join(state["well"][-2 * height:])))
        level_enter_ms = elapsed - START_MS
        plan, lines = [], state["game"]["lines"]
        while True:
            keys_at = elapsed - level_enter_ms
            best = plan_next(build, clock, tokens, elapsed, lines)
            if best is None:
                sys.exit("clear_a_row: no move keeps the game going")
            (cleared, _), rotations, shift, tokens, elapsed, state = best
            plan.append((rotations, shift, keys_at))
            if -cleared:
                break
            if len(plan) == 30:
                sys.exit("clear_a_row: no row cleared in 30 pieces")
        print("plan: %s, then a row is cleared" % ", ".join("%d turns %+d" % p[:2] for p in plan))
        game.keys(*(["Left"] * LEVEL_LEFTS + ["Up"] * height))
        game.keys("Return", gap=0)
        started = time.monotonic()
        for rotations, shift, keys_at in plan:
            time.sleep(max(0.0, started + keys_at / 1000 - time.monotonic()))
            sent = [SDL_KEYS[t.strip('"')] for t in piece_tokens(rotations, shift)
                    if not t.startswith("+")]
            game.keys(*sent, gap=KEY_GAP_MS / 1000)
        # The last lock, the wipe, the sweep and a margin.
        time.sleep(PIECE_GAP_MS / 1000 + 2.5)
        sweeps = [f for f in game.tones_since(0) if f[3] == "101"]
        locks = [f for f in game.tones_since(0) if f[3] == "1800"]
        print("the real game: %d lock sounds, %d sweep(s)" % (len(locks), len(sweeps)))
        return 0 if sweeps else 1
    finally:
        game.end()


if __name__ == "__main__":
    sys.exit(main())
