#!/usr/bin/env python3
"""Records the replay corpus: each game below is played in molvex-headless
--serve (a greedy player places the pieces) and the LAST.MLR it leaves is
kept as tests/replays/NAME.mlr.

usage: record.py RUNNER OUT_DIR [NAME...]
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

# Game Options lines of HIGH.MLV: game type, piece type, piece colours,
# background type, background pattern, lock delay, sound.
DEFAULT_OPTIONS = (0, 0, 0, 0, 3, 40, 1)
KEYS = "jlkx ,n"

# name: (options, level, height, plan[, clock]). A plan is a list of steps:
# ("bot", N) plays N pieces with the greedy player (or to the game's end),
# ("person", S) plays for S seconds of game time as a person would (a key
# every quarter second, placing the pieces for a long game), ("keys", T)
# types key-script tokens, ("run", MS) lets the time run, ("stack", N, ROWS)
# plays up to N pieces building a stack beside an empty last column, to clear
# each row count of ROWS at once, in that order.
GAMES = {
    "short": (DEFAULT_OPTIONS, 5, 0, [("keys", '"j" +300 "x" +300 Space +700 "l" +200 "l" +200 Space'),
                                      ("run", 1500), ("keys", "Esc")]),
    "rows": (DEFAULT_OPTIONS, 0, 0, [("bot", 60), ("keys", "Esc")]),
    "extended": ((1, 1, 2, 1, 2, 20, 1), 3, 1, [("bot", 30), ("keys", "Esc")]),
    "lines-open": ((0, 0, 1, 0, 1, 40, 1), 7, 0, [("bot", 12), ("keys", "Esc")]),
    "none-closed": ((0, 1, 3, 1, 0, 10, 0), 8, 2, [("bot", 12), ("keys", "Esc")]),
    "circles-closed": ((0, 0, 5, 1, 2, 50, 1), 9, 0, [("bot", 1000)]),
    "moire-closed": ((1, 0, 4, 1, 3, 0, 1), 2, 0, [("bot", 8), ("keys", "Esc")]),
    "high": (DEFAULT_OPTIONS, 4, 6, [("bot", 20), ("keys", "Esc")]),
    "replay-game": (DEFAULT_OPTIONS, 6, 3, [("bot", 6), ("keys", "Esc"), ("name",),
                                             ("keys", "Alt+R"), ("run", 500), ("bot", 6),
                                             ("keys", "Esc")]),
    "repeat-start": (DEFAULT_OPTIONS, 6, 3, [("bot", 6), ("keys", "Esc"), ("name",),
                                              ("keys", "Alt+S"), ("run", 500), ("bot", 6),
                                              ("keys", "Esc")]),
    "four-rows": (DEFAULT_OPTIONS, 0, 0, [("stack", 120, (4,)), ("keys", "Esc")]),
    "every-row-count": (DEFAULT_OPTIONS, 0, 0, [("stack", 200, (3, 4, 1, 2)), ("keys", "Esc")], "16:45:30.50"),
    "five-minutes": (DEFAULT_OPTIONS, 5, 0, [("person", 300), ("keys", "Esc")], "03:04:05.06"),
}


class Runner:
    def __init__(self, runner, directory, clock):
        self.process = subprocess.Popen(
            [runner, "--serve", "--dir", directory, "--clock", clock],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.pace = 0

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if "error" in answer:
            raise RuntimeError(command + ": " + answer["error"])
        return answer

    def keys(self, tokens, ms=200):
        self.ask("keys " + tokens)
        self.ask("run %d" % max(ms, self.pace))

    def state(self):
        return self.ask("state")

    def end(self):
        try:
            self.ask("quit")
        except (RuntimeError, ValueError, BrokenPipeError):
            pass
        self.process.wait(timeout=20)


def cells_of(box):
    return [(c, r) for r, row in enumerate(box) for c, mark in enumerate(row) if mark == "X"]


def landing(well, cells, x):
    width = len(well[0])

    def fits(y):
        return all(0 <= x + cx < width and y + cy < len(well) and
                   (y + cy < 0 or not well[y + cy][x + cx]) for cx, cy in cells)
    if not cells or not fits(-4):
        return None
    y = -4
    while y < len(well) and fits(y + 1):
        y += 1
    return y


def value(well, cells, x, y, long_game=False, wanted=None):
    grid = [row[:] for row in well]
    for cx, cy in cells:
        if y + cy < 0:
            return None
        grid[y + cy][x + cx] = True
    left = [row for row in grid if not all(row)]
    full = len(grid) - len(left)
    heights, holes = [], 0
    for column in range(len(grid[0])):
        height = 0
        for row in range(len(left)):
            if left[row][column]:
                if height == 0:
                    height = len(left) - row
            elif height > 0:
                holes += 1
        heights.append(height)
    bumps = sum(abs(a - b) for a, b in zip(heights, heights[1:]))
    if wanted is not None:
        # The last column stays empty until a piece clears the wanted count there.
        if full:
            return (100 if full == wanted[0] else -100) - 0.36 * holes
        stack = heights[:-1]
        bumps = sum(abs(a - b) for a, b in zip(stack, stack[1:]))
        return -0.51 * sum(stack) - 0.36 * holes - 0.18 * bumps - 20 * heights[-1]
    if long_game:
        return 0.76 * full - 0.51 * sum(heights) - 0.36 * holes - 0.18 * bumps
    # Rows are worth more the more at once, so that the corpus clears 1..4.
    return [0, 1, 3, 6, 12][full] - 0.51 * sum(heights) - 0.36 * holes - 0.18 * bumps


def play_piece(runner, long_game=False, wanted=None):
    best = None
    for turn in range(4):
        state = runner.state()
        if state["screen"] != "play":
            return False
        well = [[cell != "." for cell in row] for row in state["well"]]
        cells = cells_of(state["piece"]["box"])
        for x in range(-3, len(well[0])):
            y = landing(well, cells, x)
            if y is None:
                continue
            v = value(well, cells, x, y, long_game, wanted)
            if v is not None and (best is None or v > best[0]):
                best = (v, turn, x)
        runner.keys('"x"', 1)
    for _ in range(best[1] if best else 0):
        runner.keys('"x"', 1)
    state = runner.state()
    left_column = 2 if len(state["well"][0]) == 10 else 0
    target = best[2] + left_column if best else state["piece"]["column"]
    for _ in range(16):
        state = runner.state()
        if state["screen"] != "play" or state["piece"]["column"] == target:
            break
        runner.keys('"j"' if state["piece"]["column"] > target else '"l"', 30)
    runner.keys("Space", 400)
    return runner.state()["screen"] == "play"


def settings_file(options):
    lines = list(KEYS) + [str(value) for value in options]
    return "".join(line + "\r\n" for line in lines)


def level_keys(level, height):
    moves = ["Left"] * (5 - level) if level < 5 else ["Right"] * (level - 5)
    return " +100 ".join(moves + ["Up"] * height + ["Enter"])


def record(runner_path, name, out_dir):
    options, level, height, plan = GAMES[name][:4]
    clock = GAMES[name][4] if len(GAMES[name]) > 4 else "09:30:15.27"
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "HIGH.MLV"), "w", newline="") as f:
            f.write(settings_file(options))
        runner = Runner(runner_path, work, clock)
        runner.ask("run 1500")
        runner.keys("Enter", 600)
        runner.keys("Enter", 600)
        runner.keys(level_keys(level, height), 2500)
        for step in plan:
            if step[0] == "bot":
                for _ in range(step[1]):
                    if not play_piece(runner):
                        break
                if runner.state()["screen"] == "gameover":
                    runner.keys("+3000 Enter", 4000)
            elif step[0] == "stack":
                wanted = list(step[2])
                runner.pace = 250
                for _ in range(step[1]):
                    if not wanted:
                        break
                    lines = runner.state()["game"]["lines"]
                    if not play_piece(runner, wanted=wanted):
                        break
                    cleared = runner.state()["game"]["lines"] - lines
                    if cleared == wanted[0]:
                        wanted.pop(0)
                runner.pace = 0
                if runner.state()["screen"] == "gameover":
                    runner.keys("+3000 Enter", 4000)
            elif step[0] == "person":
                runner.pace = 250
                end = runner.state()["time_ms"] + step[1] * 1000
                while runner.state()["time_ms"] < end and play_piece(runner, True):
                    pass
                runner.pace = 0
                if runner.state()["screen"] == "gameover":
                    runner.keys("+3000 Enter", 4000)
            elif step[0] == "keys":
                runner.keys(step[1], 800)
            elif step[0] == "run":
                runner.ask("run %d" % step[1])
            elif step[0] == "name":
                if runner.state()["screen"] == "name":
                    runner.keys('"corpus" Enter', 800)
                runner.keys("Enter", 800)
        state = runner.state()
        runner.end()
        shutil.copyfile(os.path.join(work, "LAST.MLR"), os.path.join(out_dir, name + ".mlr"))
        game = state["game"]
        print("%s: score %d, %d rows, level %d" % (name, game["score"], game["lines"], game["level"]))


def main():
    runner, out_dir = sys.argv[1], sys.argv[2]
    for name in sys.argv[3:] or GAMES:
        record(runner, name, out_dir)


if __name__ == "__main__":
    main()
