#!/usr/bin/env python3
"""Checks a raw recording of the SDL backend's audio against its tone trace.

usage: analyse_tones.py RECORDING.raw TRACE [--silent]

RECORDING is SDL's disk audio output (signed 16-bit mono, 48 kHz); TRACE the
instrumented build's standard error, whose "trace tone <us> <hz>" lines are
the tone changes the backend handed to its renderer, stamped with the clock.

A sound is a run of changes from a tone after silence to its stop (a stop
and restart less than 100 us apart do not end it); in the recording it is
a run of non-zero samples. For every sound the samples it must be are built
from its stamps alone: each tone starts at its time from the sound's first
change, to the nearest sample, and the square wave keeps its phase across
changes and starts a period after silence. The recording is compared with
that: the sound's length, every sign change (a tone that starts early or
late, or lasts too long or too short, moves the sign changes after it), and
the samples themselves. Silences are compared with their stamps too: that
is where the device's drift from the clock goes.

With --silent the recording must hold nothing but silence.
"""
import array
import statistics
import sys

RATE = 48000
# A stop and a restart closer than this change the pitch within one sound.
RESTART_US = 100


def read_samples(path):
    samples = array.array("h")
    with open(path, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def segments(samples):
    found, start = [], None
    for i, s in enumerate(samples):
        if s and start is None:
            start = i
        elif not s and start is not None:
            found.append((start, i))
            start = None
    if start is not None:
        found.append((start, len(samples)))
    return found


def read_trace(path):
    changes = []
    with open(path, errors="replace") as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 4 and fields[0] == "trace" and fields[1] == "tone":
                changes.append((int(fields[2]), int(fields[3])))
    return changes


def sounds_of(changes):
    """[(changes of the sound [(us, hz)], end us)], zero-time stops dropped."""
    sounds, current, stop = [], None, None
    for us, hz in changes:
        if hz:
            if current is None:
                current = [(us, hz)]
            elif stop is not None and us - stop < RESTART_US:
                # The restart takes the stop's place: no time passes between.
                current.append((stop, hz))
                stop = None
            elif stop is not None:
                sounds.append((current, stop))
                current, stop = [(us, hz)], None
            else:
                current.append((us, hz))
        elif current is not None and stop is None:
            stop = us
    if current is not None and stop is not None:
        sounds.append((current, stop))
    return sounds


def offset(us):
    return int((us * RATE + 500000) // 1000000)


def expected(sound, amplitude):
    changes, end = sound
    t0 = changes[0][0]
    bounds = [offset(us - t0) for us, _ in changes] + [offset(end - t0)]
    out, phase = [], 0.0
    for (_, hz), a, b in zip(changes, bounds, bounds[1:]):
        step = hz / RATE
        for _ in range(a, b):
            out.append(amplitude if phase < 0.5 else -amplitude)
            phase += step
            if phase >= 1.0:
                phase -= int(phase)
    return out


def edges(wave):
    return [i for i in range(1, len(wave)) if (wave[i] > 0) != (wave[i - 1] > 0)]


def name_of(sound):
    changes, _ = sound
    first = changes[0][1]
    return {1800: "lock sound", 99: "knock-out buzz", 101: "row sweep", 704: "level-up tune",
            100: "wipe tick", 1000: "held 1000 Hz"}.get(first, "%d Hz first" % first)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        sys.exit(__doc__)
    samples = read_samples(args[0])
    found = segments(samples)
    if "--silent" in sys.argv:
        print("%.1f s recorded, %d non-zero samples in %d runs"
              % (len(samples) / RATE, sum(b - a for a, b in found), len(found)))
        return 0 if not found else 1
    amplitude = max(abs(s) for s in samples) if found else 0
    levels = set(samples)
    print("samples: %.1f s; levels %s (a square wave: 0 and +-%d only)"
          % (len(samples) / RATE, sorted(levels) if len(levels) < 6 else "%d levels" % len(levels),
             amplitude))
    sounds = sounds_of(read_trace(args[1]))
    if len(sounds) != len(found):
        print("MISMATCH: %d sounds traced, %d in the recording" % (len(sounds), len(found)))
    rows = {}
    worst = 0.0
    for sound, (a, b) in zip(sounds, found):
        want = expected(sound, amplitude)
        got = samples[a:b]
        length_error = (len(got) - len(want)) / RATE * 1000
        e_want, e_got = edges(want), edges(got)
        if len(e_want) == len(e_got):
            shift = max([abs(x - y) for x, y in zip(e_want, e_got)], default=0) / RATE * 1000
        else:
            shift = float("inf")
        differing = sum(1 for x, y in zip(got, want) if x != y) + abs(len(got) - len(want))
        stamped = (sound[1] - sound[0][0][0]) / 1000
        row = rows.setdefault(name_of(sound), [])
        row.append((stamped, length_error, shift, differing, len(sound[0])))
        worst = max(worst, abs(length_error), shift)
    print("%-15s %5s %6s %17s %18s %18s %10s" % ("sound", "count", "tones", "stamped ms (med)",
                                                  "length error ms", "max edge shift ms",
                                                  "bad samples"))
    for name, row in rows.items():
        print("%-15s %5d %6d %8.3f .. %6.3f %18.3f %18.3f %10d" % (
            name, len(row), max(r[4] for r in row), min(r[0] for r in row), max(r[0] for r in row),
            max(abs(r[1]) for r in row), max(r[2] for r in row), sum(r[3] for r in row)))
    gaps = []
    for (s1, (_, b1)), (s2, (a2, _)) in zip(zip(sounds, found), list(zip(sounds, found))[1:]):
        gaps.append(((a2 - b1) / RATE * 1000, (s2[0][0][0] - s1[1]) / 1000))
    if gaps:
        diffs = [g - s for g, s in gaps]
        print("silences: %d; recorded minus stamped: median %+.3f ms, min %+.3f, max %+.3f;"
              " shortest recorded %.3f ms" % (len(gaps), statistics.median(diffs), min(diffs),
                                             max(diffs), min(g for g, _ in gaps)))
    print("worst length error or edge shift inside a sound: %.3f ms" % worst)
    return 0


if __name__ == "__main__":
    sys.exit(main())
