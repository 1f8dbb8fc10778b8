# The two everyday commands: `make demo` and `make test`. Each installs what is
# missing, configures, builds and runs.
.PHONY: deps release demo test run bench fuzz clean

deps:
	@scripts/install-deps

build/release/build.ninja: | deps
	cmake --preset release

release: deps build/release/build.ninja
	cmake --build --preset release

demo: release
	@scripts/demo build/release

run: release
	build/release/bin/varezor

test: deps
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev

bench: deps
	@scripts/bench

# Every fuzz target for FUZZ_SECONDS (default 60) each; clang and libFuzzer.
FUZZ_SECONDS ?= 60
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz

clean:
	rm -rf build
