#!/usr/bin/env python3
"""The resource folder the browser build packs: the game's resources, lighter to load.

    scripts/web/stage_resources.py RESOURCES FONT_DIR OUT_DIR

OUT_DIR becomes a copy of RESOURCES in which every WAV sound whose Ogg Vorbis encoding
(vorbis-tools' oggenc) takes at most half its bytes is that Ogg file instead (the music and
the longer sounds; a click's Ogg is no smaller than its WAV), and Fonts/ holds the fonts of
FONT_DIR cut down by subset_fonts.py. The game finds a sound by its name without an
extension, so it plays the Ogg where no WAV is left. The same input gives the same bytes.
"""

import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import subset_fonts  # noqa: E402

FONTS = ('DejaVuSans.ttf', 'DejaVuSans-Bold.ttf')
# Quality 5 of oggenc's -1..10: the music loops stay clean, and still take under a tenth of
# their WAV bytes.
OGG_QUALITY = '5'


def encode(wav, ogg):
    """Writes the Ogg Vorbis form of `wav`; a fixed stream serial keeps the bytes the same
    from one build to the next. False when oggenc cannot read the file (it stays a WAV)."""
    oggenc = shutil.which('oggenc')
    if not oggenc:
        raise SystemExit('stage_resources: oggenc not found (Debian package vorbis-tools)')
    done = subprocess.run([oggenc, '-Q', '-q', OGG_QUALITY, '--serial', '1', '-o', ogg, wav],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0 and os.path.exists(ogg):
        os.remove(ogg)
    return done.returncode == 0


def stage(resources, font_dir, out):
    lines = []
    for folder, _, files in os.walk(resources):
        target = os.path.join(out, os.path.relpath(folder, resources))
        os.makedirs(target, exist_ok=True)
        for name in sorted(files):
            source = os.path.join(folder, name)
            # A sound that has an Ogg file of its own beside it keeps both as they are, and
            # plays its WAV, as on the desktop.
            if not name.endswith('.wav') or name[:-4] + '.ogg' in files:
                shutil.copyfile(source, os.path.join(target, name))
                continue
            ogg = os.path.join(target, name[:-4] + '.ogg')
            if not encode(source, ogg):
                lines.append('%s kept as WAV: oggenc cannot read it' % name)
                shutil.copyfile(source, os.path.join(target, name))
                continue
            wav_bytes, ogg_bytes = os.path.getsize(source), os.path.getsize(ogg)
            if ogg_bytes * 2 <= wav_bytes:
                lines.append('%s as Ogg, %d bytes of %d' % (name, ogg_bytes, wav_bytes))
            else:
                os.remove(ogg)
                shutil.copyfile(source, os.path.join(target, name))
    for name in FONTS:
        subset_fonts.subset(os.path.join(font_dir, name), os.path.join(out, 'Fonts', name))
        lines.append('%s, %d bytes of %d' % (name, os.path.getsize(os.path.join(
            out, 'Fonts', name)), os.path.getsize(os.path.join(font_dir, name))))
    return lines


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    resources, font_dir, out = sys.argv[1:]
    # Built aside and then moved in place: a failed run leaves the last good folder (or none),
    # never half of one, and nothing of an older run stays behind.
    partial = out + '.partial'
    shutil.rmtree(partial, ignore_errors=True)
    os.makedirs(os.path.join(partial, 'Fonts'))
    lines = stage(resources, font_dir, partial)
    shutil.rmtree(out, ignore_errors=True)
    os.rename(partial, out)
    for line in lines:
        print('stage_resources: ' + line)
    return 0


if __name__ == '__main__':
    sys.exit(main())
