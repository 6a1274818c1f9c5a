#!/usr/bin/env python3
"""Plays whole games on a headless runner (--serve) with a greedy player, so
that rows are cleared: one, two, three and four at once, the wipe, the
sweep and the flight. Writes a screenshot after every piece, the state at
the end of each game and the tone log into DIR. The same runner and options
always give the same files; scripts/compare_runners.sh compares two runners
with it.

Usage: greedy_player.py RUNNER DIR [extended]
"""

import json
import subprocess
import sys


class Runner:
    def __init__(self, runner, folder):
        self.folder = folder
        self.process = subprocess.Popen(
            [runner, "--dir", folder, "--clock", "18:05:33.61", "--serve",
             "--sound", folder + "/tones.json"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.shots = 0

    def command(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if "error" in answer:
            raise SystemExit(f"{line}: {answer['error']}")
        return answer

    def keys(self, tokens, ms=60):
        self.command("keys " + tokens)
        self.command(f"run {ms}")

    def state(self):
        return self.command("state")

    def shot(self):
        self.shots += 1
        self.command(f"shot {self.folder}/{self.shots:04d}.png")

    def close(self):
        self.command("quit")
        self.process.wait()


def box_cells(box):
    return [(c, r) for r, line in enumerate(box) for c, x in enumerate(line) if x != "."]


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


# The usual weights: rows cleared against the stack's height, its covered
# holes and its unevenness, once the full rows have gone.
def value(well, cells, x, y):
    grid = [row[:] for row in well]
    for cx, cy in cells:
        if y + cy < 0:
            return float("-inf")
        grid[y + cy][x + cx] = True
    left = [row for row in grid if not all(row)]
    full = len(grid) - len(left)
    heights, holes = [], 0
    for column in range(len(grid[0])):
        height = 0
        for row, line in enumerate(left):
            if line[column]:
                height = height or len(left) - row
            elif height:
                holes += 1
        heights.append(height)
    bumps = sum(abs(a - b) for a, b in zip(heights, heights[1:]))
    return 0.76 * full - 0.51 * sum(heights) - 0.36 * holes - 0.18 * bumps


def play_piece(runner, first_column):
    best = None
    for turn in range(4):
        now = runner.state()
        if now["screen"] != "play":
            return False
        well = [[c != "." for c in row] for row in now["well"]]
        cells = box_cells(now["piece"]["box"])
        for x in range(-3, len(well[0])):
            y = landing(well, cells, x)
            if y is not None:
                score = value(well, cells, x, y)
                if best is None or score > best[0]:
                    best = (score, turn, x)
        runner.keys('"x"')
    for _ in range(best[1] if best else 0):
        runner.keys('"x"')
    target = best[2] + first_column if best else None
    for _ in range(14):
        now = runner.state()
        if now["screen"] != "play" or target is None or now["piece"]["column"] == target:
            break
        runner.keys('"j"' if now["piece"]["column"] > target else '"l"')
    runner.keys("Space", 400)
    runner.shot()
    return True


def main():
    runner_path, folder = sys.argv[1], sys.argv[2]
    extended = len(sys.argv) > 3 and sys.argv[3] == "extended"
    runner = Runner(runner_path, folder)
    runner.keys("", 1000)
    runner.keys("Enter", 800)
    if extended:
        # Extended pieces on the wide well, Segmented, Circles, sound kept on.
        runner.keys("Down Enter", 800)
        for tokens in ["Right", "Down Right", "Down Down Left", "Up Up Enter"]:
            runner.keys(tokens, 400)
    for game in range(2):
        runner.keys("Enter", 800)
        # Level 0 and height 0, so the greedy player has time to clear rows.
        for _ in range(5):
            runner.keys("Left", 200)
        runner.keys("Enter", 2500)
        pieces = 0
        while pieces < 400 and play_piece(runner, 0 if extended else 2):
            pieces += 1
        runner.keys("", 8000)
        with open(f"{folder}/state{game}.json", "w") as out:
            json.dump(runner.state(), out, indent=0)
        runner.keys('Enter', 1500)
        runner.keys(f'"Bot{game}" Enter', 2000)
        runner.shot()
        runner.keys("Enter", 1500)
    runner.keys("Esc", 1000)
    runner.close()


if __name__ == "__main__":
    main()
