#!/usr/bin/env python3
"""Compares a screenshot of the game's window with a headless screenshot.

The window shows the 640x350 screen scaled to the largest centred 4:3
rectangle in two steps: by the largest whole factor that fits, nearest
neighbour, then linearly to the final size. Each screen pixel is sampled at
its centre in the window and must have the colour the two steps give there
from the headless picture (which is its own colour wherever the picture is
at least twice the screen); the bars beside the picture must be black.

usage: picture.py WINDOW.png HEADLESS.png   (exit 0 when they match)
       picture.py --same WINDOW1.png WINDOW2.png   (exit 0 when identical)
"""
import sys

from PIL import Image

WIDTH, HEIGHT = 640, 350


def read_png(path):
    """Returns (width, height, pixel) where pixel(x, y) gives (r, g, b)."""
    with Image.open(path) as image:
        rgb = image.convert("RGB")
    pixels = rgb.load()
    return rgb.width, rgb.height, lambda x, y: pixels[x, y]


def letterbox(width, height):
    if width * 3 > height * 4:
        w, h = height * 4 // 3, height
    else:
        w, h = width, width * 3 // 4
    return (width - w) // 2, (height - h) // 2, w, h


def taps(picture, page):
    """For each window pixel along a side: (first, second, weight/256)."""
    factor = picture // page if picture >= page else 1
    between, unit = page * factor, 2 * picture
    result = []
    for w in range(picture):
        at = (2 * w + 1) * between - picture
        pixel = max(at, 0) // unit
        following = pixel + 1 if pixel + 1 < between else pixel
        first, second = pixel // factor, following // factor
        weight = 0 if at < 0 or first == second else (at % unit) * 256 // unit
        result.append((first, second if weight else first, weight))
    return result


def scaled(screen, across, down):
    """The colour the two steps give at a window pixel with these taps."""
    (x0, x1, wx), (y0, y1, wy) = across, down
    a, b, c, d = screen(x0, y0), screen(x1, y0), screen(x0, y1), screen(x1, y1)
    return tuple(((a[i] * (256 - wx) + b[i] * wx) * (256 - wy) +
                  (c[i] * (256 - wx) + d[i] * wx) * wy + 32768) >> 16 for i in range(3))


def same(first_path, second_path):
    width, height, first = read_png(first_path)
    other_w, other_h, second = read_png(second_path)
    if (other_w, other_h) != (width, height):
        print("sizes differ: %dx%d and %dx%d" % (width, height, other_w, other_h))
        return 1
    wrong = sum(1 for y in range(0, height) for x in range(0, width) if first(x, y) != second(x, y))
    print("%d of %d window pixels differ" % (wrong, width * height))
    return 1 if wrong else 0


def main():
    if sys.argv[1] == "--same":
        sys.exit(same(sys.argv[2], sys.argv[3]))
    window_w, window_h, window = read_png(sys.argv[1])
    screen_w, screen_h, screen = read_png(sys.argv[2])
    if (screen_w, screen_h) != (WIDTH, HEIGHT):
        sys.exit("the headless picture is %dx%d" % (screen_w, screen_h))
    left, top, w, h = letterbox(window_w, window_h)
    columns, rows = taps(w, WIDTH), taps(h, HEIGHT)
    wrong, first = 0, None
    for y in range(HEIGHT):
        wy = (2 * y + 1) * h // (2 * HEIGHT)
        for x in range(WIDTH):
            wx = (2 * x + 1) * w // (2 * WIDTH)
            seen = window(left + wx, top + wy)
            expected = scaled(screen, columns[wx], rows[wy])
            if seen != expected:
                wrong += 1
                first = first or (x, y, seen, expected)
    bars = [(x, y) for y in range(0, window_h, 7) for x in range(0, window_w, 7)
            if not (left <= x < left + w and top <= y < top + h)]
    lit_bars = sum(1 for x, y in bars if window(x, y) != (0, 0, 0))
    if wrong or lit_bars:
        detail = ""
        if first:
            detail = "(first at %d,%d: window %s, headless %s)" % first
        print("%d of %d pixels differ, %d bar samples not black %s"
              % (wrong, WIDTH * HEIGHT, lit_bars, detail))
        sys.exit(1)
    print("all %d pixels match in a %dx%d window (picture %dx%d at %d,%d)"
          % (WIDTH * HEIGHT, window_w, window_h, w, h, left, top))


if __name__ == "__main__":
    main()
