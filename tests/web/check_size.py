"""Checks of make test-web (see test_web.py): size.

What the page loads (zonecontrol.html, .js, .wasm, .data), from the build folder's plain files:
each part's bytes as built, gzipped (level 9) and in brotli (quality 11, the `brotli` program
of Debian's package brotli), in the figures; the gzipped whole within its budget.
"""

import gzip
import os
import shutil
import subprocess

from chromium import Failure

PAGE_FILES = ('zonecontrol.html', 'zonecontrol.js', 'zonecontrol.wasm', 'zonecontrol.data')
# What a player downloads over a compressing server, and what the browser holds once loaded.
MAX_GZIP_BYTES = 2200 * 1000
MAX_BYTES = 6 * 1000 * 1000


def brotli_size(data):
    """The brotli-compressed size, or None without the brotli program."""
    program = shutil.which('brotli')
    if not program:
        return None
    return len(subprocess.run([program, '-c', '-q', '11'], input=data, stdout=subprocess.PIPE,
                              check=True).stdout)


def part_sizes(folder):
    """{file: (raw, gzip, brotli or None)} of the page's parts."""
    sizes = {}
    for name in PAGE_FILES:
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            raise Failure('%s is missing: run make web first' % path)
        with open(path, 'rb') as f:
            data = f.read()
        sizes[name] = (len(data), len(gzip.compress(data, 9)), brotli_size(data))
    return sizes


def size(context):
    sizes = part_sizes(context.build)
    totals = [sum(part[i] for part in sizes.values()) if all(
        part[i] is not None for part in sizes.values()) else None for i in range(3)]

    def shown(triple):
        return '/'.join('-' if value is None else str(value) for value in triple)

    for name, triple in sizes.items():
        context.figures['%s raw/gzip/brotli' % name.split('.')[-1]] = shown(triple)
    context.figures['page raw/gzip/brotli'] = shown(totals)
    raw, packed = totals[0], totals[1]
    if packed > MAX_GZIP_BYTES or raw > MAX_BYTES:
        raise Failure('the page loads %d bytes (%d gzip), over the budget of %d (%d gzip); by '
                      'part: %s' % (raw, packed, MAX_BYTES, MAX_GZIP_BYTES, ', '.join(
                          '%s %d (%d)' % (name, triple[0], triple[1])
                          for name, triple in sizes.items())))


# (name, function of a chromium.Context) pairs, run in this order after the play check.
CHECKS = (
    ('size', size),
)
