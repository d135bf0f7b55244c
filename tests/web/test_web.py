#!/usr/bin/env python3
"""The browser build played in headless Chromium, driven through the DevTools protocol.

    tests/web/test_web.py BUILD_DIR [--chromium PATH] [--timeout SECONDS] [--pid-file FILE]

Serves BUILD_DIR on 127.0.0.1 (a free port), opens zonecontrol.html in a 540 x 960 portrait
viewport and plays as a person would, with touch: the consent prompt, a quick match, the
rectangle dragged and placed, its cells' colour checked in a screenshot, the language
switched to Russian, the page reloaded, the menu read back in Russian with no second consent
prompt. Positions come from the page's read-only hook (Module.zcQuery), never fixed pixels.

Prints one line: "test-web: ok ..." with the measured figures, or "test-web: FAIL: <reason>"
(exit status 1), with screenshots and the page's console in BUILD_DIR/test-web/. The server
and the browser are stopped on every way out.
"""

import argparse
import os
import shutil
import signal
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), 'scripts', 'web'))
from chromium import HEIGHT, ROOT, WIDTH, Context, Failure, middle, table_text  # noqa: E402
from png_image import PngImage  # noqa: E402
import check_delivery  # noqa: E402
import check_layout  # noqa: E402
import check_lifecycle  # noqa: E402
import check_size  # noqa: E402

PAGE_FILES = ('zonecontrol.html', 'zonecontrol.js', 'zonecontrol.wasm', 'zonecontrol.data')


# --- the checks -------------------------------------------------------------------------------

def mean_colour(image, left, top, width, height):
    """The mean colour of the middle 60% of a rectangle of the image."""
    x0, x1 = int(left + width * 0.2), int(left + width * 0.8)
    y0, y1 = int(top + height * 0.2), int(top + height * 0.8)
    total, count = [0, 0, 0], 0
    for y in range(max(y0, 0), min(max(y1, y0 + 1), image.height)):
        for x in range(max(x0, 0), min(max(x1, x0 + 1), image.width)):
            for i, value in enumerate(image.pixel(x, y)):
                total[i] += value
            count += 1
    if not count:
        raise Failure('the rectangle %r lies off the screenshot' % ((left, top, width, height),))
    return tuple(value / count for value in total)


def drawn_colour(cell, sprites):
    """What the renderer draws over the middle of the cell: its sprite tinted by its colour."""
    tint = cell['color']
    base = (255.0, 255.0, 255.0)
    if cell['sprite']:
        if cell['sprite'] not in sprites:
            with open(os.path.join(ROOT, 'resources', cell['sprite']), 'rb') as f:
                sprites[cell['sprite']] = PngImage(f.read())
        sprite = sprites[cell['sprite']]
        base = mean_colour(sprite, 0, 0, sprite.width, sprite.height)
    return tuple(base[i] * tint[i] / 255.0 for i in range(3))


def cell_set(answer):
    return sorted(tuple(entry['cell']) for entry in answer['cells'])


def start_page(page, figures, reload=False):
    page.open(reload)
    page.wait('the game\'s first frame', lambda: page.frames() > 0, timeout=30)
    page.wait('the menu', lambda: page.object('FastGameButton'), timeout=20)
    storage = page.evaluate('Module.zcStorage')
    if not storage.get('kept'):
        raise Failure('the page keeps no data in IndexedDB: %s' % storage.get('reason'))
    viewport = page.evaluate('(function () { var c = Module.canvas, r = c.getBoundingClientRect();'
                             ' return [r.width, r.height, c.width, c.height]; })()')
    if viewport != [WIDTH, HEIGHT, WIDTH, HEIGHT]:
        raise Failure('the canvas does not fill the %d x %d viewport: css %g x %g, pixels %d x %d'
                      % ((WIDTH, HEIGHT) + tuple(viewport)))
    figures['first menu frame ms' + (' after reload' if reload else '')] = round(
        page.evaluate('Module.zcFrames.firstAt'))


def play(page, figures):
    start_page(page, figures)

    # The consent prompt covers the menu on the first start.
    page.tap('AcceptButton')
    page.wait('the consent prompt to close', lambda: not page.object('ConsentPanel'))

    page.tap('FastGameButton')

    # Roll when asked (unless the dice roll by themselves) until the rectangle is there.
    last_roll = [0.0]

    def placing():
        selection = page.query('tiles Selections')
        if selection and selection.get('found') and selection['cells'] and \
                page.usable('ConfirmButton'):
            return selection
        if page.usable('RollButton') and time.monotonic() - last_roll[0] > 1.0:
            last_roll[0] = time.monotonic()
            page.tap('RollButton')
        return None

    selection = page.wait('the rectangle to place', placing, timeout=40, poll=0.1)
    placed = cell_set(selection)

    # Off its corner and back with one finger: it follows the finger cell by cell.
    grab = placed[0]
    step = 1 if grab[0] == 0 else -1

    def point(dx):
        return middle(page.query('cell %d %d' % (grab[0] + dx, grab[1]))['rect'])

    page.touch('touchStart', point(0))
    page.settle()
    for dx in (step, 2 * step):
        page.touch('touchMove', point(dx))
        page.settle()
    moved = cell_set(page.query('tiles Selections'))
    expected = sorted((x + 2 * step, y) for x, y in placed)
    if moved != expected:
        raise Failure('dragged two cells, the rectangle is at %s instead of %s' % (moved, expected))
    for dx in (step, 0):
        page.touch('touchMove', point(dx))
        page.settle()
    page.touch('touchEnd')
    page.settle()
    back = cell_set(page.query('tiles Selections'))
    if back != placed:
        raise Failure('dragged back, the rectangle is at %s instead of %s' % (back, placed))

    page.tap('ConfirmButton')
    page.wait('the placed cells to be owned', lambda: set(placed) <= set(
        cell_set(page.query('tiles Players'))))
    page.settle(3)
    owned = {tuple(entry['cell']): entry for entry in page.query('tiles Players')['cells']}
    image = page.screenshot('placed.png')
    sprites = {}
    for cell in placed:
        entry = owned[cell]
        seen = mean_colour(image, *entry['rect'])
        want = drawn_colour(entry, sprites)
        if max(abs(a - b) for a, b in zip(seen, want)) > 24:
            raise Failure('cell %s shows colour %s, the player\'s is %s' % (
                cell, tuple(round(v) for v in seen), tuple(round(v) for v in want)))

    # Back to the menu, then the language.
    page.tap('PauseButton')
    page.tap('PauseMenuButton')
    page.tap('LeaveButton')
    page.wait('the menu after the match', lambda: page.usable('SettingsButton'))
    page.tap('SettingsButton')
    russian = table_text('Language.csv', 'Language/Russian', 'Russian')
    for _ in range(4):
        shown = page.wait('the language chooser', lambda: page.object('Language'))
        if shown.get('text') == russian:
            break
        page.tap('NextLanguageButton')
    else:
        raise Failure('the language chooser never showed %s' % russian)
    page.tap('BackButton')
    menu_text = table_text('Menu.csv', 'Menu/FastGame', 'Russian')
    page.wait('the menu in Russian', lambda: (page.object('FastGameButton') or {}).get(
        'text') == menu_text)
    # Every write has reached IndexedDB.
    page.wait('the data to be written to IndexedDB', lambda: page.evaluate(
        '!Module.zcStorage.syncing && !Module.zcStorage.again'))

    start_page(page, figures, reload=True)
    page.wait('the menu in Russian after the reload', lambda: (
        page.object('FastGameButton') or {}).get('text') == menu_text, timeout=10)
    # On a first start the prompt comes half a second of game time after the menu.
    page.linger(2.0)
    if page.object('ConsentPanel') or page.object('AcceptButton'):
        raise Failure('the consent prompt was asked again after the reload')
    page.screenshot('reloaded.png')

    # Turned to landscape: the canvas follows the viewport and the menu is laid out in it.
    page.send('Emulation.setDeviceMetricsOverride',
              {'width': HEIGHT, 'height': WIDTH, 'deviceScaleFactor': 1, 'mobile': True})
    page.wait('the canvas to follow the rotation', lambda: page.evaluate(
        '[Module.canvas.width, Module.canvas.height]') == [HEIGHT, WIDTH])
    page.settle(5)
    # The menu's buttons stand in the middle of the screen, whichever way it is turned: in
    # landscape the first row is quick match on the left and custom match on the right.
    left = page.object('FastGameButton')['rect']
    right = page.object('CustomGameButton')['rect']
    pair_middle = (middle(left)[0] + middle(right)[0]) / 2.0
    on_screen = all(0 <= rect[0] <= HEIGHT - rect[2] and 0 <= rect[1] <= WIDTH - rect[3]
                    for rect in (left, right))
    if abs(pair_middle - HEIGHT / 2.0) > 2 or not on_screen or middle(left)[0] >= middle(right)[0]:
        raise Failure('after the rotation the menu buttons lie at %r and %r on the %d x %d screen'
                      % (left, right, HEIGHT, WIDTH))
    page.send('Emulation.setDeviceMetricsOverride',
              {'width': WIDTH, 'height': HEIGHT, 'deviceScaleFactor': 1, 'mobile': True})

    times = sorted(page.evaluate('Module.zcFrames.times'))
    figures['median frame ms (menu)'] = round(times[len(times) // 2], 2)


def refused_storage(page):
    """A browser without IndexedDB (as in some private windows): the game plays from memory
    and says once, on screen and in the log, that progress will not be kept."""
    page.send('Page.addScriptToEvaluateOnNewDocument', {
        'source': 'Object.defineProperty(window, "indexedDB", { value: undefined });'})
    page.open()
    page.wait('the menu without IndexedDB', lambda: page.object('FastGameButton'), timeout=30)
    if page.evaluate('Module.zcStorage.kept'):
        raise Failure('the page claims to keep data without IndexedDB')
    wanted = table_text('Common.csv', 'Common/ProgressNotKept', 'English')
    notice = page.wait('the notice that progress will not be kept',
                       lambda: page.object('StorageNotice'))
    if notice.get('text') != wanted:
        raise Failure('the storage notice reads %r, not %r' % (notice.get('text'), wanted))
    # It plays on from memory: nothing is known, so consent is asked as on a first start.
    page.wait('the consent prompt without IndexedDB', lambda: page.object('AcceptButton'))
    page.screenshot('no-storage.png')
    said = [line for line in page.console() if 'progress will not be kept' in line]
    if len(said) != 1:
        raise Failure('the log says %d times that progress will not be kept' % len(said))


# Each check plays what it names in pages of its own; they run in this order.
CHECKS = check_size.CHECKS + (
    ('play', lambda context: play(context.new_page(), context.figures)),
    ('refused storage', lambda context: refused_storage(context.new_page(context.new_browser()))),
) + check_layout.CHECKS + check_lifecycle.CHECKS + check_delivery.CHECKS


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build', help='the folder make web wrote (build-web)')
    parser.add_argument('--chromium', default=shutil.which('chromium') or '/usr/bin/chromium')
    parser.add_argument('--timeout', type=float, default=240, help='for the whole test')
    parser.add_argument('--pid-file', help='where to write the browsers\' process groups')
    parser.add_argument('--only', action='append', help='run only this check (repeatable)')
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    out_dir = os.path.join(build, 'test-web')
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)

    def overall(*_):
        raise Failure('the whole test took longer than %.0f s' % args.timeout)

    def stopped(*_):
        raise Failure('stopped from outside')

    signal.signal(signal.SIGALRM, overall)
    signal.signal(signal.SIGTERM, stopped)
    signal.signal(signal.SIGINT, stopped)
    signal.alarm(int(args.timeout))
    context = Context(build, out_dir, args.chromium, args.pid_file)
    status = 0
    try:
        for name in PAGE_FILES:
            if not os.path.isfile(os.path.join(build, name)):
                raise Failure('%s is missing: run make web first' % os.path.join(build, name))
        if not os.access(args.chromium, os.X_OK):
            raise Failure('no chromium at %s (Debian package chromium)' % args.chromium)
        for name, check in CHECKS:
            if args.only and name not in args.only:
                continue
            context.current = name
            check(context)
        print('test-web: ok (%s)' % ', '.join('%s %s' % item for item in context.figures.items()))
    except Failure as failure:
        status = 1
        signal.alarm(0)
        context.keep_evidence()
        print('test-web: FAIL: %s: %s (screenshots and console in %s)' % (
            context.current, failure, out_dir))
    finally:
        signal.alarm(0)
        context.close(keep_logs=status != 0)
    return status


if __name__ == '__main__':
    sys.exit(main())
