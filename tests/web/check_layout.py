"""Checks of make test-web (see test_web.py): layout.

Every screen of the game on a phone held either way, 390 x 844 and 844 x 390 CSS px at three
device pixels to the CSS pixel: each control a finger taps is at least 44 x 44 CSS px and each
text at least 12 CSS px tall, as the page's query hook (Module.zcQuery) measures them (a text
where the hook tells its size).
"""

from chromium import Failure

PHONE = (390, 844)
SCALE = 3
SMALLEST_CONTROL = 44.0
SMALLEST_TEXT = 12.0
#What each screen shows, by the names the hook finds(one object each; a switch's or a
#chooser 's buttons fill their row' s object).Names that may be missing are marked with '?':
#the full - screen switch where the browser cannot fill the screen, the buttons of the dice the
#shop shows only one of, the roll button where the dice roll by themselves.
CONTROLS = {
    'consent': ('AcceptButton', 'DeclineButton'),
    'menu': ('FastGameButton', 'CustomGameButton', 'ShopButton', 'RecordsButton',
             'HowToPlayButton', 'SettingsButton', 'ContinueButton?'),
    'settings': ('AnimationsSwitch', 'AutoDicesSwitch', 'DelaysSwitch', 'AnimationsBackSwitch',
                 'PlacementHintSwitch', 'AllowUndoSwitch', 'PreviousLanguageButton',
                 'NextLanguageButton', 'PreviousThemeButton', 'NextThemeButton',
                 'SoundVolumeSlider', 'MusicVolumeSlider', 'FrameRateSwitch',
                 'FullScreenSwitch?', 'PrivacyButton', 'PolicyButton', 'BackButton'),
    'records': ('BackButton',),
    'shop': ('WatchCoinsButton', 'PreviousDiceButton', 'NextDiceButton', 'DiceSelectButton?',
             'DiceBuyButton?', 'DiceWatchButton?', 'ActionButton', 'BackButton'),
    'custom match': ('MapSizeSlider', 'PlayersSlider', 'HumansSlider', 'TurnLeftButton',
                     'ShuffleButton', 'TurnRightButton', 'CornerTouchSwitch',
                     'LastStandingSwitch', 'FullBoardEndsSwitch', 'StartButton', 'BackButton'),
    'guide': ('TutorialSkipButton',),
    'match': ('PauseButton', 'HistoryButton', 'RollButton?', 'ConfirmButton?', 'UndoButton?'),
    'pause': ('ResumeButton', 'PauseSettingsButton', 'PauseRestartButton', 'PauseMenuButton'),
    'restart question': ('RestartYesButton', 'RestartNoButton'),
    'leave question': ('LeaveButton', 'StayButton'),
    'new match question': ('NewMatchYesButton', 'KeepMatchButton'),
}
#Texts that stand alone, beside the controls' own labels.
TEXTS = {
    'settings': ('Title', 'AnimationsLabel', 'AutoDicesLabel', 'DelaysLabel',
                 'AnimationsBackLabel', 'PlacementHintLabel', 'AllowUndoLabel', 'LanguageLabel',
                 'Language', 'ThemeLabel', 'Theme', 'SoundVolumeLabel', 'MusicVolumeLabel',
                 'FrameRateLabel', 'FullScreenLabel?'),
    'records': ('Title', 'TableTitle'),
    'custom match': ('Title', 'MapSizeLabel', 'MapSizeValue', 'PlayersLabel', 'HumansLabel',
                     'ColoursLabel', 'CornersLabel', 'RulesLabel', 'CornerTouchLabel'),
}


def still(page, name):
    """Waits until `name` stands still: screens slide and popups grow as they come."""
    last = [None]

    def unmoved():
        page.settle(3)
        rect = (page.object(name) or {}).get('rect')
        same = rect is not None and rect == last[0]
        last[0] = rect
        return same
    page.wait('%s to stand still' % name, unmoved, timeout=10)


class Visit:
    """One pass over the screens at one shape, gathering what is too small."""

    def __init__(self, page, shape, problems, smallest):
        self.page, self.shape, self.problems, self.smallest = page, shape, problems, smallest
        self.seen = set()  # what is too small, said once though it shows on several screens

    def problem(self, key, line):
        if key not in self.seen:
            self.seen.add(key)
            self.problems.append('%s %s' % (self.shape, line))

    def measure(self, screen):
#Everything the scene shows, when the page can list it; the screen's names otherwise.
        listed = self.page.query('shown')
        if listed and 'controls' in listed:
            self.check_listed(screen, listed)
            return
        for name in CONTROLS.get(screen, ()):
            self.check(screen, name, control=True)
        for name in TEXTS.get(screen, ()):
            self.check(screen, name, control=False)

    def check(self, screen, name, control):
        optional = name.endswith('?')
        name = name.rstrip('?')
        found = self.page.object(name)
        if not found or not found.get('rect'):
            if not optional:
                self.problem((screen, name), '%s: %s is not shown' % (screen, name))
            return
        if control:
            self.control(screen, name, found['rect'])
        if 'fontSize' in found and found.get('text'):
            self.text(screen, name, found['text'], found['fontSize'])

    def check_listed(self, screen, listed):
        for entry in listed['controls']:
            self.control(screen, entry['name'], entry['rect'])
        for entry in listed.get('texts', ()):
            self.text(screen, entry['name'], entry['text'], entry['size'])

    def control(self, screen, name, rect):
        side = min(rect[2], rect[3])
        self.smallest['control'] = min(self.smallest.get('control', side), side)
        if side < SMALLEST_CONTROL - 0.01:
            key = (name, round(rect[2], 1), round(rect[3], 1))
            self.problem(key, '%s: %s is %.1f x %.1f CSS px' % (screen, name, rect[2], rect[3]))

    def text(self, screen, name, words, size):
        self.smallest['text'] = min(self.smallest.get('text', size), size)
        if size < SMALLEST_TEXT - 0.01:
            self.problem((name, words, round(size, 1)), '%s: %s "%s" is %.1f CSS px' % (
                screen, name, words, size))

    def open(self, button, screen, ready):
        """Taps `button`, waits for `ready` (a usable button, or a shown object) and for the
        screen to settle, and measures it."""
        page = self.page
        page.tap(button)
        shown = page.usable if ready.endswith('Button') else page.object
        page.wait('the %s (%s)' % (screen, ready), lambda: shown(ready))
        still(page, ready)
        self.measure(screen)

    def new_match(self, button, screen, ready):
        """Opens what `button` leads to towards a new match; a match left to continue is
        given up when the question comes."""
        page = self.page
        page.tap(button)
        page.wait('the %s (%s)' % (screen, ready), lambda: page.usable(ready) or page.usable(
            'NewMatchYesButton'))
        if not page.usable(ready):
            still(page, 'NewMatchYesButton')
            page.tap('NewMatchYesButton')
            page.wait('the %s (%s)' % (screen, ready), lambda: page.usable(ready))
        still(page, ready)
        self.measure(screen)

    def roll(self):
        """Waits for the player's roll (tapping Roll when the dice wait for it): from the first
        roll on, a match is kept to be continued."""
        page = self.page

        def rolled():
            if page.usable('RollButton'):
                page.tap('RollButton')
            selection = page.query('tiles Selections')
            return selection and selection.get('found') and selection['cells']
        page.wait('the first roll', rolled, timeout=30)

    def leave_match(self):
        page = self.page
        page.tap('PauseButton')
        page.tap('PauseMenuButton')
        self.leave()

    def leave(self):
        """Leaves the match from the question, and waits until the menu has settled."""
        page = self.page
        page.tap('LeaveButton')
        page.wait('the menu', lambda: page.usable('SettingsButton'))
        still(page, 'SettingsButton')

    def screens(self):
        page = self.page
        page.wait('the menu', lambda: page.usable('SettingsButton'))
        still(page, 'SettingsButton')
        self.measure('menu')
        self.open('SettingsButton', 'settings', 'PrivacyButton')
        page.tap('BackButton')
        self.open('RecordsButton', 'records', 'RecordsScreen')
        page.tap('BackButton')
        self.open('ShopButton', 'shop', 'WatchCoinsButton')
        page.tap('BackButton')
        self.new_match('CustomGameButton', 'custom match', 'StartButton')
        self.new_match('StartButton', 'match', 'PauseButton')
        self.open('PauseButton', 'pause', 'ResumeButton')
        self.open('PauseSettingsButton', 'settings', 'PrivacyButton')
        page.tap('BackButton')
        self.open('PauseRestartButton', 'restart question', 'RestartNoButton')
        page.tap('RestartNoButton')
        self.open('PauseMenuButton', 'leave question', 'StayButton')
        self.leave()
#A quick match(guided on a first start) left for the menu waits there to be
#continued, and a new match asks first.
        self.new_match('FastGameButton', 'match', 'PauseButton')
        if page.usable('TutorialSkipButton'):
            self.measure('guide')
            page.tap('TutorialSkipButton')
        self.roll()
        self.leave_match()
        page.wait('the offer to continue', lambda: page.usable('ContinueButton'))
        still(page, 'ContinueButton')
        self.measure('menu')
        self.open('FastGameButton', 'new match question', 'KeepMatchButton')
        page.tap('KeepMatchButton')


def canvas_shape(page):
    """The canvas's CSS size, and whether its pixels are wider than tall."""
    return page.evaluate('(function () { var c = Module.canvas, r = c.getBoundingClientRect();'
                         ' return [r.width, r.height, c.width > c.height]; })()')


def turn(page, width, height):
    page.send('Emulation.setDeviceMetricsOverride',
              {'width': width, 'height': height, 'deviceScaleFactor': SCALE, 'mobile': True})
    page.wait('the canvas to follow the turn to %d x %d' % (width, height),
              lambda: canvas_shape(page) == [width, height, width > height])
    page.linger(0.6, frames=20)


def phone_layout(context):
    portrait, landscape = PHONE, (PHONE[1], PHONE[0])
    page = context.new_page(context.new_browser(), width=portrait[0], height=portrait[1], scale=SCALE)
    page.open()
    page.wait('the game\'s first frame', lambda: page.frames() > 0, timeout=30)
    problems = []
    smallest = {}
    visits = [Visit(page, '%dx%d' % shape, problems, smallest) for shape in (portrait, landscape)]

#The consent question comes first, on a first start; it is measured both ways.
    page.wait('the consent question', lambda: page.usable('AcceptButton'), timeout=20)
    still(page, 'AcceptButton')
    visits[0].measure('consent')
    turn(page, *landscape)
    visits[1].measure('consent')
    turn(page, *portrait)
    page.tap('AcceptButton')
    page.wait('the consent question to close', lambda: not page.object('ConsentPanel'))

    visits[0].screens()
    turn(page, *landscape)
    visits[1].screens()

    context.figures['smallest control css px'] = round(smallest.get('control', 0), 1)
    if 'text' in smallest:
        context.figures['smallest text css px'] = round(smallest['text'], 1)
    if problems:
        shown = problems[:12]
        more = len(problems) - len(shown)
        raise Failure('%d too small on a phone: %s%s' % (
            len(problems), '; '.join(shown), ' and %d more' % more if more else ''))


CHECKS = (
    ('phone layout', phone_layout),
)
