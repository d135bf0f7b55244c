#!/usr/bin/env python3
"""Checks that the game's libraries link only downward.

    scripts/check-layers.py LINKS_FILE   the links the build wrote (<build>/layers/links.txt)
    scripts/check-layers.py --self-test  shows that made-up faults are reported

LINKS_FILE holds one line per library, "zc_x: zc_y zc_z SQLite::SQLite3 ...", as CMake knows
them. Every zc_ library must appear in LAYERS below, and may link only libraries listed before
it; anything outside the project (SQLite, SDL, ...) is not ours to order. Exit status 1 and
one line per fault when the graph breaks the order.
"""

import sys

# The allowed order, lowest first: a library may link only libraries above it in this list.
# A new library gets its place here, where its folder sits in the layers.
LAYERS = [
    "zc_platform",  # platform/: our stand-in for the game platform
    "zc_model",  # model/: the match as plain values
    "zc_screens",  # core/screens/
    "zc_core",  # core/
    "zc_ui",  # core/ui/
    "zc_settings",  # core/settings/
    "zc_localization",  # core/localization/
    "zc_sound",  # core/sound/
    "zc_shop",  # core/shop/
    "zc_tutorial",  # core/tutorial/
    "zc_ads",  # core/ads/
    "zc_themes",  # core/themes/
    "zc_board",  # board/
    "zc_match",  # match/
    "zc_app",  # app/: the application shell
    "zc_scenes",  # scenes/
    "zc_frontend_headless",  # frontend/headless/
    "zc_frontend_sdl",  # frontend/sdl/
    "zc_apps",  # apps/: the command line and its modes
    "zc_apps_window",  # apps/: the window mode
]


def strip_genex(name):
    """$<LINK_ONLY:zc_x> -> zc_x; other generator expressions are left as they are."""
    prefix = "$<LINK_ONLY:"
    if name.startswith(prefix) and name.endswith(">"):
        return name[len(prefix) : -1]
    return name


def parse_links(text):
    """{library: [linked names]} from the lines of a links file; raises ValueError on a bad line."""
    links = {}
    for number, line in enumerate(text.splitlines(), start=1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        library, colon, rest = line.partition(":")
        library = library.strip()
        if not colon or not library:
            raise ValueError(f"line {number}: expected 'library: linked ...', got {line!r}")
        links[library] = rest.split()
    return links


def faults(links, layers=LAYERS):
    """The faults of the graph, one text each, in a stable order; empty when it is sound."""
    rank = {name: index for index, name in enumerate(layers)}
    found = []
    for library in sorted(links):
        if library not in rank:
            found.append(f"unplaced library: {library} is not in the allowed order")
            continue
        for linked in map(strip_genex, links[library]):
            if not linked.startswith("zc_"):
                continue
            if linked not in rank:
                found.append(f"unplaced library: {library} links {linked}, which is not in the "
                             "allowed order")
            elif linked == library:
                found.append(f"self edge: {library} links itself")
            elif rank[linked] > rank[library]:
                found.append(f"upward edge: {library} -> {linked}")
    return found


def self_test():
    sound = {"zc_platform": [], "zc_core": ["zc_screens", "zc_platform", "SQLite::SQLite3"],
             "zc_screens": ["zc_platform"], "zc_board": ["$<LINK_ONLY:zc_core>", "zc_model"]}
    cases = [
        ("a downward graph passes", sound, []),
        ("an upward edge is reported",
         {**sound, "zc_themes": ["zc_board", "zc_core"], "zc_board": ["zc_core"]},
         ["upward edge: zc_themes -> zc_board"]),
        ("an upward edge behind LINK_ONLY is reported",
         {**sound, "zc_core": ["$<LINK_ONLY:zc_ui>"]},
         ["upward edge: zc_core -> zc_ui"]),
        ("both edges of a cycle: the upward one is reported",
         {**sound, "zc_core": ["zc_ui"], "zc_ui": ["zc_core"]},
         ["upward edge: zc_core -> zc_ui"]),
        ("a library missing from the order is reported",
         {**sound, "zc_extra": ["zc_core"]},
         ["unplaced library: zc_extra is not in the allowed order"]),
        ("a link to a library missing from the order is reported",
         {**sound, "zc_core": ["zc_mystery"]},
         ["unplaced library: zc_core links zc_mystery, which is not in the allowed order"]),
        ("a library linking itself is reported", {"zc_core": ["zc_core"]},
         ["self edge: zc_core links itself"]),
    ]
    failed = 0
    for name, links, expected in cases:
        got = faults(links)
        if got != expected:
            failed += 1
            print(f"FAIL {name}: expected {expected}, got {got}")
        else:
            print(f"ok   {name}")
    parsed = parse_links("# comment\nzc_board: zc_core $<LINK_ONLY:zc_model>\nzc_core:\n")
    if parsed != {"zc_board": ["zc_core", "$<LINK_ONLY:zc_model>"], "zc_core": []}:
        failed += 1
        print(f"FAIL the links file is read: got {parsed}")
    try:
        parse_links("zc_board zc_core\n")
        failed += 1
        print("FAIL a line without a colon is refused")
    except ValueError:
        print("ok   a line without a colon is refused")
    return 1 if failed else 0


def main(argv):
    if argv == ["--self-test"]:
        return self_test()
    if len(argv) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        with open(argv[0], encoding="utf-8") as file:
            links = parse_links(file.read())
    except (OSError, ValueError) as error:
        print(f"check-layers: {error}", file=sys.stderr)
        return 2
    if not links:
        print(f"check-layers: {argv[0]} names no library", file=sys.stderr)
        return 2
    found = faults(links)
    for fault in found:
        print(fault)
    if found:
        print(f"check-layers: {len(found)} fault(s); the allowed order is in {__file__}")
        return 1
    print(f"check-layers: {len(links)} libraries, every link points down")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
