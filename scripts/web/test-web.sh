#!/usr/bin/env bash
# `make test-web`: tests/web/test_web.py against BUILD (default build-web). The driver stops
# its server and browser on every way out; this trap also ends the browser when the driver
# itself is killed before it could.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-web}"
pid_file="$build/test-web.browser-pid"

stop_browser() {
    if [ -s "$pid_file" ]; then
        local group
        # The driver started each browser as the leader of a process group of its own.
        while read -r group; do
            kill -KILL -- "-$group" 2>/dev/null || true
        done <"$pid_file"
        rm -f "$pid_file"
    fi
}
trap stop_browser EXIT
trap 'exit 130' INT TERM

rm -f "$pid_file"
python3 "$root/tests/web/test_web.py" "$build" --pid-file "$pid_file"
