# SPDX-FileCopyrightText: 2026 The Quellmark developers
#
# SPDX-License-Identifier: MIT

# Keeps a library toolkit-free: refuses any of its sources that includes a
# toolkit header. (The top-level CMakeLists.txt also refuses a toolkit among
# its libraries, once every directory has had its say.)
function(quellmark_refuse_toolkit_headers target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
        # A source written at build time is not there yet to read; what
        # writes it is the check of its own.
        get_source_file_property(generated ${source} TARGET_DIRECTORY ${target} GENERATED)
        if(generated)
            continue()
        endif()
        file(STRINGS ${source} toolkit_includes
             REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q|qt|gtk|gdk|glib|SDL|wx|X11|xcb)")
        if(toolkit_includes)
            message(FATAL_ERROR "${source} includes a toolkit header: ${toolkit_includes}")
        endif()
    endforeach()
endfunction()
