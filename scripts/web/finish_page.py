#!/usr/bin/env python3
"""The last step of `make web`, after the link: what turns the built files into the page that
is served.

    scripts/web/finish_page.py BUILD_DIR [--quick]

Beside zonecontrol.html, .js, .wasm and .data (which keep their names) it writes:
- zonecontrol.<hash>.js, .wasm and .data: copies named by their content, which the page loads
  and a server may let browsers keep for good;
- the page's build block: those names, their sizes for the progress bar, the theme colour and
  the page's own words (resources/Localization/Web.csv);
- zonecontrol.webmanifest and icons/ (drawn by tools/artgen into packaging/icons/web/);
- service_worker.js, the offline copy, whose cache is named by the hash of all of the above;
- .gz and .br copies of what the browser fetches, for scripts/web/serve.py (.br with Debian's
  brotli when it is installed).
Every file is written whole under a temporary name first, so a server never sends half of one.
--quick compresses less, for tests that make pages of their own.
"""

import argparse
import csv
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NAME = 'zonecontrol'
LOADED = ('js', 'wasm', 'data')  # what the page loads, by extension
HASH_DIGITS = 12
HASHED = re.compile(r'^%s\.[0-9a-f]{%d}\.(?:js|wasm|data)(?:\.gz|\.br)?$' % (NAME, HASH_DIGITS))
BUILD_BLOCK = re.compile(r'(<script id="zc-build">)(.*?)(</script>)', re.S)
THEME_META = re.compile(r'(<meta name="theme-color" content=")[^"]*(")')
THEME_CSS = re.compile(r'(--zc-theme:\s*)#[0-9a-fA-F]{6}')
WORDS = os.path.join(ROOT, 'resources', 'Localization', 'Web.csv')
ICONS = os.path.join(ROOT, 'packaging', 'icons', 'web')
WORKER_TEMPLATE = os.path.join(ROOT, 'frontend', 'web', 'service_worker.js')
THEMES = os.path.join(ROOT, 'scenes', 'SceneCatalogue.h')
# The first theme's camera colour, should its header change shape (see theme_colour).
FALLBACK_THEME = '#293345'


class Unfinished(Exception):
    """Why the page could not be finished; the message is the one-line reason."""


def write_whole(path, data):
    temporary = path + '.part'
    with open(temporary, 'wb') as out:
        out.write(data)
    os.replace(temporary, path)


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def content_hash(*parts):
    digest = hashlib.sha256()
    for part in parts:
        digest.update(hashlib.sha256(part).digest())
    return digest.hexdigest()[:HASH_DIGITS]


def theme_colour():
    """The default (first) theme's camera colour as #rrggbb: the page's ground and the
    browser's bar match what the game draws first."""
    try:
        with open(THEMES, encoding='utf-8') as f:
            text = f.read()
    except OSError:
        return FALLBACK_THEME
    found = re.search(r'kThemeLooks\{\{\s*\{"\w+",\s*\{([\d.]+)f?,\s*([\d.]+)f?,\s*([\d.]+)f?',
                      text)
    if not found:
        print('finish_page: no theme colours in %s; using %s' % (THEMES, FALLBACK_THEME),
              file=sys.stderr)
        return FALLBACK_THEME
    channels = [min(255, max(0, round(float(value) * 255))) for value in found.groups()]
    return '#%02x%02x%02x' % tuple(channels)


def page_words():
    """{language: {key: text}} from the page's table; markers as the game reads them."""
    table = {}
    with open(WORDS, encoding='utf-8-sig', newline='') as f:
        rows = csv.reader(f)
        header = next(rows)
        languages = header[1:]
        for row in rows:
            if not row or not row[0]:
                continue
            if len(row) != len(header):
                raise Unfinished('%s: row %r has %d cells, the header %d' % (
                    WORDS, row[0], len(row), len(header)))
            for language, text in zip(languages, row[1:]):
                table.setdefault(language, {})[row[0]] = text.replace('[Newline]', '\n')
    if 'English' not in table:
        raise Unfinished('%s has no English column' % WORDS)
    return table


def script_json(value):
    """JSON that can stand inside a <script> element."""
    return json.dumps(value, ensure_ascii=False, sort_keys=True).replace('</', '<\\/')


def compress(path, quick, keep):
    """path.gz and path.br (when brotli is installed); `keep` leaves copies that are already
    there, for files whose name is their content."""
    data = None
    if not (keep and os.path.exists(path + '.gz')):
        data = read(path)
        write_whole(path + '.gz', gzip.compress(data, 6 if quick else 9, mtime=0))
    brotli = shutil.which('brotli')
    if brotli and not (keep and os.path.exists(path + '.br')):
        temporary = path + '.br.part'
        subprocess.run([brotli, '-q', '5' if quick else '11', '-f', '-o', temporary, path],
                       check=True)
        os.replace(temporary, path + '.br')
    return brotli is not None


def finish(build, quick=False):
    page_path = os.path.join(build, NAME + '.html')
    for extension in ('html',) + LOADED:
        if not os.path.isfile(os.path.join(build, '%s.%s' % (NAME, extension))):
            raise Unfinished('%s.%s is missing in %s' % (NAME, extension, build))

    # The loaded files under names of their content.
    files, sizes = {}, {}
    for extension in LOADED:
        data = read(os.path.join(build, '%s.%s' % (NAME, extension)))
        files[extension] = '%s.%s.%s' % (NAME, content_hash(data), extension)
        sizes[extension] = len(data)
        target = os.path.join(build, files[extension])
        if not os.path.exists(target) or os.path.getsize(target) != len(data):
            write_whole(target, data)

    # The icons beside the page.
    icon_dir = os.path.join(build, 'icons')
    os.makedirs(icon_dir, exist_ok=True)
    icons = {}
    for name in sorted(os.listdir(ICONS)) if os.path.isdir(ICONS) else []:
        if name.endswith('.png'):
            icons[name] = read(os.path.join(ICONS, name))
            write_whole(os.path.join(icon_dir, name), icons[name])
    for needed in (NAME + '-192.png', NAME + '-512.png', NAME + '-maskable-512.png'):
        if needed not in icons:
            raise Unfinished('%s is missing (cmake --build <build> --target art draws it)'
                             % os.path.join(ICONS, needed))

    words = page_words()
    theme = theme_colour()
    manifest = {
        'name': words['English']['Web/Title'],
        'short_name': words['English']['Web/Title'],
        'description': words['English']['Web/Description'],
        'lang': 'en',
        'id': NAME + '.html',
        'start_url': NAME + '.html',
        'scope': './',
        'display': 'standalone',
        'orientation': 'any',
        'theme_color': theme,
        'background_color': theme,
        'icons': [
            {'src': 'icons/%s-192.png' % NAME, 'sizes': '192x192', 'type': 'image/png',
             'purpose': 'any'},
            {'src': 'icons/%s-512.png' % NAME, 'sizes': '512x512', 'type': 'image/png',
             'purpose': 'any'},
            {'src': 'icons/%s-maskable-512.png' % NAME, 'sizes': '512x512',
             'type': 'image/png', 'purpose': 'maskable'},
        ],
    }
    manifest_bytes = (json.dumps(manifest, indent=2, ensure_ascii=False) + '\n').encode()

    page = read(page_path).decode('utf-8')
    if not BUILD_BLOCK.search(page):
        raise Unfinished('%s has no <script id="zc-build"> block to fill' % page_path)
    block = '\nvar zcBuild = %s;\nvar zcWordTable = %s;\n' % (
        script_json({'files': files, 'sizes': sizes, 'theme': theme}), script_json(words))
    page = BUILD_BLOCK.sub(lambda m: m.group(1) + block + m.group(3), page, count=1)
    page = THEME_META.sub(lambda m: m.group(1) + theme + m.group(2), page)
    page = THEME_CSS.sub(lambda m: m.group(1) + theme, page)
    page_bytes = page.encode('utf-8')

    template = read(WORKER_TEMPLATE)
    cache = '%s-%s' % (NAME, content_hash(page_bytes, manifest_bytes, template,
                                          *[icons[name] for name in sorted(icons)]))
    precached = [NAME + '.html', NAME + '.webmanifest'] + [
        'icons/' + name for name in sorted(icons)] + [files[extension] for extension in LOADED]
    worker = template.decode('utf-8').replace('"@CACHE@"', json.dumps(cache)).replace(
        '["@FILES@"]', json.dumps(precached))

    # The loaded files and their compressed copies first, the page next, and the worker last:
    # by the time a browser sees a new worker, everything it precaches is in place.
    brotli = True
    for extension in LOADED:
        brotli = compress(os.path.join(build, files[extension]), quick, keep=True)
    write_whole(os.path.join(build, NAME + '.webmanifest'), manifest_bytes)
    write_whole(page_path, page_bytes)
    for name in (NAME + '.webmanifest', NAME + '.html'):
        compress(os.path.join(build, name), quick, keep=False)
    worker_path = os.path.join(build, 'service_worker.js')
    write_whole(worker_path, worker.encode('utf-8'))
    compress(worker_path, quick, keep=False)

    # The files of earlier builds go: a page of this build never asks for them.
    current = set(files.values())
    for name in os.listdir(build):
        if HASHED.match(name) and re.sub(r'\.(?:gz|br)$', '', name) not in current:
            os.remove(os.path.join(build, name))
    if not brotli:
        print('finish_page: no brotli here (Debian package brotli): gzip copies only',
              file=sys.stderr)
    return cache


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build')
    parser.add_argument('--quick', action='store_true', help='compress faster and less')
    args = parser.parse_args()
    try:
        cache = finish(os.path.abspath(args.build), args.quick)
    except (Unfinished, OSError, subprocess.CalledProcessError) as error:
        print('finish_page: %s' % error, file=sys.stderr)
        return 1
    print('finish_page: %s ready (offline cache %s)' % (args.build, cache), file=sys.stderr)
    return 0


if __name__ == '__main__':
    sys.exit(main())
