"""Checks of make test-web (see test_web.py): the game's life in a phone's browser.

- back: the phone's Back closes the screen on top, pauses a running match, and on the menu
  asks whether to leave; confirming goes back past the page for real.
- hidden tab: a hidden tab (its window minimised) suspends the sound at once; back in sight,
  the running match shows its pause and the sound runs again.
- two tabs: a second tab says the game is open elsewhere and starts nothing until "Play here",
  which moves the game to it; what each tab wrote (coins in one, the language in the other)
  is all there in the end, in both. A playing tab that does not answer has the game taken and
  writes nothing once it wakes; one that was closed leaves the game to the next.
- no webgl: without WebGL the software renderer's picture fills the canvas at a device pixel
  ratio of 3, and taps work on what is drawn.
- pixel ratio: a change of the device pixel ratio without a resize is followed by the canvas.
- full screen: a tap on the settings' full-screen switch makes the page full screen, and the
  switch says so.

Each check starts a browser of its own (its own profile, so its own data and lock), and a
second tab is a window of its own, so that both stay in sight.
"""

import threading
import time

from chromium import HEIGHT, WIDTH, Failure, Page, middle, table_text

PHONE = (390, 844, 3)


def window_page(context, browser, width=WIDTH, height=HEIGHT, scale=1):
    """A page in a window of its own: a tab opened in a window hides the tab shown before."""
    page = Page.__new__(Page)
    page.browser, page.url, page.out_dir = browser, context.url, context.out_dir
    page.target = browser.call('Target.createTarget', {
        'url': 'about:blank', 'newWindow': True})['targetId']
    page.session = browser.call('Target.attachToTarget', {
        'targetId': page.target, 'flatten': True})['sessionId']
    for domain in ('Page', 'Runtime'):
        page.send(domain + '.enable')
    page.send('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': True})
    page.send('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
    context.pages.append(page)
    return page


def start(page, consent=True):
    """Opens the game up to its menu; the first start's consent prompt accepted."""
    page.open()
    page.wait('the game\'s first frame', lambda: page.frames() > 0, timeout=30)
    page.wait('the menu', lambda: page.usable('FastGameButton'), timeout=20)
    if consent:
        page.tap('AcceptButton')
        page.wait('the consent prompt to close', lambda: not page.object('ConsentPanel'))


def tap_at(page, point):
    page.touch('touchStart', point)
    page.settle()
    page.touch('touchEnd')
    page.settle()


def dom_rect(page, selector):
    return page.evaluate('(function () { var e = document.querySelector(%r); if (!e) return null;'
                         ' var r = e.getBoundingClientRect(); return [r.left, r.top, r.width,'
                         ' r.height]; })()' % selector)


def press_back(page):
    """The browser's Back: to the history entry before the current one."""
    history = page.send('Page.getNavigationHistory')
    index = history['currentIndex']
    if index < 1:
        raise Failure('Back has nowhere to go: the history is %r' % [
            entry['url'] for entry in history['entries']])
    page.send('Page.navigateToHistoryEntry', {'entryId': history['entries'][index - 1]['id']})


def window_state(page, state):
    window = page.browser.call('Browser.getWindowForTarget', {}, page.session)['windowId']
    page.browser.call('Browser.setWindowBounds', {'windowId': window,
                                                   'bounds': {'windowState': state}})


def sound_state(page):
    return page.evaluate('(function () { var s = Module.SDL2 && Module.SDL2.audioContext;'
                         ' return s ? s.state : null; })()')


def written(page):
    page.wait('the data to be written to IndexedDB', lambda: page.evaluate(
        '!Module.zcStorage.syncing && !Module.zcStorage.again'))


def menu_shown(page):
    return page.usable('FastGameButton') and not page.object('QuitPopup')


# --- back --------------------------------------------------------------------------------------

def back(context):
    page = context.new_page(context.new_browser())
    start(page)
    if not page.evaluate('!!(history.state && history.state.zonecontrol)'):
        raise Failure('the page keeps no history entry of its own once played')
    entries = page.evaluate('history.length')

    page.tap('SettingsButton')
    page.wait('the settings', lambda: page.usable('NextLanguageButton'))
    press_back(page)
    page.wait('Back to close the settings', lambda: menu_shown(page) and not page.object(
        'NextLanguageButton'))

    page.tap('FastGameButton')
    page.wait('the match', lambda: page.usable('PauseButton'))
    press_back(page)
    page.wait('Back to pause the match', lambda: page.usable('ResumeButton'))
    press_back(page)
    page.wait('Back to close the pause', lambda: page.usable('PauseButton') and not page.object(
        'ResumeButton'))

    page.tap('PauseButton')
    page.tap('PauseMenuButton')
    page.tap('LeaveButton')
    page.wait('the menu after the match', lambda: menu_shown(page))
    press_back(page)
    page.wait('Back on the menu to ask whether to leave', lambda: page.usable('QuitButton'))
    press_back(page)
    page.wait('Back to close the question', lambda: menu_shown(page))
    if page.evaluate('history.length') != entries:
        raise Failure('the history grew from %d to %d entries' % (
            entries, page.evaluate('history.length')))

    press_back(page)
    # The page goes as the finger lifts: no frames of it to wait for afterwards.
    quit_button = page.wait('the question again', lambda: page.usable('QuitButton'))
    page.touch('touchStart', middle(quit_button['rect']))
    page.settle()
    page.touch('touchEnd')
    page.wait('the page to go back for real', lambda: page.evaluate(
        'location.href') == 'about:blank', timeout=10)


# --- a hidden tab ------------------------------------------------------------------------------

def hidden_tab(context):
    page = context.new_page(context.new_browser())
    start(page)
    page.tap('FastGameButton')
    page.wait('the match', lambda: page.usable('PauseButton'))
    page.wait('the sound to run', lambda: sound_state(page) == 'running')

    window_state(page, 'minimized')
    page.wait('the tab to be hidden', lambda: page.evaluate('document.hidden'))
    page.wait('the sound to stop', lambda: sound_state(page) == 'suspended', timeout=5)

    window_state(page, 'normal')
    page.wait('the tab in sight again', lambda: not page.evaluate('document.hidden'))
    page.wait('the pause on the return', lambda: page.usable('ResumeButton'), timeout=10)
    page.wait('the sound to run again', lambda: sound_state(page) == 'running', timeout=5)
    page.screenshot('hidden-tab-back.png')


# --- two tabs ----------------------------------------------------------------------------------

def elsewhere(page):
    """The notice's text while it is shown, else None."""
    return page.evaluate('(function () { var e = document.getElementById("zc-elsewhere");'
                         ' return e && e.isConnected ? e.textContent : null; })()')


def play_here(page):
    rect = page.wait('the Play here button', lambda: dom_rect(page, '#zc-play-here'))
    tap_at_dom(page, middle(rect))


def tap_at_dom(page, point):
    """A tap where no game frames come to count (a page showing the notice)."""
    page.touch('touchStart', point)
    time.sleep(0.1)
    page.touch('touchEnd')


def money(page):
    page.tap('ShopButton')
    shown = page.wait('the balance', lambda: (page.object('Money') or {}).get('text'))
    page.tap('BackButton')
    page.wait('the menu after the shop', lambda: menu_shown(page))
    return shown


def earn_coins(page):
    page.tap('ShopButton')
    page.tap('WatchCoinsButton')
    page.wait('the advert to let go', lambda: (page.object('Timer') or {}).get('text') == '0',
              timeout=20)
    page.tap('CloseButton')
    page.wait('the coins', lambda: (page.object('Money') or {}).get('text') == '30')
    page.tap('BackButton')
    page.wait('the menu after the shop', lambda: menu_shown(page))


def two_tabs(context):
    # Both tabs open before anything is written: each would load the same data.
    browser = context.new_browser()
    first = context.new_page(browser)
    start(first)
    second = window_page(context, browser)
    second.open()
    wanted = table_text('Web.csv', 'Web/OpenElsewhere', 'English')
    notice = second.wait('the notice in the second tab', lambda: elsewhere(second), timeout=10)
    if wanted not in notice:
        raise Failure('the second tab says %r, not %r' % (notice, wanted))
    earn_coins(first)
    written(first)
    if second.frames() or elsewhere(first):
        raise Failure('the second tab started a game beside the first')

    # Play here: the first tab writes, stops and says so; the second loads and plays.
    play_here(second)
    first.wait('the notice in the first tab', lambda: elsewhere(first), timeout=10)
    stopped = first.frames()
    second.wait('the game in the second tab', lambda: second.usable('FastGameButton'), timeout=30)
    second.linger(1.0)
    if first.frames() != stopped:
        raise Failure('the first tab runs frames after it handed the game over')
    if second.object('AcceptButton'):
        raise Failure('the second tab asks for consent given in the first')
    coins = money(second)
    if coins != '30':
        raise Failure('the second tab has %r coins, not the 30 earned in the first' % coins)

    second.tap('SettingsButton')
    russian = table_text('Language.csv', 'Language/Russian', 'Russian')
    for _ in range(4):
        if (second.wait('the language chooser', lambda: second.object('Language')) or {}).get(
                'text') == russian:
            break
        second.tap('NextLanguageButton')
    second.tap('BackButton')
    written(second)

    # Back to the first tab: it starts again from what the second wrote.
    play_here(first)
    second.wait('the notice in the second tab again', lambda: elsewhere(second), timeout=10)
    menu_text = table_text('Menu.csv', 'Menu/FastGame', 'Russian')
    first.wait('the first tab\'s game in Russian', lambda: (
        first.object('FastGameButton') or {}).get('text') == menu_text, timeout=30)
    coins = money(first)
    if coins != '30':
        raise Failure('back in the first tab the coins read %r, not 30' % coins)
    first.screenshot('two-tabs-first-again.png')

    # A playing tab that does not answer (its page busy) has the game taken after a while;
    # once it wakes it stops and may write nothing.
    busy = threading.Thread(target=first.evaluate, daemon=True, args=(
        '(function () { var end = Date.now() + 9000; while (Date.now() < end) {} })()',))
    busy.start()
    time.sleep(0.5)
    play_here(second)
    second.wait('the game taken from the busy tab', lambda: second.usable('FastGameButton'),
                timeout=20)
    busy.join(20)
    first.wait('the woken tab to stop', lambda: elsewhere(first) and not first.evaluate(
        'Module.zcPlayer.mayWrite()'), timeout=10)
    if money(second) != '30':
        raise Failure('the tab that took the game has lost the coins')

    # A playing tab that was closed (or killed) leaves the game to the next that asks.
    browser.call('Target.closeTarget', {'targetId': second.target})
    context.pages.remove(second)
    play_here(first)
    first.wait('the game after the playing tab closed', lambda: (
        first.object('FastGameButton') or {}).get('text') == menu_text, timeout=30)


# --- without WebGL -----------------------------------------------------------------------------

def no_webgl(context):
    browser = context.new_browser(['--disable-3d-apis', '--disable-webgl'])
    width, height, scale = PHONE
    page = context.new_page(browser, width=width, height=height, scale=scale)
    start(page, consent=False)
    if page.evaluate('!!document.createElement("canvas").getContext("webgl")'):
        raise Failure('the browser has WebGL after all')
    # The screenshot holds the device's pixels. Down the middle of each button the game says
    # it drew, its fill, words and edge must show; a picture in the canvas's top-left ninth
    # leaves the page's plain ground there.
    image = page.screenshot('no-webgl.png')
    if (image.width, image.height) != (width * scale, height * scale):
        raise Failure('the screenshot is %d x %d' % (image.width, image.height))
    for name in ('FastGameButton', 'SettingsButton'):
        rect = page.object(name)['rect']
        x = int((rect[0] + rect[2] / 2.0) * scale)
        light = [sum(image.pixel(x, y)[:3]) / 3.0 for y in range(
            int(rect[1] * scale), int((rect[1] + rect[3]) * scale))]
        if not light or max(light) - min(light) < 60:
            raise Failure('%s at %r is not drawn there: its column of pixels runs from %s to %s'
                          % (name, rect, min(light or [0]), max(light or [0])))
    page.tap('AcceptButton')
    page.wait('the consent prompt to close', lambda: not page.object('ConsentPanel'))
    page.evaluate('Module.zcFrames.times = []')
    page.tap('FastGameButton')
    page.wait('the match after the tap', lambda: page.usable('PauseButton'))
    page.linger(2.0)
    times = sorted(page.evaluate('Module.zcFrames.times'))
    context.figures['frame ms median/p90/max (no WebGL, a match starting)'] = '%.1f/%.1f/%.1f' % (
        times[len(times) // 2], times[len(times) * 9 // 10], times[-1])


# --- the pixel ratio ---------------------------------------------------------------------------

def pixel_ratio(context):
    width, height, scale = PHONE
    page = context.new_page(context.new_browser(), width=width, height=height, scale=scale)
    start(page, consent=False)

    def canvas():
        return page.evaluate('[Module.canvas.width, Module.canvas.height]')
    if canvas() != [width * scale, height * scale]:
        raise Failure('at ratio %d the canvas holds %r pixels' % (scale, canvas()))
    before = page.object('FastGameButton')['rect']
    page.send('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': 2, 'mobile': True})
    page.wait('the canvas to follow the ratio 2', lambda: canvas() == [width * 2, height * 2],
              timeout=5)
    page.settle(3)
    after = page.object('FastGameButton')['rect']
    if max(abs(a - b) for a, b in zip(before, after)) > 1:
        raise Failure('the menu moved from %r to %r with the ratio' % (before, after))


# --- full screen -------------------------------------------------------------------------------

def full_screen(context):
    page = context.new_page(context.new_browser())
    start(page)
    page.tap('SettingsButton')
    # Where the switch stands once the screen has come in.
    seen = []

    def still():
        rect = (page.object('FullScreenSwitch') or {}).get('rect')
        seen.append(rect)
        page.settle()
        return rect if rect and len(seen) > 1 and seen[-2] == rect else None
    rect = page.wait('the full-screen switch to stand still', still)
    tap_at(page, middle(rect))
    page.wait('the page in full screen', lambda: page.evaluate('!!document.fullscreenElement'),
              timeout=5)
    words = {on: table_text('Settings.csv', 'Settings/' + on, 'English') for on in ('On', 'Off')}

    def switch_says(word):
        # The switch flips as it is tapped and shows the window's state once that has had
        # time to follow.
        page.linger(1.5)
        said = (page.object('FullScreenSwitch') or {}).get('text')
        if said != words[word]:
            raise Failure('the full-screen switch says %r, not %r' % (said, words[word]))
    switch_says('On')
    tap_at(page, middle(rect))
    page.wait('the page out of full screen', lambda: page.evaluate(
        '!document.fullscreenElement'), timeout=5)
    switch_says('Off')


# (name, function of a chromium.Context) pairs, run in this order after the play check.
CHECKS = (
    ('back', back),
    ('hidden tab', hidden_tab),
    ('two tabs', two_tabs),
    ('no webgl', no_webgl),
    ('pixel ratio', pixel_ratio),
    ('full screen', full_screen),
)
