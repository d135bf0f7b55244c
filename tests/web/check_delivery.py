"""Checks of make test-web (see test_web.py): delivery. How the page reaches a phone and stays
on it: what the server sends, the install prompt's conditions, the offline copy, a new build
taking over whole, and the load over a slow phone network (timings reported, not asserted).
"""

import gzip
import http.client
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

import finish_page
import serve
from chromium import Failure, middle, table_text
from png_image import PngImage

PHONE = dict(width=390, height=844, scale=3)
# The slow 4G profile of the load figures: 1.6 Mbit/s down, 750 kbit/s up, 150 ms latency, and
# the processor slowed four times.
SLOW_4G = {'offline': False, 'latency': 150, 'downloadThroughput': 1.6e6 / 8,
           'uploadThroughput': 0.75e6 / 8}
OFFLINE = {'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1}
LOADED = ('js', 'wasm', 'data')


# --- helpers --------------------------------------------------------------------------------

class Site:
    """A server of its own for a check: a folder behind a link that can be turned to another
    build (same origin, as a deployment would), and stopped to be offline for real."""

    def __init__(self, folder):
        self.root = tempfile.mkdtemp(prefix='zc-site-')
        self.link = os.path.join(self.root, 'site')
        os.symlink(folder, self.link)
        self.httpd = serve.make_server(self.link, '127.0.0.1', 0, quiet=True)
        self.url = 'http://127.0.0.1:%d/zonecontrol.html' % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def show(self, folder):
        turned = self.link + '.new'
        os.symlink(folder, turned)
        os.replace(turned, self.link)

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None

    def close(self):
        self.stop()
        shutil.rmtree(self.root, ignore_errors=True)


def page_build(folder):
    """The names and sizes finish_page wrote into the page's build block."""
    with open(os.path.join(folder, 'zonecontrol.html'), encoding='utf-8') as f:
        found = re.search(r'var zcBuild = (\{.*?\});\n', f.read())
    if not found:
        raise Failure('the page in %s was not finished (scripts/web/finish_page.py)' % folder)
    return json.loads(found.group(1))


def wait_for_menu(page, timeout=60):
    page.wait('the game\'s menu', lambda: page.object('FastGameButton'), timeout=timeout)


def wait_for_offline_copy(page, timeout=60):
    page.wait('the service worker to hold the build', lambda: page.evaluate(
        'navigator.serviceWorker.getRegistration().then(function (r) {'
        ' return !!(r && r.active && r.active.state === "activated"); })'), timeout=timeout)


def accept_consent(page):
    page.wait('the consent prompt', lambda: page.usable('AcceptButton'), timeout=20)
    page.tap('AcceptButton')
    page.wait('the consent prompt to close', lambda: not page.object('ConsentPanel'))


def caches_held(page):
    """The build caches the page's origin holds."""
    return sorted(name for name in page.evaluate('caches.keys()')
                  if name.startswith('zonecontrol-'))


def menu_time(page, timeout=90):
    """Milliseconds from the request to the first time the menu is seen on screen."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        seen = page.evaluate('(function () { var a = typeof Module !== "undefined" && '
                             'Module.zcQuery && Module.zcQuery("object FastGameButton");'
                             ' return a && a.found ? performance.now() : 0; })()')
        if seen:
            return seen
        failed = page.evaluate('window.zcLoad && zcLoad.failed')
        if failed:
            raise Failure('the page could not load: %s' % failed)
        time.sleep(0.05)
    raise Failure('no menu in %d s' % timeout)


def freeze_pages(context):
    """Stops the pages the checks so far left open (each still runs its game) from running,
    so that a timing does not share the processor with them."""
    for page in context.pages:
        try:
            page.send('Page.setWebLifecycleState', {'state': 'frozen'})
        except Failure:  # its browser is gone
            pass


def get(url, encoding=None, headers=None):
    """(status, headers as a lowercase dict, body) of one request."""
    parts = re.match(r'http://([^/]+)(/.*)', url)
    connection = http.client.HTTPConnection(parts.group(1), timeout=10)
    sent = dict(headers or {})
    if encoding is not None:
        sent['Accept-Encoding'] = encoding
    connection.request('GET', parts.group(2), headers=sent)
    response = connection.getresponse()
    body = response.read()
    connection.close()
    return response.status, {k.lower(): v for k, v in response.getheaders()}, body


def decoded(headers, body):
    coding = headers.get('content-encoding')
    if coding == 'gzip':
        return gzip.decompress(body)
    if coding == 'br':
        return subprocess.run(['brotli', '-d', '-c'], input=body, stdout=subprocess.PIPE,
                              check=True).stdout
    return body


# --- what the server sends ------------------------------------------------------------------

def served(context):
    build = page_build(context.build)
    site = Site(context.build)
    try:
        base = site.url.rsplit('/', 1)[0] + '/'
        wasm = build['files']['wasm']
        with open(os.path.join(context.build, 'zonecontrol.wasm'), 'rb') as f:
            module = f.read()
        brotli = shutil.which('brotli') is not None
        # (file, Accept-Encoding, encoding expected, caching expected)
        cases = [
            (wasm, 'gzip, deflate, br', 'br' if brotli else 'gzip', 'immutable'),
            (wasm, 'gzip', 'gzip', 'immutable'),
            (wasm, 'br;q=0, gzip;q=0.5', 'gzip', 'immutable'),
            (wasm, None, None, 'immutable'),
            (wasm, 'identity', None, 'immutable'),
            ('zonecontrol.html', 'gzip, br', 'br' if brotli else 'gzip', 'no-cache'),
            ('service_worker.js', 'gzip', 'gzip', 'no-cache'),
            ('zonecontrol.webmanifest', 'gzip', 'gzip', 'no-cache'),
            ('icons/zonecontrol-192.png', 'gzip, br', None, 'no-cache'),
        ]
        for name, accept, encoding, caching in cases:
            status, headers, body = get(base + name, accept)
            what = '%s with Accept-Encoding %r' % (name, accept)
            if status != 200 or headers.get('content-encoding') != encoding:
                raise Failure('%s came as %d, Content-Encoding %r instead of %r' % (
                    what, status, headers.get('content-encoding'), encoding))
            if caching not in headers.get('cache-control', ''):
                raise Failure('%s has Cache-Control %r, not %s' % (
                    what, headers.get('cache-control'), caching))
            if name.endswith('.png'):
                continue
            if 'accept-encoding' not in headers.get('vary', '').lower():
                raise Failure('%s has no Vary: Accept-Encoding' % what)
            if name == wasm and decoded(headers, body) != module:
                raise Failure('%s does not decode to the built module' % what)
        types = {wasm: 'application/wasm', 'zonecontrol.webmanifest': 'application/manifest+json'}
        for name, wanted in types.items():
            if get(base + name)[1].get('content-type') != wanted:
                raise Failure('%s is not sent as %s' % (name, wanted))
        # An unchanged page costs a 304 on the next visit.
        _, headers, _ = get(base + 'zonecontrol.html', 'br')
        status, _, body = get(base + 'zonecontrol.html', 'br',
                              {'If-None-Match': headers.get('etag', '')})
        if status != 304 or body:
            raise Failure('revalidating the unchanged page gave %d with %d bytes' % (
                status, len(body)))
        sizes = {kind: os.path.getsize(os.path.join(context.build, 'zonecontrol.' + kind))
                 for kind in LOADED}
        if sizes != build['sizes']:
            raise Failure('the page expects %s bytes, the build has %s' % (build['sizes'], sizes))
        for kind in LOADED:
            path = os.path.join(context.build, build['files'][kind])
            with open(path, 'rb') as a, open(os.path.join(context.build,
                                                          'zonecontrol.' + kind), 'rb') as b:
                if a.read() != b.read():
                    raise Failure('%s differs from zonecontrol.%s' % (path, kind))
    finally:
        site.close()


# --- installable ----------------------------------------------------------------------------

def installable(context):
    page = context.new_page(context.new_browser())
    page.open()
    wait_for_menu(page)
    wait_for_offline_copy(page)
    errors = page.send('Page.getInstallabilityErrors').get('installabilityErrors', [])
    if errors:
        raise Failure('Chromium will not install the page: %s' % ', '.join(
            error.get('errorId', '?') for error in errors))
    manifest = page.send('Page.getAppManifest')
    if manifest.get('errors'):
        raise Failure('the manifest has errors: %s' % manifest['errors'])
    parsed = json.loads(manifest.get('data') or '{}')
    for key in ('name', 'short_name', 'description', 'start_url', 'theme_color',
                'background_color'):
        if not parsed.get(key):
            raise Failure('the manifest has no %s' % key)
    if parsed.get('display') != 'standalone' or parsed.get('orientation') != 'any':
        raise Failure('the manifest shows the page %r, %r' % (
            parsed.get('display'), parsed.get('orientation')))
    purposes = set()
    for icon in parsed.get('icons', []):
        with open(os.path.join(context.build, icon['src']), 'rb') as f:
            image = PngImage(f.read())
        if icon['sizes'] != '%dx%d' % (image.width, image.height):
            raise Failure('%s is %d x %d, the manifest says %s' % (
                icon['src'], image.width, image.height, icon['sizes']))
        purposes.add((icon.get('purpose', 'any'), image.width))
        if icon.get('purpose') == 'maskable':
            maskable_safe(icon['src'], image)
    if not {('any', 192), ('any', 512), ('maskable', 512)} <= purposes:
        raise Failure('the manifest\'s icons are %s' % sorted(purposes))
    links = page.evaluate('[!!document.querySelector("link[rel=apple-touch-icon]"),'
                          ' !!document.querySelector("link[rel=icon]"),'
                          ' document.querySelector("meta[name=theme-color]").content]')
    if links[:2] != [True, True] or links[2] != parsed['theme_color']:
        raise Failure('the page\'s icon links and theme colour are %r (manifest %s)' % (
            links, parsed['theme_color']))
    console_levels(page)


def maskable_safe(name, image):
    """A phone may cut a maskable icon to any shape that keeps the middle circle (radius 0.4
    of the side): outside it there is only the ground."""
    ground, middle_point = image.pixel(0, 0), (image.width - 1) / 2.0
    for y in range(0, image.height, 4):
        for x in range(0, image.width, 4):
            outside = (x - middle_point) ** 2 + (y - middle_point) ** 2 > (0.4 * image.width) ** 2
            if outside and max(abs(a - b) for a, b in zip(image.pixel(x, y), ground)) > 2:
                raise Failure('%s draws %s at (%d, %d), outside the safe circle' % (
                    name, image.pixel(x, y), x, y))


def console_levels(page):
    """The game's log lines reach the console at their own level: information is no warning."""
    lines = page.console()
    informed = [line for line in lines if line.startswith('info: [info] ')]
    misfiled = [line for line in lines if re.match(r'(?!info)\w+: \[info\] ', line) or
                re.match(r'(?!warning)\w+: \[warning\] ', line) or
                re.match(r'(?!error)\w+: \[(error|exception)\] ', line)]
    if not informed or misfiled:
        raise Failure('the game\'s log lines go to the wrong console level: %d info lines, '
                      'misfiled %s' % (len(informed), misfiled[:3]))


# --- the page's words follow the game ------------------------------------------------------

def page_words(context):
    """The game records its language as it plays; the page speaks the one recorded, else the
    device's, else English."""
    page = context.new_page(context.new_browser())
    user_agent = page.evaluate('navigator.userAgent')
    page.send('Emulation.setUserAgentOverride', {'userAgent': user_agent,
                                                 'acceptLanguage': 'ru-RU,ru'})
    page.open()
    wait_for_menu(page)
    recorded = 'localStorage.getItem("zonecontrol.language")'
    # The game follows the device, as the page does; it records a language once it is shown.
    page.wait('the game to record Russian', lambda: page.evaluate(recorded) == 'Russian')
    restart = {language: table_text('Web.csv', 'Web/Restart', language)
               for language in ('English', 'Russian')}
    # (what the game recorded, the language the page speaks) on a Russian device
    cases = [(None, 'Russian'), ('English', 'English'), ('Russian', 'Russian'),
             ('Klingon', 'Russian'), ('', 'Russian')]
    for stored, wanted in cases:
        spoken = page.evaluate(
            '(function (key, stored) { if (stored === null) localStorage.removeItem(key);'
            ' else localStorage.setItem(key, stored);'
            ' return [zcPageWords.language, zcPageWords.text("Web/Restart"),'
            ' zcPageWords.text("Web/NoSuchKey")]; })("zonecontrol.language", %s)'
            % json.dumps(stored))
        if spoken != [wanted, restart[wanted], 'Web/NoSuchKey']:
            raise Failure('with %r recorded on a Russian device the page says %r' % (
                stored, spoken))
    # A change made in the game is recorded at once.
    accept_consent(page)
    page.tap('SettingsButton')
    english = table_text('Language.csv', 'Language/English', 'Russian')
    for _ in range(4):
        if page.wait('the language chooser', lambda: page.object('Language')).get(
                'text') == english:
            break
        page.tap('NextLanguageButton')
    page.wait('the game to record English', lambda: page.evaluate(recorded) == 'English')
    spoken = page.evaluate('[document.documentElement.lang, zcPageWords.language]')
    if spoken != ['en', 'English']:
        raise Failure('after the change to English the page is %r' % spoken)


# --- offline ----------------------------------------------------------------------------------

def offline_reload(context):
    site = Site(context.build)
    try:
        page = context.new_page(context.new_browser(), url=site.url, **PHONE)
        page.open()
        wait_for_menu(page)
        accept_consent(page)
        wait_for_offline_copy(page)
        page.wait('the consent to be written', lambda: page.evaluate(
            '!Module.zcStorage.syncing && !Module.zcStorage.again'))
        # No server and no network: everything comes from the offline copy.
        site.stop()
        page.send('Network.enable')
        page.send('Network.emulateNetworkConditions', OFFLINE)
        page.open(reload=True)
        wait_for_menu(page)
        load = page.evaluate('zcLoad')
        if load['received'] != load['expected']:
            raise Failure('offline, the page got %s of %s bytes' % (
                load['received'], load['expected']))
        page.linger(1.0)
        if page.object('AcceptButton'):
            raise Failure('offline, the stored consent was not read back')
        page.tap('FastGameButton')
        page.wait('a match offline', lambda: page.usable('PauseButton'), timeout=20)
        page.tap('PauseButton')
        page.tap('PauseMenuButton')
        page.tap('LeaveButton')
        page.tap('ShopButton')
        page.wait('the shop offline', lambda: page.object('ShopScreen'))
        page.screenshot('offline-shop.png')
    finally:
        site.close()


# --- a new build takes over whole -------------------------------------------------------------

def marked_build(source, folder, mark):
    """A copy of the page's files in `folder` whose script and module both carry `mark`, as if
    rebuilt from changed sources, finished as make web finishes a build."""
    os.makedirs(folder)
    for name in ('zonecontrol.html', 'zonecontrol.js', 'zonecontrol.wasm', 'zonecontrol.data'):
        shutil.copyfile(os.path.join(source, name), os.path.join(folder, name))
    if mark:
        with open(os.path.join(folder, 'zonecontrol.js'), 'a') as f:
            f.write('\nwindow.zcMark = %s;\n' % json.dumps(mark))
        # A custom section: id 0, its size, then the name and the contents.
        name, body = b'zcmark', mark.encode()
        payload = bytes([len(name)]) + name + body
        with open(os.path.join(folder, 'zonecontrol.wasm'), 'ab') as f:
            f.write(b'\0' + bytes([len(payload)]) + payload)
    return finish_page.finish(folder, quick=True)


def running_marks(page):
    """(the script's mark, the module's mark): 'old' for the unmarked build."""
    return tuple(page.evaluate(
        '(function () { var s = WebAssembly.Module.customSections(zcLoad.wasmModule, "zcmark");'
        ' return [window.zcMark || "old",'
        ' s.length ? new TextDecoder().decode(s[0]) : "old"]; })()'))


def update_notice(page):
    return page.evaluate('(function () { var box = document.getElementById("update");'
                         ' return box.hidden ? null : box.textContent.trim(); })()')


def update(context):
    scratch = tempfile.mkdtemp(prefix='zc-builds-')
    site = None
    try:
        caches = {mark: marked_build(context.build, os.path.join(scratch, mark),
                                     None if mark == 'old' else mark)
                  for mark in ('old', 'new', 'newer')}
        site = Site(os.path.join(scratch, 'old'))
        page = context.new_page(context.new_browser(), url=site.url)
        page.open()
        wait_for_menu(page)
        wait_for_offline_copy(page)
        # A player's next visit: the page is now the worker's.
        page.open(reload=True)
        wait_for_menu(page)
        told = table_text('Web.csv', 'Web/UpdateReady', 'English')

        def check_update(mark, left_at):
            site.show(os.path.join(scratch, mark))
            page.evaluate('navigator.serviceWorker.getRegistration().then(function (r) {'
                          ' return r.update(); }).then(function () { return true; })')
            notice = page.wait('the notice that an update is ready', lambda: update_notice(page),
                               timeout=60)
            if not notice.startswith(told):
                raise Failure('the update notice reads %r' % notice)
            page.screenshot('update-%s.png' % mark)
            if running_marks(page) != (left_at, left_at):
                raise Failure('before the restart the page runs %s' % (running_marks(page),))
            # Asked again, the game is not told twice.
            page.evaluate('navigator.serviceWorker.getRegistration().then(function (r) {'
                          ' return r.update(); }).then(function () { return true; })')
            page.linger(1.0)
            if page.evaluate('zcUpdates.state.told') != 1:
                raise Failure('the game was told %d times of one update' % page.evaluate(
                    'zcUpdates.state.told'))
            held = caches_held(page)
            if held != sorted([caches[left_at], caches[mark]]):
                raise Failure('while the update waits the caches are %s' % held)

        def check_taken_over(mark):
            def running():
                try:
                    return running_marks(page) == (mark, mark) and page.object('FastGameButton')
                except Failure:  # between two documents
                    return False
            page.wait('the %s build to run' % mark, running, timeout=60)
            # Its worker takes over from the page of its build, and the older cache goes.
            page.wait('only the %s build\'s cache to be left' % mark,
                      lambda: caches_held(page) == [caches[mark]], timeout=20)
            if update_notice(page) or page.evaluate('zcUpdates.state.told'):
                raise Failure('the new build still says an update is ready')

        # The next start plays the new build: a reload lets it take over before the game runs.
        check_update('new', 'old')
        page.open(reload=True)
        check_taken_over('new')
        # Restarting when told does the same at once.
        check_update('newer', 'new')
        button = page.evaluate('(function () { var r = document.getElementById("restart")'
                               '.getBoundingClientRect(); return [r.left, r.top, r.width,'
                               ' r.height]; })()')
        page.touch('touchStart', middle(button))
        page.touch('touchEnd')
        check_taken_over('newer')
    finally:
        if site:
            site.close()
        shutil.rmtree(scratch, ignore_errors=True)


# --- the load over a slow phone network -------------------------------------------------------

def slow_network(context):
    freeze_pages(context)
    site = Site(context.build)
    try:
        page = context.new_page(context.new_browser(), url=site.url, **PHONE)
        page.send('Network.enable')
        page.send('Network.emulateNetworkConditions', SLOW_4G)
        page.send('Emulation.setCPUThrottlingRate', {'rate': 4})
        page.open()
        # The bar is there from the first paint and counts the bytes as they come.
        shown = page.evaluate('[document.getElementById("status").textContent,'
                              ' !document.getElementById("splash").hidden]')
        pattern = re.escape(table_text('Web.csv', 'Web/Loading', 'English')).replace(
            r'\{0\}', r'[\d.]+').replace(r'\{1\}', r'[\d.]+')
        if not shown[1] or not re.fullmatch(pattern, shown[0]):
            raise Failure('while loading the page shows %r' % (shown,))
        first = menu_time(page)
        load = page.evaluate('zcLoad')
        expected = sum(load['expected'][kind] for kind in LOADED)
        sizes = sum(os.path.getsize(os.path.join(context.build, 'zonecontrol.' + kind))
                    for kind in LOADED)
        if load['received'] != load['expected'] or expected != sizes:
            raise Failure('the bar counted %s of %s bytes; the build has %d' % (
                load['received'], load['expected'], sizes))
        paint = page.evaluate('(performance.getEntriesByName("first-contentful-paint")[0] || '
                              '{}).startTime || 0')
        context.figures['slow 4G first paint ms (target 300)'] = round(paint)
        context.figures['slow 4G first visit menu s (target 14)'] = round(first / 1000, 2)
        wait_for_offline_copy(page, timeout=90)
        page.open()
        context.figures['slow 4G repeat visit menu s (target 1.0)'] = round(
            menu_time(page) / 1000, 2)
        site.stop()
        page.send('Network.emulateNetworkConditions', OFFLINE)
        page.open()
        context.figures['offline repeat visit menu s (target 1.0)'] = round(
            menu_time(page) / 1000, 2)
    finally:
        site.close()


# (name, function of a chromium.Context) pairs, run in this order after the play check.
CHECKS = (
    ('served', served),
    ('installable', installable),
    ('page words', page_words),
    ('offline reload', offline_reload),
    ('update', update),
    ('slow network', slow_network),
)
