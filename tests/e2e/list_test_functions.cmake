# SPDX-FileCopyrightText: 2026 The Quellmark developers
#
# SPDX-License-Identifier: MIT

# Writes the ctest entries of one Qt Test program's functions: run with
# -D PROGRAM=<test program> -D PREFIX=<test name prefix> -D OUTPUT=<file>.
# Each brings its own X server, so it needs no platform setting; every step
# inside has a timeout well within the one given here. The game, its X
# server and window manager keep about two cores busy while it starts, so
# ctest gives each such test two of the cores it may use: a machine with
# two runs one at a time, as fast as it can.
execute_process(COMMAND ${PROGRAM} -functions
                OUTPUT_VARIABLE listed
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} -functions failed: ${status}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z_0-9]*\\(\\)" functions "${listed}")
set(entries "")
foreach(function IN LISTS functions)
    string(REPLACE "()" "" function ${function})
    string(APPEND entries
           "add_test(${PREFIX}.${function} \"${PROGRAM}\" ${function})\n"
           "set_tests_properties(${PREFIX}.${function} PROPERTIES TIMEOUT 600 PROCESSORS 2 LABELS e2e)\n")
endforeach()
if(entries STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} lists no test functions")
endif()
file(WRITE ${OUTPUT} "${entries}")
