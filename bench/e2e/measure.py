#!/usr/bin/env python3
"""Speed and resource figures of the real game under a private Xvfb.

usage: measure.py BUILD_DIR [idle|play|startup|latency|memory|all]
       measure.py BUILD_DIR startup OTHER_BUILD_DIR

  idle     CPU time while the game waits at the title, at the menu (20 s
           each, /proc/<pid>/stat) and during play at the default level
  play     CPU time during play at level 5 with a move every 300 ms (20 s,
           three runs)
  startup  exec to the first presented frame showing the title, in a new
           directory (HIGH.MLV created) and in one that holds HIGH.MLV;
           with a second build, the two builds' starts alternate, so that
           the machine's load falls on both alike
  latency  key event to the present of the frame showing its effect (menu
           moves), from the instrumented build's timestamps
  memory   peak resident memory (VmHWM) after title, menu, About, High
           Scores and a few seconds of play

With MEASURE_AS=USER in the environment (root only), the starts run as that
user with a home folder of their own, kept for the whole measurement, as a
player's: the X library keeps a compiled Compose table only for users other
than root, so root's starts never show what that cache saves.

The instrumented build (molvex-instrumented, CMake option MOLVEX_INSTRUMENT)
prints "trace key|present <monotonic us> ..." on standard error. Key times
are taken when the game takes the event from SDL's queue. Nothing here
asserts a target; the figures are printed as median, min and max.
"""
import os
import pwd
import random
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class XServer:
    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = os.read(read_end, 32).decode().strip()
        os.close(read_end)
        if not number:
            sys.exit("Xvfb did not start")
        self.display = ":" + number

    def close(self):
        self.process.terminate()
        self.process.wait()


class Player:
    """The user the games run as (MEASURE_AS), with a home folder of their
    own for the whole measurement; by default, whoever runs this script."""

    def __init__(self):
        self.name = os.environ.get("MEASURE_AS", "")
        self.home = None
        if not self.name:
            return
        if os.geteuid() != 0:
            sys.exit("MEASURE_AS needs root")
        entry = pwd.getpwnam(self.name)
        self.uid, self.gid = entry.pw_uid, entry.pw_gid
        self.home = tempfile.TemporaryDirectory()
        os.chown(self.home.name, self.uid, self.gid)

    def command(self, binary):
        if self.home is None:
            return [binary]
        return ["setpriv", "--reuid=%d" % self.uid, "--regid=%d" % self.gid, "--clear-groups",
                binary]

    def hand_over(self, path):
        if self.home is not None:
            os.chown(path, self.uid, self.gid)

    def env(self, env):
        if self.home is not None:
            env["HOME"] = self.home.name
            for name in ("XDG_CACHE_HOME", "XCOMPOSECACHE"):
                env.pop(name, None)
        return env

    def close(self):
        if self.home is not None:
            self.home.cleanup()


PLAYER = None


class Game:
    """The game in a scratch directory; its trace lines collected if any."""

    def __init__(self, binary, display, settings=None):
        player = PLAYER if PLAYER is not None else Player()
        self.dir = tempfile.TemporaryDirectory()
        player.hand_over(self.dir.name)
        if settings is not None:
            with open(os.path.join(self.dir.name, "HIGH.MLV"), "wb") as out:
                out.write(settings)
            player.hand_over(os.path.join(self.dir.name, "HIGH.MLV"))
        env = player.env(dict(os.environ, DISPLAY=display))
        for name in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"):
            env.pop(name, None)
        self.env = env
        self.started_ns = time.monotonic_ns()
        self.process = subprocess.Popen(player.command(binary), cwd=self.dir.name, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.traces = []
        self.lock = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stderr:
            fields = line.decode(errors="replace").split()
            if len(fields) >= 4 and fields[0] == "trace":
                with self.lock:
                    self.traces.append((fields[1], int(fields[2]) * 1000, int(fields[3])))
                    self.lock.notify_all()

    def wait_trace(self, predicate, timeout=10):
        deadline = time.monotonic() + timeout
        with self.lock:
            while True:
                for trace in self.traces:
                    if predicate(trace):
                        return trace
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.lock.wait(left)

    def window(self):
        for _ in range(100):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(self.process.pid), "--name", "MolVeX"],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.1)
        sys.exit("the game shows no window")

    def press(self, *keys, gap=0.3):
        window = self.window()
        subprocess.run(["xdotool", "windowfocus", window], env=self.env, check=False)
        for key in keys:
            subprocess.run(["xdotool", "key", key], env=self.env, check=True)
            time.sleep(gap)

    def cpu_seconds(self):
        fields = open("/proc/%d/stat" % self.process.pid).read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS

    def status_kb(self, key):
        for line in open("/proc/%d/status" % self.process.pid):
            if line.startswith(key + ":"):
                return int(line.split()[1])
        return 0

    def end(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.dir.cleanup()


def summary(values, unit):
    values = sorted(values)
    p99 = values[min(len(values) - 1, int(round(0.99 * (len(values) - 1))))]
    return "median %.2f %s, min %.2f, max %.2f, p99 %.2f (n=%d)" % (
        statistics.median(values), unit, values[0], values[-1], p99, len(values))


def wait_for_title(game):
    # The title is up once the game sits waiting for its key; give it a moment.
    game.window()
    time.sleep(1.0)


def cpu_share(game, seconds):
    before, start = game.cpu_seconds(), time.monotonic()
    time.sleep(seconds)
    return 100 * (game.cpu_seconds() - before) / (time.monotonic() - start)


def measure_idle(build, display, runs=3, seconds=20):
    title, menu, play = [], [], []
    for _ in range(runs):
        game = Game(os.path.join(build, "molvex"), display)
        wait_for_title(game)
        title.append(cpu_share(game, seconds))
        game.press("Escape")
        time.sleep(1)
        menu.append(cpu_share(game, seconds))
        # Start Game, the Level and Height screen's defaults, then play.
        game.press("Return", "Return", gap=0.5)
        time.sleep(1)
        play.append(cpu_share(game, seconds))
        game.end()
    print("idle CPU at the title: " + summary(title, "% of a core"))
    print("idle CPU at the menu:  " + summary(menu, "% of a core"))
    print("CPU during play (piece falling): " + summary(play, "% of a core"))


def measure_play(build, display, runs=3, seconds=20):
    shares = []
    for _ in range(runs):
        game = Game(os.path.join(build, "molvex"), display)
        wait_for_title(game)
        game.press("Escape")
        time.sleep(1)
        # Start Game at the default level, 5, then a move every 300 ms.
        game.press("Return", "Return", gap=0.5)
        stop = threading.Event()

        def move():
            keys = ["Left", "Right"]
            while not stop.is_set():
                subprocess.run(["xdotool", "key", keys[0]], env=game.env, check=False)
                keys.reverse()
                stop.wait(0.3)

        mover = threading.Thread(target=move, daemon=True)
        mover.start()
        time.sleep(1)
        shares.append(cpu_share(game, seconds))
        stop.set()
        mover.join()
        game.end()
    print("CPU during play at level 5, a move every 300 ms: " + summary(shares, "% of a core"))


def measure_startup(builds, display, runs=20):
    """In a new directory, where the game first creates HIGH.MLV (flushed to
    disk before the window opens), and in one that holds it already, as on
    every start after the first; the two alternate, and so do the builds."""
    binaries = [os.path.join(build, "bench", "e2e", "molvex-instrumented") for build in builds]
    times = {(binary, kind): [] for binary in binaries for kind in ("new", "kept")}
    settings = None
    for run in range(2 * runs):
        kind = "new" if run % 2 == 0 else "kept"
        # Each build goes first as often as the other.
        order = binaries if run // 2 % 2 == 0 else binaries[::-1]
        for binary in order:
            game = Game(binary, display, settings if kind == "kept" else None)
            trace = game.wait_trace(lambda t: t[0] == "present" and t[2] > 0)
            if trace is None:
                sys.exit("no title frame was presented; traces: %s, exit status %s"
                         % (game.traces, game.process.poll()))
            times[(binary, kind)].append((trace[1] - game.started_ns) / 1e6)
            if settings is None:
                with open(os.path.join(game.dir.name, "HIGH.MLV"), "rb") as created:
                    settings = created.read()
            game.end()
    for build, binary in zip(builds, binaries):
        label = " (%s)" % build if len(builds) > 1 else ""
        print("exec to the first presented title frame, HIGH.MLV created%s: %s" %
              (label, summary(times[(binary, "new")], "ms")))
        print("exec to the first presented title frame, HIGH.MLV there%s:   %s" %
              (label, summary(times[(binary, "kept")], "ms")))
    print("load average: %.1f %.1f %.1f" % os.getloadavg())


def measure_latency(build, display, presses=200):
    game = Game(os.path.join(build, "bench", "e2e", "molvex-instrumented"), display)
    wait_for_title(game)
    game.press("Escape")
    time.sleep(1)
    window = game.window()
    subprocess.run(["xdotool", "windowfocus", window], env=game.env, check=False)
    # Down five times and up five times: every key moves the highlight.
    for i in range(presses):
        key = "Down" if (i // 5) % 2 == 0 else "Up"
        subprocess.run(["xdotool", "key", key], env=game.env, check=True)
        time.sleep(random.uniform(0.08, 0.12))
    time.sleep(0.5)
    with game.lock:
        traces = list(game.traces)
    game.end()
    keys = [t[1] for t in traces if t[0] == "key" and t[2] in (72, 80)]
    presents = [t[1] for t in traces if t[0] == "present"]
    latencies = []
    for key in keys:
        after = [p for p in presents if p >= key]
        if after:
            latencies.append((after[0] - key) / 1e6)
    if len(latencies) != presses:
        print("note: %d key events seen, %d paired with a present" % (len(keys), len(latencies)))
    print("key event to present of its frame: " + summary(latencies, "ms"))


def measure_memory(build, display, runs=3):
    peaks = []
    for _ in range(runs):
        game = Game(os.path.join(build, "molvex"), display)
        wait_for_title(game)
        game.press("Escape")
        game.press("Down", "Down", "Down", "Down", "Return", "Escape")   # About
        game.press("Down", "Down", "Down", "Return", "Escape")           # High Scores
        game.press("Return", "Return", gap=0.5)                           # a game
        game.press("Left", "Left", "Right", "x", "k", "space", gap=0.4)
        time.sleep(2)
        peaks.append(game.status_kb("VmHWM") / 1024)
        game.end()
    print("peak resident memory (VmHWM): " + summary(peaks, "MB"))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    what = sys.argv[2] if len(sys.argv) > 2 else "all"
    others = [os.path.abspath(other) for other in sys.argv[3:]]
    if others and what != "startup":
        sys.exit("only startup compares builds")
    global PLAYER
    PLAYER = Player()
    if PLAYER.home is not None:
        print("as %s, with a home folder kept across the starts" % PLAYER.name)
    server = XServer()
    try:
        if what in ("idle", "all"):
            measure_idle(build, server.display)
        if what in ("play", "all"):
            measure_play(build, server.display)
        if what in ("startup", "all"):
            measure_startup([build] + others, server.display)
        if what in ("latency", "all"):
            measure_latency(build, server.display)
        if what in ("memory", "all"):
            measure_memory(build, server.display)
    finally:
        server.close()
        PLAYER.close()


if __name__ == "__main__":
    main()
