# Zone Control: the commands a developer and CI use.
# `make run` plays, `make test` checks; see README.md.

JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
BUILD     ?= build
BUILD_ASAN ?= build-asan
BUILD_PACKAGE ?= build-package
CMAKE_FLAGS ?=
PREFIX    ?= /usr/local

.PHONY: all deps configure build test test-asan bench run fuzz format clean web web-deps serve \
	test-web install uninstall package

all: build

deps:
	@scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DZC_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(BUILD_ASAN) --output-on-failure -j $(JOBS)

# The game: a window when a display is present, otherwise bots play in the terminal.
# Pass options with ARGS, e.g. `make run ARGS="--headless --players 3"`.
run: build
	@$(BUILD)/apps/zonecontrol $(ARGS)

bench: build
	@for program in $(BUILD)/bench/*_bench; do \
		[ -x "$$program" ] || continue; \
		echo "== $$program"; \
		"$$program" --benchmark_counters_tabular=true || exit 1; \
	done

# Every reader of outside text under libFuzzer (clang-16, installed here only), FUZZ_SECONDS
# each, 60 by default. `make test` replays the saved corpora in tests/fuzz/corpus.
FUZZ_SECONDS ?= 60
fuzz: deps
	@scripts/deps.sh fuzz
	@CLANG=clang-16 scripts/fuzz.sh $(FUZZ_SECONDS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_PACKAGE)

# The game under $(PREFIX) (bin/, share/zonecontrol/, menu entry, icons, metadata, manual page);
# DESTDIR stages it elsewhere, e.g. `make install DESTDIR=/tmp/stage`.
install: build
	@DESTDIR=$(abspath $(DESTDIR)) cmake --install $(BUILD) --prefix $(PREFIX)

# Removes what `make install` put under $(DESTDIR) (every prefix there, or only PREFIX when
# given) and says how many files it removed; installs into other DESTDIRs stay.
uninstall:
	@DESTDIR=$(abspath $(DESTDIR)) $(if $(filter command line,$(origin PREFIX)),ZC_UNINSTALL_PREFIX=$(PREFIX)) \
		cmake --build $(BUILD) --target uninstall

# Debian's packages (zonecontrol_<version>_<arch>.deb, zonecontrol-dbgsym_<version>_<arch>.ddeb)
# in $(BUILD_PACKAGE)/, a build folder of their own (packaging/PackageBuild.cmake).
package: deps
	@cmake -S . -B $(BUILD_PACKAGE) -C packaging/PackageBuild.cmake $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_PACKAGE) -j $(JOBS) --target package

# The game for the browser in build-web/ (zonecontrol.html, .js, .wasm, .data), with Debian's
# emscripten; its libraries are built once from Debian's sources into ~/.cache/zonecontrol-web.
web: web-deps
	@ZC_WEB_BUILD=$(CURDIR)/build-web scripts/web/build.sh

web-deps:
	@scripts/deps.sh web

# The page on http://$(HOST):$(PORT)/zonecontrol.html. HOST=0.0.0.0 serves it to the local
# network too, for a phone (see README.md, "In a browser").
HOST ?= 127.0.0.1
PORT ?= 8000
serve: web
	@python3 scripts/web/serve.py build-web --host $(HOST) --port $(PORT)

# The page played in headless Chromium with touch (tests/web/test_web.py); it starts its own
# server on a free port of 127.0.0.1 and stops it and the browser whatever happens.
test-web: web
	@scripts/web/test-web.sh $(CURDIR)/build-web
