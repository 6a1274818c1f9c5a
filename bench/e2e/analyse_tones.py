#!/usr/bin/env python3
"""Measures the tones in a raw recording of tone_probe (signed 16-bit mono).

A sound segment is a run of non-zero samples. A segment may hold several
tones played back to back; the square wave keeps its phase across a change
of pitch, so each change is found from the first edge (sign change) that no
longer fits the old pitch and solved exactly from the phase the wave must
have reached at that edge. The tones expected, in order, are those
tone_probe plays.
"""
import statistics
import struct
import sys

RATE = 48000

LOCK = [(1800, 1), (1000, 1), (300, 2), (600, 2)]
TUNE = [(hz, 18) for k in range(1, 21) for hz in (700 + 4 * k, 100 + 10 * k)]
PLAN = [("lock tone alone", [t]) for t in LOCK] + [
    ("lock sound", LOCK), ("level-up tune", TUNE), ("held tone", [(1000, 500)])] + [
    ("lock after flip", LOCK)] * 20


def read_samples(path):
    data = open(path, "rb").read()
    return struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])


def segments(samples):
    found, start = [], None
    for i, s in enumerate(samples):
        if s != 0 and start is None:
            start = i
        elif s == 0 and start is not None:
            found.append((start, i))
            start = None
    if start is not None:
        found.append((start, len(samples)))
    return found


def edges(samples, start, end):
    # The crossing lies between the two samples of different sign.
    return [i - 0.5 for i in range(start + 1, end) if (samples[i] > 0) != (samples[i - 1] > 0)]


def split(samples, start, end, tones):
    """Start and end (in samples) of each tone in one segment."""
    bounds, begin, phase, j = [], float(start), 0.0, 0
    for k, t in enumerate(edges(samples, start, end), start=1):
        while j + 1 < len(tones):
            f, g = tones[j][0], tones[j + 1][0]
            predicted = begin + (k / 2 - phase) * RATE / f
            if abs(t - predicted) <= 1.0:
                break
            # Between begin and t the phase went from phase to k/2, at f up to
            # the change and at g after it.
            change = (RATE * (k / 2 - phase) + begin * f - t * g) / (f - g)
            bounds.append((begin, change))
            phase += (change - begin) * f / RATE
            begin, j = change, j + 1
        else:
            continue
    bounds.append((begin, float(end)))
    return bounds


def main():
    samples = read_samples(sys.argv[1])
    found = segments(samples)
    rows, gaps, index = [], [], 0
    previous_end = None
    for name, tones in PLAN:
        parts = []
        while len(parts) < len(tones):
            if index >= len(found):
                sys.exit("analyse_tones: the recording ends before %s" % name)
            start, end = found[index]
            if previous_end is not None and not parts:
                gaps.append((start - previous_end) * 1000 / RATE)
            index += 1
            remaining = tones[len(parts):]
            pieces = split(samples, start, end, remaining)
            parts.extend(pieces[: len(remaining)])
            previous_end = end
        for (hz, ms), (a, b) in zip(tones, parts):
            rows.append((name, hz, ms, (b - a) * 1000 / RATE))
    print("%-16s %6s %9s %11s %8s" % ("sound", "Hz", "asked ms", "measured ms", "error ms"))
    for name, hz, ms, measured in rows:
        if name not in ("level-up tune", "lock after flip"):
            print("%-16s %6d %9d %11.3f %+8.3f" % (name, hz, ms, measured, measured - ms))
    flipped = [(hz, ms, m) for name, hz, ms, m in rows if name == "lock after flip"]
    for hz, ms in LOCK:
        got = [m for h, _, m in flipped if h == hz]
        print("lock after flip %5d Hz %d ms, 20 times: median %.3f ms, min %.3f, max %.3f"
              % (hz, ms, statistics.median(got), min(got), max(got)))
    tune = [m for name, _, _, m in rows if name == "level-up tune"]
    print("level-up tune: %d tones of 18 ms: median %.3f ms, min %.3f, max %.3f; all %.2f ms (720 asked)"
          % (len(tune), statistics.median(tune), min(tune), max(tune), sum(tune)))
    print("silences between sounds (30 ms asked, 11 ms between the lock sounds after flips):",
          " ".join("%.3f" % g for g in gaps))
    held = [r for r in rows if r[0] == "held tone"][0]
    start, end = found[index - 21]
    count = len(edges(samples, start, end))
    print("held 1000 Hz tone: %d sign changes in %.3f ms = %.2f Hz" % (count, held[3], (count + 1) / 2 / (held[3] / 1000)))
    if index != len(found):
        print("extra sound segments:", len(found) - index)


if __name__ == "__main__":
    main()
