#!/usr/bin/env python3
"""Frame times of the browser build on a 30 x 30 board, in headless Chromium.

    scripts/web/measure-frames.py [BUILD_DIR...] [--seconds LIMIT] [--throttle RATE] [--runs N]

Sets up a custom match of four bots on the largest board through the page (as
tests/web/test_web.py plays), lets them play until the finish or LIMIT seconds, and prints
the frame times the page recorded (the whole frame: input, scene, drawing): over the match,
and over the last frames, when the board is fullest. RATE slows the page's CPU that many
times (DevTools' CPU throttling), as on a slow phone. With N runs, each in a fresh browser,
it also prints the median and range of each figure over the runs. Several build folders are
measured in turn, run by run, so that whatever else loads the machine falls on each alike.
A report, not a test: it asserts nothing.
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))
sys.path.insert(0, os.path.join(ROOT, 'scripts', 'web'))
from chromium import Context  # noqa: E402


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * fraction))]


def drag_to_end(page, rect, right):
    """Drags a slider's handle past one end of its track."""
    y = rect[1] + rect[3] / 2
    page.touch('touchStart', (rect[0] + rect[2] / 2, y))
    page.settle()
    for step in range(1, 7):
        reach = rect[2] / 2 + 40 * step / 6.0
        page.touch('touchMove', (rect[0] + rect[2] / 2 + (reach if right else -reach), y))
        page.settle()
    page.touch('touchEnd')
    page.settle()


def one_run(context, seconds, throttle):
    """Plays one match of bots; its figures by name, and a line describing it."""
    page = context.new_page(context.new_browser())
    page.open()
    page.wait('the menu', lambda: page.object('FastGameButton'), timeout=60)
    page.tap('AcceptButton')
    page.tap('CustomGameButton')
    page.wait('the match setup', lambda: page.object('MapSizeSlider'))
    page.linger(1.0)  # the screen has come in; its widgets are where they stay
    # The board size and player count to their ends, the humans to none.
    for name, end in (('MapSizeSlider', 1), ('PlayersSlider', 1), ('HumansSlider', 0)):
        rect = page.wait(name, lambda: page.object(name))['rect']
        drag_to_end(page, rect, end)
    size = page.object('MapSizeValue').get('text')
    seats = page.object('PlayersValue').get('text')
    humans = page.object('HumansValue').get('text')
    # Slowed only for the match: the setup above runs at full speed, so every run measures
    # the same play.
    if throttle > 1:
        page.send('Emulation.setCPUThrottlingRate', {'rate': throttle})
    page.tap('StartButton', timeout=60)
    times, owned, start = [], 0, time.monotonic()
    seen = page.evaluate('Module.zcFrames.count')
    while time.monotonic() - start < seconds:
        time.sleep(1.0)
        count, recent = page.evaluate('[Module.zcFrames.count, Module.zcFrames.times]')
        fresh = min(count - seen, len(recent))
        times.extend(recent[len(recent) - fresh:] if fresh > 0 else [])
        seen = count
        players = page.query('tiles Players')
        owned = len(players['cells']) if players and players.get('found') else owned
        if page.object('RankingButton'):
            break
    finished = bool(page.object('RankingButton'))
    if not times:
        raise RuntimeError('the page recorded no frames during the match')
    last = times[-120:]
    line = ('board %s, %s players (humans:bots %s), %d cells owned, %s after %.0f s, %d frames'
            % (size, seats, humans, owned, 'finished' if finished else 'still playing',
               time.monotonic() - start, len(times)))
    figures = {
        'match median': percentile(times, 0.5), 'match 95%': percentile(times, 0.95),
        'match max': max(times), 'last median': percentile(last, 0.5),
        'last 95%': percentile(last, 0.95),
    }
    return figures, line, len(last)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('builds', nargs='*', default=[os.path.join(ROOT, 'build-web')])
    parser.add_argument('--seconds', type=float, default=300)
    parser.add_argument('--throttle', type=float, default=1,
                        help='CPU slowdown of the page during the match (1: none)')
    parser.add_argument('--runs', type=int, default=1)
    parser.add_argument('--chromium', default=shutil.which('chromium') or '/usr/bin/chromium')
    args = parser.parse_args()
    out_dir = tempfile.mkdtemp(prefix='zc-measure-')
    runs = {build: [] for build in args.builds}
    try:
        for number in range(max(args.runs, 1)):
            for build in args.builds:
                context = Context(os.path.abspath(build), out_dir, args.chromium)
                try:
                    figures, line, last = one_run(context, args.seconds, args.throttle)
                finally:
                    context.close()
                runs[build].append(figures)
                print('%s run %d: %s' % (build, number + 1, line))
                print('  frame ms over the match: median %.2f, 95%% %.2f, max %.2f' % (
                    figures['match median'], figures['match 95%'], figures['match max']))
                print('  frame ms over the last %d frames: median %.2f, 95%% %.2f' % (
                    last, figures['last median'], figures['last 95%']))
                sys.stdout.flush()
    finally:
        shutil.rmtree(out_dir, ignore_errors=True)
    for build, figures in runs.items():
        if len(figures) < 2:
            continue
        print('%s over %d runs at CPU throttle %gx (median [min, max] of each figure):' % (
            build, len(figures), args.throttle))
        for name in figures[0]:
            values = [run[name] for run in figures]
            print('  %-13s %.2f [%.2f, %.2f] ms' % (
                name, statistics.median(values), min(values), max(values)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
