# SPDX-FileCopyrightText: 2026 The Quellmark developers
#
# SPDX-License-Identifier: MIT

# On a fresh Debian 12, 13 or unstable machine these do everything (./make.sh run or test
# does the same where make itself is not installed yet):
#   make run   install what is missing, build, start the game
#   make test  install what is missing, build, run every test (headless)
#   make package   build the source and binary Debian packages with
#              dpkg-buildpackage, tests included, into build/package/
#   make bench install what is missing, build, measure the game side by side
#              with a bare Qt window, a window with the game's controls and a
#              reference program (docs/benchmarks.md)
#   make fresh-check   try ./make.sh run and test on new minimal Debian 12
#              and 13, build the source package there and on unstable as a
#              build daemon would, and run its autopkgtests
#   make format  lay out every tracked C++ file as .clang-format says
#   make checklist   build each worked example of docs/hacking.md's
#              checklists on a copy of the tracked files and run the fast tests

PRESET   ?= default
BUILD    := build/$(PRESET)
JOBS     ?= $(shell nproc)

# The Debian packages each kind of target needs are listed in setup/;
# setup/install-packages installs those that are missing, quietly, with
# apt's output in build/setup.log.
INSTALL_PACKAGES := setup/install-packages build/setup.log
BENCH_ROUNDS   ?= 3

# cmake --build runs make below this one; its directory messages are noise.
MAKEFLAGS += --no-print-directory

.PHONY: all deps test-deps bench-deps package-deps configure build test game run package bench asan \
        clean fresh-check format checklist

all: build

deps:
	@$(INSTALL_PACKAGES) setup/run.packages

# The package tests build the package too, and the layout check needs
# make format's clang-format.
test-deps:
	@$(INSTALL_PACKAGES) setup/run.packages setup/test.packages setup/format.packages \
	    setup/package.packages

bench-deps:
	@$(INSTALL_PACKAGES) setup/run.packages setup/test.packages setup/bench.packages

# dpkg-buildpackage runs every test, so the package needs what they need.
package-deps: test-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: test-deps build
	ctest --preset $(PRESET) -j $(JOBS)

# Configured once; after that cmake --build reconfigures by itself when a
# CMakeLists.txt changes.
$(BUILD)/CMakeCache.txt: | deps
	cmake --preset $(PRESET)

# Only the game and what it links, none of the tests. A build with nothing
# to do says nothing: the lines for targets that were already built go.
game: SHELL := /bin/bash
game: .SHELLFLAGS := -o pipefail -c
game: deps $(BUILD)/CMakeCache.txt
	@cmake --build --preset $(PRESET) --target quellmark -j $(JOBS) | setup/quiet-build

run: game
	@$(BUILD)/window/quellmark

# The source and binary packages as a build daemon makes them:
# dpkg-buildpackage with dh and CMake, from a copy of the files git tracks
# (packaging/build-package), every test run under dh_auto_test unless
# DEB_BUILD_OPTIONS has nocheck; then lintian, as pedantic as it gets, on
# the .changes, which takes it through the .dsc and every .deb
# (packaging/lintian-check). Everything lands in build/package/; the last
# line names the game's .deb. (Lintian 2.116 counts an overridden tag
# towards --fail-on once --show-overrides shows it, so the overrides are
# not shown.)
LINTIAN_TAGS := error,warning,info,pedantic,experimental

package: package-deps
	packaging/build-package . build/package -j$(JOBS)
	packaging/lintian-check --fail-on $(LINTIAN_TAGS) build/package/quellmark_*.changes
	@ls -1 $(CURDIR)/build/package/quellmark_*.deb

bench: bench-deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)
	BENCH_ROUNDS=$(BENCH_ROUNDS) $(BUILD)/bench/quellmark-bench

asan:
	$(MAKE) test PRESET=asan

# The README's two commands tried on new minimal Debian 12 and 13 with a
# clean clone of the committed tree, the source package built there and on
# unstable as a build daemon would, and its autopkgtests run on the .deb
# (setup/fresh-check); not part of make test, as it downloads some 1.3 GB
# the first time.
fresh-check:
	@$(INSTALL_PACKAGES) setup/fresh-check.packages
	@setup/fresh-check

# The checklists' worked examples (tests/checklist/*.patch), each applied
# to its own copy of the tracked files in build/checklist/, built and run
# through the fast labels; a few minutes each.
checklist: test-deps
	tests/checklist/try-checklist build . build/checklist $(JOBS)

clean:
	rm -rf build

# clang-format 14, the one the format test (build.format) judges by: later
# versions lay some lines out otherwise, so no other will do. It is
# clang-format-14, or a clang-format that says it is version 14.
CLANG_FORMAT = $(firstword $(shell command -v clang-format-14) \
    $(shell clang-format --version 2>/dev/null | grep -q ' version 14\.' && command -v clang-format))

format:
	@$(INSTALL_PACKAGES) setup/format.packages
	@test -n "$(CLANG_FORMAT)" || { echo "make format: the layout is clang-format 14's," \
	    "and neither clang-format-14 nor a clang-format of version 14 is installed" >&2; exit 1; }
	git ls-files -z -- '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) -i

# The conversions under libFuzzer for FUZZ_SECONDS, built with clang in a
# build of their own (the fuzz preset, with every build's warnings); prints
# runs, exec/s and crashes.
FUZZ_SECONDS ?= 60
FUZZ_BUILD   := build/fuzz

.PHONY: fuzz
fuzz: test-deps
	@$(INSTALL_PACKAGES) setup/fuzz.packages
	cmake --preset fuzz
	cmake --build $(FUZZ_BUILD) --target fuzz_conversions -j $(JOBS)
	fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Random real X input against the sanitized game for STORM_SECONDS; make
# test runs a shorter storm of a few thousand inputs. STORM_SEED repeats one.
# Prints the ends of every minute, and fails once a game takes 5000 inputs
# without ending.
STORM_SECONDS ?= 600

.PHONY: storm
storm: test-deps build
	QTEST_FUNCTION_TIMEOUT=$$(( ($(STORM_SECONDS) + 300) * 1000 )) STORM_SECONDS=$(STORM_SECONDS) \
	    $(BUILD)/tests/e2e/tst_input_storm

# The normal build for SOAK_SECONDS with a missed drop every 3 s: prints the
# game's anonymous resident memory at start and end and its slope after the
# first minute, and fails above 1 kB/min; the file-backed part is printed
# beside it. Not part of make test.
SOAK_SECONDS ?= 600

.PHONY: soak
soak: test-deps build
	QTEST_FUNCTION_TIMEOUT=$$(( ($(SOAK_SECONDS) + 300) * 1000 )) SOAK_SECONDS=$(SOAK_SECONDS) \
	    $(BUILD)/tests/soak/soak_misses
