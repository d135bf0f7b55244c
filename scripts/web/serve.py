#!/usr/bin/env python3
"""Serves the browser build over HTTP: `make serve`, and the server of `make test-web`.

    scripts/web/serve.py FOLDER [--host 127.0.0.1] [--port 8000]

A file with a precompressed copy beside it (name.br, name.gz, from scripts/web/finish_page.py)
goes out as that copy to a browser that accepts its encoding. Files named by their content
(zonecontrol.<hash>.wasm) may be kept by the browser for good; everything else, the page and
the service worker first, is checked with the server on every use (an unchanged file costs a
304 and no body).
"""

import argparse
import functools
import http.server
import os
import re
import socket
import sys
import urllib.parse

# Best first: brotli packs the module and the data about a quarter smaller than gzip.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))
NAMED_BY_CONTENT = re.compile(r'\.[0-9a-f]{12}\.[a-z]+$')
FOREVER = 'public, max-age=31536000, immutable'


def accepted(header):
    """The content codings an Accept-Encoding header allows (q > 0), lowercase."""
    allowed = set()
    for item in (header or '').split(','):
        name, _, parameters = item.strip().partition(';')
        quality = 1.0
        for parameter in parameters.split(';'):
            key, _, value = parameter.strip().partition('=')
            if key.strip() == 'q':
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name and quality > 0:
            allowed.add(name.strip().lower())
    return allowed


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # The module must come as application/wasm for the browser to compile it while it loads.
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.js': 'text/javascript',
                             '.data': 'application/octet-stream',
                             '.webmanifest': 'application/manifest+json',
                             '.br': 'application/octet-stream', '.gz': 'application/gzip'})
    quiet = False

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) or path.endswith('/') or not os.path.isfile(path):
            return super().send_head()  # folders, and the 404 of a missing file
        encodings = accepted(self.headers.get('Accept-Encoding'))
        variants = [(name, path + suffix) for name, suffix in ENCODINGS
                    if os.path.isfile(path + suffix)]
        encoding, chosen = next(((name, variant) for name, variant in variants
                                 if name in encodings), (None, path))
        try:
            f = open(chosen, 'rb')
        except OSError:
            self.send_error(404, 'File not found')
            return None
        try:
            stat = os.fstat(f.fileno())
            tag = '"%x-%x%s"' % (stat.st_size, stat.st_mtime_ns, '-' + encoding if encoding else '')
            name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
            headers = [('Cache-Control', FOREVER if NAMED_BY_CONTENT.search(name) else 'no-cache'),
                       ('ETag', tag)]
            if variants:
                headers.append(('Vary', 'Accept-Encoding'))
            if self.unchanged(tag):
                f.close()
                self.send_response(304)
                for header in headers:
                    self.send_header(*header)
                self.end_headers()
                return None
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Length', str(stat.st_size))
            self.send_header('Last-Modified', self.date_time_string(stat.st_mtime))
            if encoding:
                self.send_header('Content-Encoding', encoding)
            for header in headers:
                self.send_header(*header)
            self.end_headers()
            return f
        except BaseException:
            f.close()
            raise

    def unchanged(self, tag):
        """Whether the browser's copy is current. Only the ETag tells: a Last-Modified date
        is to the second, and a build finished within the second of the last one would seem
        unchanged (Chromium checks its service worker by date alone)."""
        match = self.headers.get('If-None-Match')
        if match is None:
            return False
        return match.strip() == '*' or tag in [item.strip() for item in match.split(',')]


def make_server(folder, host='127.0.0.1', port=0, quiet=False):
    """A threaded server of `folder`; port 0 takes a free one (server.server_address[1])."""
    handler = functools.partial(type('Handler', (PageHandler,), {'quiet': quiet}),
                                directory=folder)
    server = http.server.ThreadingHTTPServer((host, port), handler)
    server.daemon_threads = True
    return server


def addresses():
    """This machine's addresses on its networks, best guess first."""
    found = []
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
            probe.connect(('192.0.2.1', 9))  # no packet is sent; it picks the outgoing address
            found.append(probe.getsockname()[0])
    except OSError:
        pass
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('folder')
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8000)
    args = parser.parse_args()
    try:
        server = make_server(args.folder, args.host, args.port)
    except OSError as error:
        print('serve: cannot listen on %s:%d: %s' % (args.host, args.port, error.strerror),
              file=sys.stderr)
        return 1
    if args.host in ('0.0.0.0', '::'):
        hosts = addresses() or ['<this machine\'s address>']
    else:
        hosts = [args.host]
    for host in hosts:
        print('serve: open http://%s:%d/zonecontrol.html (Ctrl+C stops)' % (host, args.port),
              file=sys.stderr)
    if args.host not in ('127.0.0.1', 'localhost', '::1'):
        # Browsers run service workers on secure origins only; the game still plays there.
        print('serve: over plain http on a network address the page has no offline copy and '
              'cannot be installed (localhost or https can)', file=sys.stderr)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
