// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// Linked into the sanitized builds of the game only. The leak checker reads
// this list at exit; it names libraries the game does not own, each for a
// leak that is theirs, so that a user who runs a sanitized game by hand sees
// the game's own faults and nothing else. A leak of ours stays reported,
// also one whose memory Qt allocated for us: no entry names our code or Qt.

// The sanitizer runtime looks this function up by its name.
extern "C" const char* __lsan_default_suppressions() {
    // libdbus, through which Qt's D-Bus thread talks to the desktop's
    // buses: started without a session bus (DBUS_SESSION_BUS_ADDRESS unset),
    // a connection's read buffer of 1032 bytes is still held at exit.
    // Qt 6.8's desktop services (libQt6Gui) ask the desktop portal for its
    // screenshot version as the application starts, and the watcher of that
    // call, with what it holds in libQt6Core, is never deleted when the
    // answer has not come by the end. The entry names the constructor that
    // makes the watcher; what only the watcher holds goes with it.
    // libfontconfig, while Qt's font database lives: the game checks for
    // leaks before its application is destroyed (process_end.h), and then
    // fontconfig still holds blocks that it points to only from where the
    // checker does not look, which Qt's font database frees as it goes.
    return "leak:libdbus-1.so\n"
           "leak:QGenericUnixServices::QGenericUnixServices\n"
           "leak:libfontconfig.so\n";
}

// Without a word about the leaks passed over: they are listed above, and a
// table of them after every run would read like a report.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
