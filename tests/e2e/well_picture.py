#!/usr/bin/env python3
"""Reads the play screen from a picture of the game's window.

The pieces and the stars behind the well are random, so a play screen can
only be compared with the headless runner's picture where it is fixed: the
well frame. The well itself is read cell by cell: a cell holds a block when
its centre has one of the piece fill colours (palette indices 1..5, 7, 8 of
the headless picture, which the backdrop never uses).

usage: well_picture.py grid WINDOW.png PLAY.png
           prints the well, one line per row, X for a block; exit 1 when the
           window shows no play screen
       well_picture.py over WINDOW.png OVER.png
           exit 0 when the window shows the grey well with the "GAME OVER"
           caption of OVER.png; prints the grey well (X block, . gap)
       well_picture.py separate WINDOW.png PLAY.png
           exit 0 when every two neighbouring blocks in the well have their
           bevels between them, as "Segmented" pieces have
       well_picture.py highlighted WINDOW.png TABLE.png
           exit 0 when the window shows the table of TABLE.png with rank 1
           highlighted
       well_picture.py game-over RUNNER DIR LEVEL OUT.png
           plays a game from LEVEL in the runner, quick-dropping every piece
           (bindings as in DIR/HIGH.MLV), until the game-over display and
           writes its picture to OUT.png
"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import picture  # noqa: E402
from PIL import Image  # noqa: E402

LEFT_COLUMN, RIGHT_COLUMN = 2, 11  # the Standard well
PIECE_INDICES = (1, 2, 3, 4, 5, 7, 8)
CAPTION_INDEX = 6
GAP_INDEX = 15


def palette(path):
    """The colours of an indexed picture, by palette index."""
    with Image.open(path) as image:
        flat = image.getpalette()
    return [tuple(flat[i:i + 3]) for i in range(0, len(flat), 3)]


def window_screen(path):
    """The window picture as a 640x350 screen, sampled at pixel centres."""
    window_w, window_h, window = picture.read_png(path)
    left, top, w, h = picture.letterbox(window_w, window_h)

    def screen(x, y):
        return window(left + (2 * x + 1) * w // (2 * picture.WIDTH),
                      top + (2 * y + 1) * h // (2 * picture.HEIGHT))
    return screen


def cell_box(column, row):
    x, y = column * 18 + 187, row * 12 + 45
    return range(x, x + 18), range(y, y + 12)


def frame_cells():
    for row in range(0, 22):
        yield LEFT_COLUMN - 1, row
        yield RIGHT_COLUMN + 1, row
    for column in range(LEFT_COLUMN, RIGHT_COLUMN + 1):
        # Cells (7, 0) and (8, 0) carry the level text, which stays "Level 5".
        yield column, 0
        yield column, 21


def frame_differs(screen, expected):
    wrong = 0
    for column, row in frame_cells():
        xs, ys = cell_box(column, row)
        wrong += sum(1 for y in ys for x in xs if screen(x, y) != expected(x, y))
    return wrong


def cell_centre(screen, column, row):
    return screen(column * 18 + 196, row * 12 + 51)


def read_grid(screen, colours):
    return ["".join("X" if cell_centre(screen, c, r) in colours else "."
                    for c in range(LEFT_COLUMN, RIGHT_COLUMN + 1)) for r in range(1, 21)]


def grid(window_path, play_path):
    screen = window_screen(window_path)
    _, _, expected = picture.read_png(play_path)
    wrong = frame_differs(screen, expected)
    if wrong:
        print("no play screen: %d frame pixels differ" % wrong)
        return 1
    colours = {palette(play_path)[i] for i in PIECE_INDICES}
    print("\n".join(read_grid(screen, colours)))
    return 0


def over(window_path, over_path):
    screen = window_screen(window_path)
    _, _, expected = picture.read_png(over_path)
    colours = palette(over_path)
    well_xs, _ = cell_box(LEFT_COLUMN, 1)
    well_right, _ = cell_box(RIGHT_COLUMN, 1)
    caption = [(x, y) for y in range(57, 285) for x in range(well_xs.start, well_right.stop)
               if expected(x, y) == colours[CAPTION_INDEX]]
    missing = sum(1 for x, y in caption if screen(x, y) != colours[CAPTION_INDEX])
    wrong_frame = frame_differs(screen, expected)
    if missing or wrong_frame or not caption:
        print("no game-over display: %d of %d caption pixels missing, %d frame pixels differ"
              % (missing, len(caption), wrong_frame))
        return 1
    rows, not_grey = [], 0
    for r in range(1, 21):
        line = ""
        for c in range(LEFT_COLUMN, RIGHT_COLUMN + 1):
            seen = cell_centre(screen, c, r)
            if seen == colours[PIECE_INDICES[-1]]:
                line += "X"
            elif seen == colours[GAP_INDEX]:
                line += "."
            elif seen == colours[CAPTION_INDEX]:
                line += "?"
            else:
                line += "!"
                not_grey += 1
        rows.append(line)
    print("\n".join(rows))
    if not_grey:
        print("%d cells are neither grey nor caption" % not_grey)
        return 1
    return 0


def separate(window_path, play_path):
    """Solid pieces run their fill across the joins inside a piece."""
    screen = window_screen(window_path)
    colours = palette(play_path)
    occupied = {(c, r) for r, line in enumerate(read_grid(screen, {colours[i] for i in PIECE_INDICES}), 1)
                for c, mark in enumerate(line, LEFT_COLUMN) if mark == "X"}
    joins = separated = 0
    for column, row in sorted(occupied):
        x, y = column * 18 + 187, row * 12 + 45
        if (column + 1, row) in occupied:
            joins += 1
            # right bevel, then the next block's left bevel
            separated += (screen(x + 17, y + 6), screen(x + 18, y + 6)) == (colours[11], colours[10])
        if (column, row + 1) in occupied:
            joins += 1
            # bottom bevel, then the next block's top bevel
            separated += (screen(x + 9, y + 11), screen(x + 9, y + 12)) == (colours[15], colours[9])
    print("%d of %d joins between blocks have bevels" % (separated, joins))
    return 0 if joins and separated == joins else 1


def highlighted(window_path, table_path):
    """Rank 1 is drawn in colour 10 instead of its rank colour 7."""
    screen = window_screen(window_path)
    width, height, expected = picture.read_png(table_path)
    colours = palette(table_path)
    wrong = recoloured = 0
    for y in range(height):
        for x in range(width):
            want = expected(x, y)
            if 88 <= y <= 112 and want == colours[7]:
                want = colours[10]
                recoloured += 1
            if screen(x, y) != want:
                wrong += 1
    print("%d of %d pixels differ (%d recoloured for the highlight)"
          % (wrong, width * height, recoloured))
    return 1 if wrong or not recoloured else 0


def game_over(runner, directory, level, out_path):
    keys = [line.rstrip("\r\n") for line in open(os.path.join(directory, "HIGH.MLV"), newline="")]
    drop = keys[4]
    drop = "Space" if drop == " " else '"%s"' % drop
    session = subprocess.Popen([runner, "--serve", "--dir", directory], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, text=True)

    def ask(command):
        session.stdin.write(command + "\n")
        session.stdin.flush()
        return json.loads(session.stdout.readline())

    # The Level and Height screen opens on level 5.
    # The Level and Height screen opens on level 5 and drops keys typed
    # while it redraws: one key at a time.
    steps = int(level) - 5
    keys = ["Esc", "Enter"] + ["Right"] * steps + ["Left"] * -steps + ["Enter"]
    ask("run 300")
    for key in keys:
        ask("keys " + key)
        ask("run 300")
    ask("run 1000")
    for _ in range(200):
        if ask("state")["screen"] == "gameover":
            break
        ask("keys " + drop)
        ask("run 500")
    else:
        sys.exit("the runner's game did not end")
    ask("shot " + out_path)
    ask("quit")
    session.wait()
    return 0


def main():
    command, args = sys.argv[1], sys.argv[2:]
    handlers = {"grid": grid, "over": over, "separate": separate, "highlighted": highlighted,
                "game-over": game_over}
    sys.exit(handlers[command](*args))


if __name__ == "__main__":
    main()
