#!/usr/bin/env python3
"""The last step of `make web`, after the link: what turns the built files into the page that
is served.

    scripts/web/finish_page.py BUILD_DIR
"""

import sys


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main())
