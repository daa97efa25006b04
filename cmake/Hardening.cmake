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

add_compile_options(-fstack-protector-strong)
check_cxx_compiler_flag(-fstack-clash-protection QUELLMARK_HAS_STACK_CLASH_PROTECTION)
if(QUELLMARK_HAS_STACK_CLASH_PROTECTION)
    add_compile_options(-fstack-clash-protection)
endif()
check_cxx_compiler_flag(-fcf-protection QUELLMARK_HAS_CF_PROTECTION)
if(QUELLMARK_HAS_CF_PROTECTION)
    add_compile_options(-fcf-protection)
endif()
# glibc only fortifies optimised code and warns (an error with -Werror) at -O0.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# Everything the game links comes from the system's library directories, so
# no binary needs a run path. CMake would otherwise pad the build tree's one
# with empty entries, which the loader reads as the current directory, and
# Qt's project set-up would add $ORIGIN to the installed one.
set(CMAKE_SKIP_RPATH ON)
