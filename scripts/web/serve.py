#!/usr/bin/env python3
"""Serves the browser build over HTTP: `make serve`, and the server of `make test-web`.

    scripts/web/serve.py FOLDER [--host 127.0.0.1] [--port 8000]
"""

import argparse
import functools
import http.server
import socket
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # The module must come as application/wasm for the browser to compile it while it loads.
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.js': 'text/javascript',
                             '.data': 'application/octet-stream'})
    quiet = False

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def end_headers(self):
        # A reload after make web fetches the new build, never a cached mix of old and new.
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()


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
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
