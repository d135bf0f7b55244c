#!/usr/bin/env python3
"""Headless Chromium driven over the DevTools pipe, and the page of the browser build in it:
what every check of `make test-web` (tests/web/test_web.py) plays the game through.

Positions come from the page's read-only hook (Module.zcQuery), never fixed pixels.
"""

import base64
import csv
import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time

import serve
from png_image import PngImage

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WIDTH, HEIGHT = 540, 960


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

    def __init__(self, chromium, profile, extra_arguments=()):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        arguments = [
            '--headless=new', '--remote-debugging-pipe', '--user-data-dir=' + profile,
            '--no-first-run', '--no-default-browser-check', '--disable-extensions',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            '--disable-dev-shm-usage', '--mute-audio', '--hide-scrollbars',
            '--enable-unsafe-swiftshader', '--window-size=%d,%d' % (WIDTH, HEIGHT),
        ] + list(extra_arguments)
        if os.geteuid() == 0:
            arguments.append('--no-sandbox')  # Chromium's sandbox refuses to run as root
        self.log = open(os.path.join(profile, 'chromium.log'), 'wb')
        # The shell only moves the pipe ends to fds 3 and 4, then becomes the browser.
        self.process = subprocess.Popen(
            ['/bin/bash', '-c', 'exec "$0" "$@" 3<&%d 4>&%d' % (to_browser_r, from_browser_w),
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
    def __init__(self, browser, url, out_dir, width=WIDTH, height=HEIGHT, scale=1):
        self.browser = browser
        self.url = url
        self.out_dir = out_dir
        target = browser.call('Target.createTarget', {'url': 'about:blank'})['targetId']
        self.session = browser.call('Target.attachToTarget',
                                    {'targetId': target, 'flatten': True})['sessionId']
        for domain in ('Page', 'Runtime'):
            self.send(domain + '.enable')
        self.send('Emulation.setDeviceMetricsOverride',
                  {'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': True})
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


# --- one run of the checks ------------------------------------------------------------------

class Context:
    """What the checks share: the build folder, one server of it, the browsers they started
    (each with a profile of its own), and the figures printed at the end."""

    def __init__(self, build, out_dir, chromium, pid_file=None):
        self.build, self.out_dir, self.chromium, self.pid_file = build, out_dir, chromium, pid_file
        self.figures = {}
        self.current = ''
        self.server = None
        self.browsers = []  # (browser, profile folder)
        self.pages = []

    @property
    def url(self):
        if not self.server:
            self.server = Server(self.build)
        return 'http://127.0.0.1:%d/zonecontrol.html' % self.server.port

    def new_browser(self, extra_arguments=()):
        """A browser with a fresh profile: no stored data, no cache, no service worker."""
        profile = tempfile.mkdtemp(prefix='zc-test-web-')
        browser = Browser(self.chromium, profile, extra_arguments)
        self.browsers.append((browser, profile))
        if self.pid_file:
            with open(self.pid_file, 'a') as f:
                f.write('%d\n' % browser.process.pid)
        return browser

    def new_page(self, browser=None, url=None, width=WIDTH, height=HEIGHT, scale=1):
        """A page of `browser` (the first browser when None) showing nothing yet."""
        if browser is None:
            browser = self.browsers[0][0] if self.browsers else self.new_browser()
        page = Page(browser, url or self.url, self.out_dir, width, height, scale)
        self.pages.append(page)
        return page

    def keep_evidence(self):
        """The last page's screenshot and every page's console, after a failure."""
        if not self.pages:
            return
        try:
            self.pages[-1].screenshot('failure.png')
        except Exception:  # the browser may be gone; the failure's reason still stands
            pass
        with open(os.path.join(self.out_dir, 'console.log'), 'w') as log:
            for number, page in enumerate(self.pages):
                try:
                    lines = page.console()
                except Exception:
                    lines = ['(the browser is gone)']
                log.write('--- page %d\n%s\n' % (number, '\n'.join(lines)))

    def close(self, keep_logs=False):
        for number, (browser, profile) in enumerate(self.browsers):
            browser.stop()
            chromium_log = os.path.join(profile, 'chromium.log')
            if keep_logs and os.path.exists(chromium_log):
                shutil.copy(chromium_log, os.path.join(self.out_dir, 'chromium-%d.log' % number))
            shutil.rmtree(profile, ignore_errors=True)
        self.browsers = []
        if self.pid_file and os.path.exists(self.pid_file):
            os.remove(self.pid_file)
        if self.server:
            self.server.stop()
            self.server = None
