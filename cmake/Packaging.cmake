# SPDX-FileCopyrightText: 2026 The Quellmark developers
#
# SPDX-License-Identifier: MIT

# The Debian package, made by CPack's DEB generator (make package). It is
# built from the package preset, which installs the program into games/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The Quellmark developers")
set(CPACK_PACKAGE_CONTACT "The Quellmark developers <developers@quellmark.org>")
# Debian's synopsis starts without an article and ends without a full stop.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small arcade game: drop the bomb on the passing boat")
set(CPACK_PACKAGE_DESCRIPTION
    "A grey boat with a rider sails from right to left across a picture of
sky and sea. Aim the bomb with a mouse press and drop it: a hit on the
boat wins, a miss comes back for another try.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories as Debian wants them whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; Qt loads its platform plugins at
# run time, so nothing links them: X11 comes with qt6-qpa-plugins, Wayland
# with qt6-wayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland")

# What only the package holds: the copyright file in Debian's
# machine-readable format with the licence text taken from LICENSE, the
# change log gzipped without a time stamp, and the note that tells lintian
# which of its tags do not apply. They are installed like every other file,
# so they get the same modes whatever the builder's umask.
option(QUELLMARK_DEBIAN_FILES
       "Also install the files only the Debian package holds: copyright, change log, lintian notes"
       OFF)
if(QUELLMARK_DEBIAN_FILES)
    set(debian_files ${CMAKE_BINARY_DIR}/debian-files)
    set(license_file ${PROJECT_SOURCE_DIR}/LICENSE)
    set(changelog_file ${PROJECT_SOURCE_DIR}/packaging/changelog)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_file}
                                                                   ${changelog_file})
    file(READ ${license_file} license)
    if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)$")
        message(FATAL_ERROR "LICENSE has no copyright line followed by the licence")
    endif()
    set(QUELLMARK_COPYRIGHT ${CMAKE_MATCH_1})
    string(STRIP "${CMAKE_MATCH_2}" license_text)
    # Each line indented by one space, an empty line written as " .".
    string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
    string(REPLACE "\n" "\n " QUELLMARK_LICENSE_TEXT " ${license_text}")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${debian_files}/copyright @ONLY)
    execute_process(COMMAND gzip -9nc ${changelog_file}
                    OUTPUT_FILE ${debian_files}/changelog.Debian.gz
                    COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${debian_files}/copyright ${debian_files}/changelog.Debian.gz
            DESTINATION ${CMAKE_INSTALL_DOCDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${CPACK_PACKAGE_NAME})
endif()

# Installed-Size as dpkg counts it, whatever file system the package is made on.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebInstalledSize.cmake)

include(CPack)
