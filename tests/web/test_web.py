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
import base64
import csv
import gzip
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'scripts', 'web'))
from png_image import PngImage  # noqa: E402
import serve  # noqa: E402
WIDTH, HEIGHT = 540, 960
PAGE_FILES = ('zonecontrol.html', 'zonecontrol.js', 'zonecontrol.wasm', 'zonecontrol.data')
# Budgets of what the page loads, in bytes.
MAX_BYTES, MAX_GZIP_BYTES = 8 * 1024 * 1024, 4 * 1024 * 1024


class Failure(Exception):
    """A check that did not hold; the message is the one-line reason."""


# --- the local server -----------------------------------------------------------------------

class Server:
    def __init__(self, folder):
        self.httpd = serve.make_server(folder, '127.0.0.1', 0, quiet=True)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


# --- the browser over the DevTools pipe -----------------------------------------------------

class Browser:
    """Chromium with --remote-debugging-pipe: JSON messages ended by NUL, ours on its fd 3,
    its answers on fd 4."""

    def __init__(self, chromium, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        arguments = [
            '--headless=new', '--remote-debugging-pipe', '--user-data-dir=' + profile,
            '--no-first-run', '--no-default-browser-check', '--disable-extensions',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            '--disable-dev-shm-usage', '--mute-audio', '--hide-scrollbars',
            '--enable-unsafe-swiftshader', '--window-size=%d,%d' % (WIDTH, HEIGHT),
        ]
        if os.geteuid() == 0:
            arguments.append('--no-sandbox')  # Chromium's sandbox refuses to run as root
        self.log = open(os.path.join(profile, 'chromium.log'), 'wb')
        # The shell only moves the pipe ends to fds 3 and 4, then becomes the browser.
        self.process = subprocess.Popen(
            ['/bin/sh', '-c', 'exec "$0" "$@" 3<&%d 4>&%d' % (to_browser_r, from_browser_w),
             chromium] + arguments + ['about:blank'],
            pass_fds=(to_browser_r, from_browser_w), stdin=subprocess.DEVNULL,
            stdout=self.log, stderr=self.log, start_new_session=True)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.next_id = 0
        self.answers = {}
        self.events = []
        self.lock = threading.Condition()
        self.closed = False
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        pending = b''
        while True:
            try:
                chunk = os.read(self.from_browser, 1 << 16)
            except OSError:
                chunk = b''
            if not chunk:
                with self.lock:
                    self.closed = True
                    self.lock.notify_all()
                return
            pending += chunk
            while b'\0' in pending:
                raw, pending = pending.split(b'\0', 1)
                message = json.loads(raw)
                with self.lock:
                    if 'id' in message:
                        self.answers[message['id']] = message
                    else:
                        self.events.append(message)
                    self.lock.notify_all()

    def call(self, method, params=None, session=None, timeout=15.0):
        with self.lock:
            self.next_id += 1
            ident = self.next_id
        message = {'id': ident, 'method': method, 'params': params or {}}
        if session:
            message['sessionId'] = session
        os.write(self.to_browser, json.dumps(message).encode() + b'\0')
        deadline = time.monotonic() + timeout
        with self.lock:
            while ident not in self.answers:
                left = deadline - time.monotonic()
                if self.closed:
                    raise Failure('the browser went away during %s' % method)
                if left <= 0:
                    raise Failure('no answer to %s in %.0f s' % (method, timeout))
                self.lock.wait(left)
            answer = self.answers.pop(ident)
        if 'error' in answer:
            raise Failure('%s failed: %s' % (method, answer['error'].get('message')))
        return answer.get('result', {})

    def wait_event(self, method, session, after, timeout):
        """Waits for an event `method` of `session` among the events from index `after` on."""
        deadline = time.monotonic() + timeout
        with self.lock:
            while True:
                for event in self.events[after:]:
                    if event.get('method') == method and event.get('sessionId') == session:
                        return event
                left = deadline - time.monotonic()
                if self.closed:
                    raise Failure('the browser went away waiting for %s' % method)
                if left <= 0:
                    raise Failure('no %s in %.0f s' % (method, timeout))
                self.lock.wait(left)

    def stop(self):
        try:
            if self.process.poll() is None and not self.closed:
                self.call('Browser.close', timeout=5)
        except (Failure, OSError):
            pass
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            pass
        # Its helpers (renderer, GPU, zygote) share its process group.
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        for fd in (self.to_browser, self.from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        self.log.close()


# --- the page ---------------------------------------------------------------------------------

class Page:
    def __init__(self, browser, url, out_dir):
        self.browser = browser
        self.url = url
        self.out_dir = out_dir
        target = browser.call('Target.createTarget', {'url': 'about:blank'})['targetId']
        self.session = browser.call('Target.attachToTarget',
                                    {'targetId': target, 'flatten': True})['sessionId']
        for domain in ('Page', 'Runtime'):
            self.send(domain + '.enable')
        self.send('Emulation.setDeviceMetricsOverride',
                  {'width': WIDTH, 'height': HEIGHT, 'deviceScaleFactor': 1, 'mobile': True})
        self.send('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    def send(self, method, params=None, timeout=15.0):
        return self.browser.call(method, params, self.session, timeout)

    def open(self, reload=False):
        """Loads the page and returns once its load event has fired, so that nothing is asked
        of the document it replaces."""
        with self.browser.lock:
            after = len(self.browser.events)
        if reload:
            self.send('Page.reload')
        else:
            self.send('Page.navigate', {'url': self.url})
        self.browser.wait_event('Page.loadEventFired', self.session, after, timeout=30)

    def evaluate(self, expression):
        result = self.send('Runtime.evaluate', {'expression': expression,
                                                'returnByValue': True, 'awaitPromise': True})
        if 'exceptionDetails' in result:
            details = result['exceptionDetails']
            text = details.get('exception', {}).get('description') or details.get('text')
            raise Failure('the page threw: %s' % text)
        return result.get('result', {}).get('value')

    def query(self, request):
        """The page's answer about the scene, or None before the game's first frame."""
        return self.evaluate('typeof Module !== "undefined" && Module.zcQuery ? '
                             'Module.zcQuery(%s) : null' % json.dumps(request))

    def frames(self):
        return self.evaluate('typeof Module !== "undefined" && Module.zcFrames ? '
                             'Module.zcFrames.count : 0') or 0

    def wait(self, what, check, timeout=20.0, poll=0.05):
        """Polls check() until it gives something true; that value, or Failure naming `what`."""
        deadline = time.monotonic() + timeout
        while True:
            value = check()
            if value:
                return value
            if time.monotonic() > deadline:
                raise Failure('timed out after %.0f s waiting for %s' % (timeout, what))
            time.sleep(poll)

    def settle(self, count=2):
        """Lets the game run `count` more frames, so it has read the input sent before."""
        start = self.frames()
        self.wait('%d frames of the game' % count, lambda: self.frames() >= start + count,
                  timeout=10)

    def linger(self, seconds, frames=60):
        """Lets the game run for `seconds` and at least `frames` frames."""
        start, until = self.frames(), time.monotonic() + seconds
        self.wait('%.1f s of the game' % seconds, lambda: time.monotonic() >= until and
                  self.frames() >= start + frames, timeout=seconds + 10)

    def object(self, name):
        answer = self.query('object ' + name)
        return answer if answer and answer.get('found') else None

    def usable(self, name):
        found = self.object(name)
        return found if found and found.get('interactable') and found.get('rect') else None

    def touch(self, kind, point=None):
        points = [] if point is None else [{'x': point[0], 'y': point[1], 'id': 0,
                                            'radiusX': 2, 'radiusY': 2, 'force': 1}]
        self.send('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})

    def tap(self, name, timeout=20.0):
        found = self.wait('%s to be shown and usable' % name, lambda: self.usable(name), timeout)
        point = middle(found['rect'])
        self.touch('touchStart', point)
        self.settle()
        self.touch('touchEnd')
        self.settle()

    def screenshot(self, name):
        data = base64.b64decode(self.send('Page.captureScreenshot', {'format': 'png'})['data'])
        with open(os.path.join(self.out_dir, name), 'wb') as out:
            out.write(data)
        return PngImage(data)

    def console(self):
        lines = []
        with self.browser.lock:
            events = list(self.browser.events)
        for event in events:
            if event.get('sessionId') != self.session:
                continue
            params = event.get('params', {})
            if event.get('method') == 'Runtime.consoleAPICalled':
                text = ' '.join(str(arg.get('value', arg.get('description', '')))
                                for arg in params.get('args', []))
                lines.append('%s: %s' % (params.get('type'), text))
            elif event.get('method') == 'Runtime.exceptionThrown':
                details = params.get('exceptionDetails', {})
                lines.append('exception: %s' % (details.get('exception', {}).get('description')
                                                or details.get('text')))
        return lines


def middle(rect):
    return rect[0] + rect[2] / 2.0, rect[1] + rect[3] / 2.0


def table_text(table, key, language):
    with open(os.path.join(ROOT, 'resources', 'Localization', table), encoding='utf-8') as f:
        for row in csv.DictReader(f):
            if row['Key'] == key:
                return row[language]
    raise Failure('%s has no key %s' % (table, key))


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


def page_sizes(folder):
    total = packed = 0
    for name in PAGE_FILES:
        with open(os.path.join(folder, name), 'rb') as f:
            data = f.read()
        total += len(data)
        packed += len(gzip.compress(data, 9))
    return total, packed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build', help='the folder make web wrote (build-web)')
    parser.add_argument('--chromium', default=shutil.which('chromium') or '/usr/bin/chromium')
    parser.add_argument('--timeout', type=float, default=240, help='for the whole test')
    parser.add_argument('--pid-file', help='where to write the browser\'s process group')
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    out_dir = os.path.join(build, 'test-web')
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)

    figures = {}
    server = browser = page = None
    profile = tempfile.mkdtemp(prefix='zc-test-web-')

    def overall(*_):
        raise Failure('the whole test took longer than %.0f s' % args.timeout)

    def stopped(*_):
        raise Failure('stopped from outside')

    signal.signal(signal.SIGALRM, overall)
    signal.signal(signal.SIGTERM, stopped)
    signal.signal(signal.SIGINT, stopped)
    signal.alarm(int(args.timeout))
    status = 0
    try:
        for name in PAGE_FILES:
            if not os.path.isfile(os.path.join(build, name)):
                raise Failure('%s is missing: run make web first' % os.path.join(build, name))
        total, packed = page_sizes(build)
        figures['page bytes'], figures['gzip bytes'] = total, packed
        if total > MAX_BYTES or packed > MAX_GZIP_BYTES:
            raise Failure('the page loads %d bytes (%d gzip), over %d (%d)' % (
                total, packed, MAX_BYTES, MAX_GZIP_BYTES))
        if not os.access(args.chromium, os.X_OK):
            raise Failure('no chromium at %s (Debian package chromium)' % args.chromium)
        server = Server(build)
        browser = Browser(args.chromium, profile)
        if args.pid_file:
            with open(args.pid_file, 'w') as f:
                f.write('%d\n' % browser.process.pid)
        page = Page(browser, 'http://127.0.0.1:%d/zonecontrol.html' % server.port, out_dir)
        play(page, figures)
        page = Page(browser, page.url, out_dir)
        refused_storage(page)
        print('test-web: ok (%s)' % ', '.join('%s %s' % item for item in figures.items()))
    except Failure as failure:
        status = 1
        signal.alarm(0)
        if page:
            try:
                page.screenshot('failure.png')
            except Exception:  # the browser may be gone; the reason below still stands
                pass
            with open(os.path.join(out_dir, 'console.log'), 'w') as log:
                log.write('\n'.join(page.console()) + '\n')
        print('test-web: FAIL: %s (screenshots and console in %s)' % (failure, out_dir))
    finally:
        signal.alarm(0)
        if browser:
            browser.stop()
            if args.pid_file and os.path.exists(args.pid_file):
                os.remove(args.pid_file)
        if server:
            server.stop()
        if status == 0:
            shutil.rmtree(profile, ignore_errors=True)
        else:
            chromium_log = os.path.join(profile, 'chromium.log')
            if os.path.exists(chromium_log):
                shutil.copy(chromium_log, out_dir)
            shutil.rmtree(profile, ignore_errors=True)
    return status


if __name__ == '__main__':
    sys.exit(main())
