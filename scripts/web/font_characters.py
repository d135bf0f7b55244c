#!/usr/bin/env python3
"""The characters the browser build's fonts keep, and the check that the game draws no other.

    scripts/web/font_characters.py --check [ROOT]   every table and drawn literal is kept
    scripts/web/font_characters.py --self-test      the check reports a made-up fault
    scripts/web/font_characters.py --print          the kept characters

The page carries only these glyphs of DejaVu Sans (subset_fonts.py); a character outside
them draws as the font's empty box. The check reads every language table under
resources/Localization and the string literals of the game's C++ sources, and names each
character they hold that is not kept, with where it was found. Standard library only: it
runs in the desktop test suite.
"""

import argparse
import glob
import os
import re
import sys
import tempfile
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Digits, scores, the "?" of a random slot, the "<" and ">" of the choosers, English.
ASCII = ''.join(chr(code) for code in range(0x20, 0x7F))
# The whole alphabet, so that a new word in a Russian table never needs a letter added here.
RUSSIAN = 'АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя'
# Typography of the tables (quotes, dashes, the ellipsis, a no-break space), the "×" of a
# board's size, and the mark that stands for bytes that are not UTF-8.
TYPOGRAPHY = '\u00a0«»‘’‚“”„–—…№×\ufffd'

KEPT = ASCII + RUSSIAN + TYPOGRAPHY

# The folders whose sources draw text, or pass literals to what does.
SOURCE_FOLDERS = ('app', 'board', 'core', 'frontend', 'match', 'model', 'platform', 'scenes')


def drawn(character):
    """Whether a character takes a glyph: line ends, controls and format marks (a byte order
    mark) never do."""
    return unicodedata.category(character) not in ('Cc', 'Cf', 'Zl', 'Zp')


# A C++ comment, character literal, raw string literal or string literal (with an optional
# u8/u/U/L prefix).
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|\'(?:[^\'\\\n]|\\.)*\''
                   r'|(?:u8|u|U|L)?R"(?P<delimiter>[^(\s]*)\((?P<raw>.*?)\)(?P=delimiter)"'
                   r'|(?:u8|u|U|L)?"(?P<body>(?:[^"\\\n]|\\.)*)"', re.S)
# The quote inside a number (10'000), which would otherwise open a character literal.
DIGIT_SEPARATOR = re.compile(r"(?<=[0-9])(?<![uU]8)'(?=[0-9a-fA-F])")
ESCAPE = re.compile(r'\\(x[0-9a-fA-F]+|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|[0-7]{1,3}|.)', re.S)
SIMPLE = {'n': '\n', 't': '\t', 'r': '\r', '0': '\0', 'a': '\a', 'b': '\b', 'f': '\f', 'v': '\v'}


def literal_text(body):
    """The text of a string literal's body, its escapes decoded (\\x bytes as UTF-8)."""
    out, at = bytearray(), 0
    for match in ESCAPE.finditer(body):
        out += body[at:match.start()].encode('utf-8')
        code = match.group(1)
        if code[0] == 'x':
            out.append(int(code[1:], 16) & 0xFF)
        elif code[0] in 'uU' and len(code) > 1:
            out += chr(int(code[1:], 16)).encode('utf-8')
        elif code[0] in '01234567' and (len(code) > 1 or code != '0'):
            out.append(int(code, 8) & 0xFF)
        else:
            out += SIMPLE.get(code, code).encode('utf-8')
        at = match.end()
    out += body[at:].encode('utf-8')
    return out.decode('utf-8', errors='replace')


def source_texts(root):
    """(where, text) of every string literal of the game's sources."""
    for folder in SOURCE_FOLDERS:
        for path in sorted(glob.glob(os.path.join(root, folder, '**', '*.*'), recursive=True)):
            if not path.endswith(('.cpp', '.h')):
                continue
            with open(path, encoding='utf-8', errors='replace') as f:
                source = DIGIT_SEPARATOR.sub('', f.read())
            for match in TOKEN.finditer(source):
                if match.group('body') is not None or match.group('raw') is not None:
                    line = source.count('\n', 0, match.start()) + 1
                    text = match.group('raw')
                    yield '%s:%d' % (os.path.relpath(path, root), line), (
                        literal_text(match.group('body')) if text is None else text)


def table_texts(root):
    """(where, text) of every line of every language table."""
    for path in sorted(glob.glob(os.path.join(root, 'resources', 'Localization', '*.csv'))):
        with open(path, 'rb') as f:
            # A byte order mark and bytes that are not UTF-8 both show: the first is dropped
            # by the game, the second draws as U+FFFD, which is kept.
            text = f.read().decode('utf-8', errors='replace').lstrip('\ufeff')
        for number, line in enumerate(text.splitlines(), 1):
            yield '%s:%d' % (os.path.relpath(path, root), number), line


def missing(root, kept=KEPT):
    """{character: first place it was found} for every drawn character outside `kept`."""
    found = {}
    keep = set(kept)
    for where, text in list(table_texts(root)) + list(source_texts(root)):
        for character in text:
            if character not in keep and drawn(character) and character not in found:
                found[character] = where
    return found


def describe(character):
    return 'U+%04X %s %r' % (ord(character), unicodedata.name(character, '(unnamed)'), character)


def check(root):
    faults = missing(root)
    for character, where in sorted(faults.items()):
        print('font_characters: %s at %s is not among the page\'s glyphs; add it to '
              'scripts/web/font_characters.py' % (describe(character), where))
    if not faults:
        print('font_characters: every table and literal draws with the %d kept characters'
              % len(KEPT))
    return 1 if faults else 0


def self_test():
    """A made-up tree with an unkept character in a table cell, in an escaped literal after
    digit separators and in a raw string, beside kept ones in every form: exactly the three
    unkept ones are reported, where they are."""
    with tempfile.TemporaryDirectory(prefix='zc-font-characters-') as root:
        os.makedirs(os.path.join(root, 'resources', 'Localization'))
        os.makedirs(os.path.join(root, 'scenes'))
        with open(os.path.join(root, 'resources', 'Localization', 'Shop.csv'), 'w',
                  encoding='utf-8') as f:
            f.write('\ufeffKey,English,Russian\nShop/Price,"Costs 5 €","Цена «5» — ёж…"\n')
        with open(os.path.join(root, 'scenes', 'Made.cpp'), 'w', encoding='utf-8') as f:
            f.write('// Пример: ₽ in a comment is not drawn\n'
                    'auto a = "3 \\xC3\\x97 3";  // kept\n'
                    'int n[] = {1\'000, g("\\xE2\\x86\\x92 next"), 2\'000};\n'
                    'auto c = u8"\\u0416\\n\\t";  char d = \'"\';\n'
                    'auto e = R"x(a "quoted" ½)x";\n')
        found = missing(root)
        wanted = {'€': 'resources/Localization/Shop.csv:2', '→': 'scenes/Made.cpp:3',
                  '½': 'scenes/Made.cpp:5'}
        if found != wanted:
            print('font_characters: the self-test found %r, not %r' % (found, wanted))
            return 1
    print('font_characters: the check reports unkept characters in a table and in literals')
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    action = parser.add_mutually_exclusive_group(required=True)
    action.add_argument('--check', nargs='?', const=ROOT, metavar='ROOT')
    action.add_argument('--self-test', action='store_true')
    action.add_argument('--print', action='store_true')
    args = parser.parse_args()
    if args.print:
        print(KEPT)
        return 0
    return self_test() if args.self_test else check(args.check)


if __name__ == '__main__':
    sys.exit(main())
