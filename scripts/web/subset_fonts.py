#!/usr/bin/env python3
"""The browser build's fonts: each font cut down to the characters of font_characters.py.

    scripts/web/subset_fonts.py OUT_DIR FONT...

Writes OUT_DIR/<name of each FONT>, with fonttools' pyftsubset, and fails when a kept
character has no glyph in the result. What SDL_ttf draws with stays as it was: the hinting,
the 'kern' table (without HarfBuzz it kerns from that table alone) and the outline of the
.notdef glyph, the box a character outside the set shows. The layout tables only a shaper
reads (GSUB, GPOS, GDEF, MATH) go.
"""

import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from font_characters import KEPT  # noqa: E402


def tool(name):
    found = shutil.which(name)
    if not found:
        raise SystemExit('subset_fonts: %s not found (Debian package fonttools)' % name)
    return found


def mapped(font):
    """The code points the font's character map gives a glyph."""
    listing = subprocess.run([tool('ttx'), '-q', '-t', 'cmap', '-o', '-', font],
                             check=True, stdout=subprocess.PIPE, text=True).stdout
    return {int(code, 16) for code in re.findall(r'<map code="0x([0-9a-fA-F]+)"', listing)}


def subset(font, out):
    codes = ','.join('%x' % ord(character) for character in sorted(set(KEPT)))
    subprocess.run([tool('pyftsubset'), font, '--unicodes=' + codes, '--output-file=' + out,
                    '--legacy-kern', '--notdef-outline',
                    '--drop-tables+=GSUB,GPOS,GDEF,MATH,FFTM'], check=True)
    lacking = sorted(set(map(ord, KEPT)) - mapped(out))
    if lacking:
        os.remove(out)
        raise SystemExit('subset_fonts: %s has no glyph for %s' % (
            font, ' '.join('U+%04X' % code for code in lacking)))


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for font in sys.argv[2:]:
        out = os.path.join(out_dir, os.path.basename(font))
        subset(font, out)
        print('subset_fonts: %s, %d bytes of %d' % (
            out, os.path.getsize(out), os.path.getsize(font)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
