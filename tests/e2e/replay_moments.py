#!/usr/bin/env python3
"""Compares a game played in the window with its playback, from the traces
the instrumented game writes on standard error: every tone change, and a
hash of the picture the window was given at each present.

Both runs are put on the replay's clock by the game's read of the time of
day, which the playback answers at the start of the recorded hundredth (the
game's read came its milliseconds into it); the time a run stood paused (the
window lost the focus) is not on that clock.

- Tones: the same changes (a stop in silence left out) in the same order,
  half of them within 10 ms of the game's time and every one within 250 ms.
  A sound that follows a read of the clock comes within a millisecond or
  two; one that follows a key comes up to a hundredth early (a key's time is
  kept to the hundredth), and one after a drop as early or late as the
  game's fifty short sleeps in between ran long or short on a busy machine
  (up to 73 ms seen, at a load of 96 on 15 cores).
- Pictures: each run shows the other's pictures in the same order. A picture
  shown for less than HOLD ms may be missing from the other run (a refresh
  may or may not fall inside a short wait), and so may any picture where the
  other run was more than HOLD ms behind (a run catching up draws pictures
  no refresh shows). The first picture of each run (the menu in the game, the
  empty page in the playback) is not in the replay.

usage: replay_moments.py GAME.trace PLAYBACK.trace END_MS
END_MS: the replay's length (the runner's time_ms); what the game did after
it (the name for the top ten) is not in the replay.
"""
import difflib
import statistics
import sys

HOLD_MS = 40.0


def read_trace(path):
    """[(kind, us, value)] of the trace lines."""
    lines = []
    with open(path, errors="replace") as trace:
        for line in trace:
            fields = line.split()
            if len(fields) >= 4 and fields[0] == "trace":
                lines.append((fields[1], int(fields[2]), int(fields[3])))
    return lines


def without_pauses(lines):
    """The lines with the time the run stood paused taken out of their
    times, as the game's clock leaves it out."""
    paused_us, paused_at, kept = 0, None, []
    for kind, us, value in lines:
        if kind == "pause":
            if value and paused_at is None:
                paused_at = us
            elif not value and paused_at is not None:
                paused_us += us - paused_at
                paused_at = None
            continue
        at = us if paused_at is None else paused_at
        kept.append((kind, at - paused_us, value))
    return kept


def times_of_day(lines):
    return [(us, ms) for kind, us, ms in lines if kind == "time-of-day"]


def on_replay_clock(lines, anchor_us, end_ms):
    """tones [(ms, hz)] and pictures [(ms, hash)], a picture only when it
    changed, on the replay's clock up to end_ms."""
    tones, pictures = [], []
    for kind, us, value in lines:
        ms = (us - anchor_us) / 1000.0
        if ms < 0 or ms > end_ms:
            continue
        if kind == "tone":
            # Whether the backend is told of a stop in silence depends on
            # how far its sound has played.
            if value == 0 and (not tones or tones[-1][1] == 0):
                continue
            tones.append((ms, value))
        elif kind == "picture" and (not pictures or pictures[-1][1] != value):
            pictures.append((ms, value))
    return tones, pictures


def compare_tones(game, playback):
    if [hz for _, hz in game] != [hz for _, hz in playback]:
        return ["the tones differ: game %s, playback %s" %
                ([hz for _, hz in game], [hz for _, hz in playback])], ""
    if len(game) < 10:
        return ["only %d tones to compare" % len(game)], ""
    apart = [p - g for (g, _), (p, _) in zip(game, playback)]
    median = statistics.median(abs(ms) for ms in apart)
    problems = []
    if median > 10:
        problems.append("the tones are %.1f ms from the game's in the median" % median)
    for ms, (at, hz) in zip(apart, game):
        if abs(ms) > 250:
            problems.append("the %d Hz tone at %.0f ms came %.1f ms %s in the playback" %
                            (hz, at, abs(ms), "late" if ms > 0 else "early"))
    return problems, "%d tones in order, %.1f ms apart in the median, %.1f at most" % (
        len(game), median, max(abs(ms) for ms in apart))


def held(pictures, i, end_ms):
    until = pictures[i + 1][0] if i + 1 < len(pictures) else end_ms
    return until - pictures[i][0]


def compare_pictures(game, playback, end_ms):
    matcher = difflib.SequenceMatcher(a=[h for _, h in game], b=[h for _, h in playback],
                                      autojunk=False)
    # How far behind the game the playback was at each picture both showed.
    lags = []
    for block in matcher.get_matching_blocks():
        for k in range(block.size):
            lags.append((block.a + k, block.b + k,
                         playback[block.b + k][0] - game[block.a + k][0]))
    if len(lags) < 20:
        return ["only %d pictures alike" % len(lags)], ""

    def lag_near(index, side):
        """The lags of the alike pictures on either side of this one."""
        before = [lag for a, b, lag in lags if (a, b)[side] < index]
        after = [lag for a, b, lag in lags if (a, b)[side] > index]
        return before[-1:] + after[:1]

    problems = []
    for side, (name, pictures) in enumerate((("game", game), ("playback", playback))):
        alike = {(a, b)[side] for a, b, _ in lags}
        for i in range(1, len(pictures)):
            if i in alike or held(pictures, i, end_ms) < HOLD_MS:
                continue
            # The other run fell behind: the playback late (a positive lag)
            # for a picture of the game, the game late for one of the playback.
            behind = [lag if side == 0 else -lag for lag in lag_near(i, side)]
            if any(ms > HOLD_MS for ms in behind):
                continue
            problems.append("the %s's picture at %.0f ms (shown %.0f ms) is not in the other run" %
                            (name, pictures[i][0], held(pictures, i, end_ms)))
    return problems, "%d of %d pictures alike in order" % (len(lags), len(game))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    end_ms = float(sys.argv[3])
    game_lines = without_pauses(read_trace(sys.argv[1]))
    playback_lines = without_pauses(read_trace(sys.argv[2]))
    playback_reads = times_of_day(playback_lines)
    if not playback_reads:
        sys.exit("the playback read no time of day")
    playback_us, seed = playback_reads[0]
    game_us = [us for us, ms in times_of_day(game_lines) if ms == seed]
    if not game_us:
        sys.exit("the game did not read the playback's time of day, %d ms" % seed)
    game_tones, game_pictures = on_replay_clock(game_lines, game_us[-1] - (seed % 10) * 1000,
                                                end_ms)
    playback_tones, playback_pictures = on_replay_clock(playback_lines, playback_us, end_ms)
    tone_problems, tones = compare_tones(game_tones, playback_tones)
    picture_problems, pictures = compare_pictures(game_pictures, playback_pictures, end_ms)
    problems = tone_problems + picture_problems
    for problem in problems[:20]:
        print(problem)
    if problems:
        sys.exit(1)
    print("%s; %s" % (tones, pictures))


main()
