#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Quellmark developers
#
# SPDX-License-Identifier: MIT

# The two commands for a machine that may not even have make, such as a
# fresh minimal Debian:
#   ./make.sh run    install what is missing, build the game and start it
#   ./make.sh test   install what is missing, build, run every test (headless)
# Any other make target works the same way. Installs make when it is
# missing, then hands over to it; the Makefile installs the rest.
set -eu
cd "$(dirname "$0")"
if ! command -v make >/dev/null 2>&1; then
    setup/install-packages build/setup.log setup/make.packages
fi
case $* in
run)
    # The game replaces this script, so that its own last word and exit
    # status are the command's, with no line of make's after them.
    make --no-print-directory game
    exec build/default/window/quellmark
    ;;
*) exec make "$@" ;;
esac
