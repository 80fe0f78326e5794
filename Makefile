# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test soak release debug asan bench clean setup web serve-web test-web

setup:
	@scripts/setup

release: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

debug: setup
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

asan: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

play: release
	./build/release/pinrise $(ARGS)

test: debug
	ctest --preset debug -j $(JOBS)

# The long runs the suite keeps small (many more table mutants); the presets leave them out.
soak: debug
	ctest --test-dir build/debug -j $(JOBS) -L soak --output-on-failure

bench: release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done
	@bench/first-frame.sh build/release/pinrise
	@bench/first-frame-level.sh build/release/pinrise

# The browser build (emscripten): scripts/setup-web makes the library prefix once (long the
# first time), then the page is written to build/web/.
WEB_JOBS ?= 6
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8123
web:
	@scripts/setup-web
	NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(WEB_JOBS)

# WEB_HOST=0.0.0.0 serves it to a phone on the same network (see the README).
serve-web: web
	python3 -m http.server $(WEB_PORT) --bind $(WEB_HOST) --directory build/web

test-web: web
	web/test/run.sh build/web

clean:
	rm -rf build
