# SPDX-FileCopyrightText: 2026 The Quellmark developers
#
# SPDX-License-Identifier: MIT

# Debian's hardening for every binary the build makes, whichever way it is
# configured: stack protector and stack clash protection, control-flow
# protection where the compiler has them, fortified libc calls where
# optimisation makes them work, full RELRO with immediate binding, and
# position-independent executables.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)

# A distribution's own flags (dpkg-buildflags's, say) may carry some of
# these already; each is added only where they do not, so that no compile
# or link line names one twice.
function(quellmark_harden_compile flag pattern)
    if(NOT " ${CMAKE_CXX_FLAGS} " MATCHES " ${pattern} ")
        add_compile_options(${flag})
    endif()
endfunction()

quellmark_harden_compile(-fstack-protector-strong "-fstack-protector(-strong|-all)?")
check_cxx_compiler_flag(-fstack-clash-protection QUELLMARK_HAS_STACK_CLASH_PROTECTION)
if(QUELLMARK_HAS_STACK_CLASH_PROTECTION)
    quellmark_harden_compile(-fstack-clash-protection "-fstack-clash-protection")
endif()
check_cxx_compiler_flag(-fcf-protection QUELLMARK_HAS_CF_PROTECTION)
if(QUELLMARK_HAS_CF_PROTECTION)
    quellmark_harden_compile(-fcf-protection "-fcf-protection(=[a-z]+)?")
endif()
# glibc only fortifies optimised code and warns (an error with -Werror) at -O0.
quellmark_harden_compile($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2> "-D_FORTIFY_SOURCE=[0-9]")
foreach(option IN ITEMS relro now)
    if(NOT " ${CMAKE_EXE_LINKER_FLAGS} " MATCHES "[ ,]-z,${option}[ ,]")
        add_link_options(LINKER:-z,${option})
    endif()
endforeach()

# Everything the game links comes from the system's library directories, so
# no binary needs a run path. CMake would otherwise pad the build tree's one
# with empty entries, which the loader reads as the current directory, and
# Qt's project set-up would add $ORIGIN to the installed one.
set(CMAKE_SKIP_RPATH ON)
