# Two commands do everything on a fresh Debian 12 machine:
#   make run   install what is missing, build, start the game
#   make test  install what is missing, build, run every test (headless)

PRESET   ?= default
BUILD    := build/$(PRESET)
JOBS     ?= $(shell nproc)

# What the game needs to build and run: build tools, Qt 6 Widgets (with the
# X11 and Wayland platform plugins) and giflib for the art tool.
RUN_PACKAGES  := cmake g++ make qt6-base-dev qt6-qpa-plugins qt6-wayland libgif-dev \
                 fonts-dejavu-core
# What the tests add: the X server, window manager, compositor and input
# tools the end-to-end tests drive, the validators and packaging checks,
# and clang with libFuzzer for the conversions' fuzz target.
TEST_PACKAGES := xvfb openbox xdotool x11-utils imagemagick weston \
                 desktop-file-utils appstream lintian dpkg-dev fakeroot file binutils \
                 devscripts clang libfuzzer-14-dev
# What the benchmarks add: instruction counts and system call counts.
BENCH_PACKAGES := valgrind strace

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: all deps test-deps bench-deps configure build test run asan clean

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

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: test-deps build
	ctest --preset $(PRESET) -j $(JOBS)

run: build
	$(BUILD)/window/quellmark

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
