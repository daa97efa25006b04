# On a fresh Debian 12 machine these do everything:
#   make run   install what is missing, build, start the game
#   make test  install what is missing, build, run every test (headless)
#   make package   build the Debian package, build/package/quellmark_<version>_<arch>.deb
#   make bench install what is missing, build, measure the game side by side
#              with a bare Qt window, a window with the game's controls and a
#              reference program (docs/benchmarks.md)

PRESET   ?= default
BUILD    := build/$(PRESET)
JOBS     ?= $(shell nproc)

# What the game needs to build and run: build tools, Qt 6 Widgets (with the
# X11 and Wayland platform plugins), giflib for the art tool, and the X
# libraries that the bench runner, built with everything so that it cannot
# rot, reads the screen and presses with.
RUN_PACKAGES  := cmake g++ make qt6-base-dev qt6-qpa-plugins qt6-wayland libgif-dev \
                 fonts-dejavu-core libx11-dev libxtst-dev
# What the tests add: the X server, window manager, compositor and input
# tools the end-to-end tests drive, the validators and packaging checks,
# and clang with libFuzzer for the conversions' fuzz target.
TEST_PACKAGES := xvfb openbox xdotool x11-utils imagemagick weston \
                 desktop-file-utils appstream lintian dpkg-dev fakeroot file binutils \
                 devscripts clang libfuzzer-14-dev hicolor-icon-theme man-db
# What the Debian package adds: dpkg-shlibdeps for its dependencies, and
# file and strip, which CPack runs on the program.
PACKAGE_PACKAGES := dpkg-dev file binutils
# What the benchmarks add: instruction counts and system call counts.
BENCH_PACKAGES := valgrind strace
BENCH_ROUNDS   ?= 3

# cmake --build runs make below this one; its directory messages are noise.
MAKEFLAGS += --no-print-directory

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: all deps test-deps bench-deps package-deps configure build test run package bench asan clean

all: build

# Installs those of the packages named that are not installed yet.
define install_missing
	@missing="$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	  done)"; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(RUN_PACKAGES))

test-deps:
	$(call install_missing,$(RUN_PACKAGES) $(TEST_PACKAGES))

bench-deps:
	$(call install_missing,$(RUN_PACKAGES) $(TEST_PACKAGES) $(BENCH_PACKAGES))

package-deps:
	$(call install_missing,$(RUN_PACKAGES) $(PACKAGE_PACKAGES))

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

# Only the game and what it links, none of the tests.
run: deps $(BUILD)/CMakeCache.txt
	@cmake --build --preset $(PRESET) --target quellmark -j $(JOBS)
	@$(BUILD)/window/quellmark

# Configures, builds and packages the release build in build/package (see
# the package presets), then names the package as the last line.
package: package-deps
	@rm -f build/package/*.deb
	CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) cmake --workflow --preset package
	@ls -1 $(CURDIR)/build/package/*.deb

bench: bench-deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)
	BENCH_ROUNDS=$(BENCH_ROUNDS) $(BUILD)/bench/quellmark-bench

asan:
	$(MAKE) test PRESET=asan

clean:
	rm -rf build

# The conversions under libFuzzer for FUZZ_SECONDS, built with clang in a
# build of their own; prints runs, exec/s and crashes.
FUZZ_SECONDS ?= 60
FUZZ_BUILD   := build/fuzz

.PHONY: fuzz
fuzz: test-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror"
	cmake --build $(FUZZ_BUILD) --target fuzz_conversions -j $(JOBS)
	fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Random real X input against the sanitized game for STORM_SECONDS; make
# test runs a shorter storm of a few thousand inputs. STORM_SEED repeats one.
STORM_SECONDS ?= 600

.PHONY: storm
storm: test-deps build
	QTEST_FUNCTION_TIMEOUT=$$(( ($(STORM_SECONDS) + 300) * 1000 )) STORM_SECONDS=$(STORM_SECONDS) \
	    $(BUILD)/tests/e2e/tst_input_storm

# The normal build for SOAK_SECONDS with a missed drop every 3 s: prints the
# game's RSS at start and end and its slope after the first minute, and
# fails above 1 kB/min. Not part of make test.
SOAK_SECONDS ?= 600

.PHONY: soak
soak: test-deps build
	QTEST_FUNCTION_TIMEOUT=$$(( ($(SOAK_SECONDS) + 300) * 1000 )) SOAK_SECONDS=$(SOAK_SECONDS) \
	    $(BUILD)/tests/soak/soak_misses
