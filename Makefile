# The two everyday commands: `make demo` and `make test`. Each installs what is
# missing, configures, builds and runs. `make package` makes the Debian
# package; `make windows-check` cross-builds and checks the Windows files.
.PHONY: deps release demo test run bench fuzz package windows-check translations-update clean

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

package: release
	cd build/release && cpack -G DEB
	@packaging/check lintian build/release/package

windows-check: release
	@scripts/windows-check build/release

bench: deps
	@scripts/bench

# Every fuzz target for FUZZ_SECONDS (default 60) each; clang and libFuzzer.
FUZZ_SECONDS ?= 60
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz

# Refreshes translations/*.ts from the tr() texts of the sources.
translations-update: deps build/release/build.ninja
	cmake --build --preset release --target translations-update

clean:
	rm -rf build
