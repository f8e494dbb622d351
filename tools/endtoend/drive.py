#!/usr/bin/env python3
"""Drives the real program on a virtual screen and reads the CPU its threads
spent (/proc/<pid>/task/*/schedstat): start-up from exec to the main window
mapped with its tree filled (and to the window drawn, the program idle), and
the editing commands Rename, Delete and Change Dive Time, each side of a pair
of logbooks in turn. Run by tools/endtoend/measure.sh under a window
manager; every wait is on a condition, bounded.

    drive.py startup <rounds> <folder>...
    drive.py commands <rounds> <small folder> <large folder>

Each folder is a data home (XDG_DATA_HOME) whose data folder holds a logbook;
the program is $VUMO_BIN_DIR/vumo. Prints one line per measurement and the
medians."""

import glob
import os
import statistics
import subprocess
import sys
import time

TITLE = r'^V\.U\.M\.O\. [0-9]'
POLL = 0.01       # seconds between two looks at a condition
IDLE_POLLS = 15   # the program is idle when its CPU stays put this many looks
LIMIT = 120.0     # seconds any condition may take
MAIN_WIDTH = 700  # pixels: the main window is wider, the splash narrower
PLACE_APART = 820  # pixels right and down of the first window, the second one's place


def cpu_ns(pid):
    total = 0
    for f in glob.glob(f'/proc/{pid}/task/*/schedstat'):
        try:
            with open(f) as s:
                total += int(s.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended meanwhile
    return total


def xdotool(*args, check=True):
    r = subprocess.run(['xdotool', *args], capture_output=True, text=True)
    if check and r.returncode != 0:
        raise RuntimeError(f'xdotool {args}: {r.stderr.strip()}')
    return r.stdout.split()


def wait_for(what, condition):
    end = time.monotonic() + LIMIT
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(POLL)
    raise RuntimeError(f'timed out waiting for {what}')


def width(window):
    for line in xdotool('getwindowgeometry', '--shell', window, check=False):
        if line.startswith('WIDTH='):
            return int(line[6:])
    return 0


def main_window(proc):
    """The main window once it is mapped: the splash, smaller, may carry the
    same title for a moment before it goes."""
    def found():
        if proc.poll() is not None:
            raise RuntimeError(f'the program ended with status {proc.returncode} before its main window showed; '
                               f'its output is in {proc.log}')
        for w in xdotool('search', '--all', '--onlyvisible', '--pid', str(proc.pid), '--name', TITLE, check=False):
            if width(w) >= MAIN_WIDTH:
                return [w]
        return None
    try:
        return wait_for(f'the main window of {proc.pid}', found)[0]
    except RuntimeError:
        subprocess.run(['import', '-window', 'root', proc.log + '.png'])
        raise


def idle(pid):
    """Waits until the program's CPU has not moved for IDLE_POLLS looks; returns it."""
    last, still = cpu_ns(pid), 0
    end = time.monotonic() + LIMIT
    while still < IDLE_POLLS:
        if time.monotonic() > end:
            raise RuntimeError('the program never went idle')
        time.sleep(POLL)
        now = cpu_ns(pid)
        still = still + 1 if now == last else 0
        last = now
    return last


def launch(folder):
    log = os.path.join(folder, 'vumo.log')
    program = os.path.join(os.environ['VUMO_BIN_DIR'], 'vumo')
    with open(log, 'ab') as out:
        proc = subprocess.Popen([program, '32'], stdout=out, stderr=subprocess.STDOUT,
                                env=dict(os.environ, XDG_DATA_HOME=folder))
    proc.log = log
    return proc


def stop(proc):
    proc.terminate()
    proc.wait(timeout=LIMIT)


def ms(ns):
    return ns / 1e6


def startup(rounds, folders):
    mapped = {f: [] for f in folders}
    drawn = {f: [] for f in folders}
    wall = {f: [] for f in folders}
    for r in range(rounds):
        for f in folders:
            t0 = time.monotonic()
            proc = launch(f)
            main_window(proc)
            t1 = time.monotonic()
            at_map = cpu_ns(proc.pid)
            at_idle = idle(proc.pid)
            stop(proc)
            mapped[f].append(ms(at_map))
            drawn[f].append(ms(at_idle))
            wall[f].append((t1 - t0) * 1000)
            print(f'startup round {r + 1} {os.path.basename(f)}: mapped {ms(at_map):.0f} ms CPU, '
                  f'idle {ms(at_idle):.0f} ms CPU, wall to mapped {(t1 - t0) * 1000:.0f} ms', flush=True)
    print('startup medians:')
    for f in folders:
        print(f'  {os.path.basename(f)}: mapped {statistics.median(mapped[f]):.0f} ms CPU, '
              f'idle {statistics.median(drawn[f]):.0f} ms CPU, wall to mapped {statistics.median(wall[f]):.0f} ms')
    if len(folders) == 2:
        a, b = folders
        ratios = [y / x for x, y in zip(mapped[a], mapped[b])]
        ratios_idle = [y / x for x, y in zip(drawn[a], drawn[b])]
        print(f'  ratio {os.path.basename(b)}/{os.path.basename(a)}: mapped {statistics.median(ratios):.2f}x '
              f'(rounds {", ".join(f"{x:.2f}" for x in ratios)}), idle {statistics.median(ratios_idle):.2f}x')


class Window:
    """One running program, its main window and its tree's keyboard focus."""

    def __init__(self, folder, place):
        self.name = os.path.basename(folder)
        self.proc = launch(folder)
        self.window = main_window(self.proc)
        idle(self.proc.pid)
        # The two programs' windows side by side, apart: neither covers the other.
        xdotool('windowmove', '--sync', self.window, str(place[0]), str(place[1]))
        idle(self.proc.pid)
        self.renames = 0
        self.moves = 0

    def focus(self, window=None):
        """The window active with the keyboard focus. A main window activated
        through the window manager may leave the focus where it was: a click
        on its status bar, which does nothing, moves it."""
        xdotool('windowactivate', '--sync', window or self.window)
        if window is None:
            xdotool('mousemove', '--window', self.window, str(STATUS_BAR[0]), str(STATUS_BAR[1]), 'click', '1')
            idle(self.proc.pid)

    def keys(self, *keys, window=None):
        # Keys through the X test extension to the window with the focus: the
        # program takes no keys sent to a window directly.
        self.focus(window)
        xdotool('key', '--clearmodifiers', *keys)

    def settle(self):
        return idle(self.proc.pid)

    def measure(self, last_keys, window=None):
        """CPU from the keys that start the command to the program idle again."""
        self.focus(window)
        before = idle(self.proc.pid)
        xdotool('key', '--clearmodifiers', *last_keys)
        return ms(idle(self.proc.pid) - before)

    def dialog(self, title):
        return wait_for(f'the window {title}', lambda: xdotool(
            'search', '--all', '--onlyvisible', '--pid', str(self.proc.pid), '--name', title, check=False))[0]

    def close(self):
        stop(self.proc)


# Where the tree's root item and the status bar are in the main window
# (pixels from its top left).
ROOT_ITEM = (90, 119)
STATUS_BAR = (30, 553)


def select_first_logbook(w):
    # A click on the root item, selected at start-up, gives the tree the focus.
    xdotool('windowactivate', '--sync', w.window)
    xdotool('mousemove', '--window', w.window, str(ROOT_ITEM[0]), str(ROOT_ITEM[1]), 'click', '1')
    w.settle()
    w.keys('Home')
    w.settle()
    w.keys('Down')
    w.settle()


def select_first_dive(w):
    # From the first logbook: open it and take its first dive.
    w.keys('Right')
    w.settle()
    w.keys('Down')
    w.settle()


def rename(w):
    w.renames += 1
    w.keys('ctrl+r')
    w.settle()
    # The label editor has the focus now.
    xdotool('type', f'Renamed {w.renames}')
    w.settle()
    return w.measure(['Return'])


def delete(w):
    w.keys('ctrl+d')
    box = w.dialog('^Request$')
    w.settle()
    cost = w.measure(['y'], box)
    # The logbook is selected after the delete: its next first dive.
    w.keys('Down')
    w.settle()
    return cost


def change_dive_time(w):
    w.keys('alt+l')
    w.settle()
    # The menu is open: a click to focus the window would close it.
    xdotool('key', '--clearmodifiers', 'c')
    box = w.dialog('^Change Date/Time$')
    w.settle()
    w.moves += 1
    # A day later, then back: the dive moves among its logbook's dives.
    w.keys('Up' if w.moves % 2 else 'Down', window=box)
    w.settle()
    return w.measure(['Return'], box)


def commands(rounds, small, large):
    sides = [Window(small, (0, 0)), Window(large, (PLACE_APART, PLACE_APART))]
    for w in sides:
        select_first_logbook(w)
    results = {}
    for name, command, prepare in (('rename', rename, None), ('change dive time', change_dive_time, select_first_dive),
                                   ('delete', delete, None)):
        if prepare:
            for w in sides:
                prepare(w)
        costs = {w.name: [] for w in sides}
        for r in range(rounds):
            for w in sides:
                c = command(w)
                costs[w.name].append(c)
                print(f'{name} round {r + 1} {w.name}: {c:.1f} ms CPU', flush=True)
        results[name] = costs
    for w in sides:
        w.close()
    print('command medians:')
    for name, costs in results.items():
        a, b = (costs[w.name] for w in sides)
        ratios = [y / x for x, y in zip(a, b)]
        print(f'  {name}: {sides[0].name} {statistics.median(a):.1f} ms, {sides[1].name} {statistics.median(b):.1f} ms, '
              f'ratio {statistics.median(ratios):.2f}x')


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ('startup', 'commands'):
        print(__doc__, file=sys.stderr)
        return 2
    rounds = int(sys.argv[2])
    folders = [os.path.abspath(f) for f in sys.argv[3:]]
    if sys.argv[1] == 'startup':
        startup(rounds, folders)
    else:
        if len(folders) != 2:
            print(__doc__, file=sys.stderr)
            return 2
        commands(rounds, *folders)
    return 0


if __name__ == '__main__':
    sys.exit(main())
