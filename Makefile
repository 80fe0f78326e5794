# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test soak release debug asan bench clean setup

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

clean:
	rm -rf build
