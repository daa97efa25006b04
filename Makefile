# Two commands do everything on a fresh Debian 12 machine:
#   make run   install what is missing, build, start the game
#   make test  install what is missing, build, run every test (headless)

PRESET   ?= default
BUILD    := build/$(PRESET)
JOBS     ?= $(shell nproc)

# Build tools, Qt 6 Widgets and Qt Test, giflib for the art tool, and the
# X server, window manager and input tools the end-to-end test drives.
PACKAGES := cmake g++ make qt6-base-dev qt6-qpa-plugins libgif-dev \
            fonts-dejavu-core xvfb openbox xdotool x11-utils imagemagick

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: all deps configure build test run asan clean

all: build

deps:
	@missing="$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	  done)"; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

run: build
	$(BUILD)/window/quellmark

asan:
	$(MAKE) test PRESET=asan

clean:
	rm -rf build
