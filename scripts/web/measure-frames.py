#!/usr/bin/env python3
"""Frame times of the browser build on a 30 x 30 board, in headless Chromium.

    scripts/web/measure-frames.py [BUILD_DIR] [--seconds LIMIT]

Sets up a custom match of four bots on the largest board through the page (as
tests/web/test_web.py plays), lets them play until the finish or LIMIT seconds, and prints
the frame times the page recorded (the whole frame: input, scene, drawing): over the match,
and over the last frames, when the board is fullest. A report, not a test: it asserts nothing.
"""

import argparse
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))
import test_web as web  # noqa: E402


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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build', nargs='?', default=os.path.join(ROOT, 'build-web'))
    parser.add_argument('--seconds', type=float, default=300)
    args = parser.parse_args()
    server = web.Server(os.path.abspath(args.build))
    profile = tempfile.mkdtemp(prefix='zc-measure-')
    browser = web.Browser('/usr/bin/chromium', profile)
    try:
        page = web.Page(browser, 'http://127.0.0.1:%d/zonecontrol.html' % server.port, profile)
        page.open()
        page.wait('the menu', lambda: page.object('FastGameButton'), timeout=30)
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
        page.tap('StartButton')
        times, owned, start = [], 0, time.monotonic()
        seen = page.evaluate('Module.zcFrames.count')
        while time.monotonic() - start < args.seconds:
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
        last = times[-120:]
        print('board %s, %s players (humans:bots %s), %d cells owned, %s after %.0f s, '
              '%d frames' % (size, seats, humans, owned, 'finished' if finished else 'still playing',
            time.monotonic() - start, len(times)))
        print('frame ms over the match: median %.2f, 95%% %.2f, max %.2f' % (
            percentile(times, 0.5), percentile(times, 0.95), max(times)))
        print('frame ms over the last %d frames: median %.2f, 95%% %.2f' % (
            len(last), percentile(last, 0.5), percentile(last, 0.95)))
    finally:
        browser.stop()
        server.stop()
    return 0


if __name__ == '__main__':
    sys.exit(main())
