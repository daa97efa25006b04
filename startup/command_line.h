// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QCommandLineParser>
#include <QString>

#include <cstdio>

namespace quellmark {

// The game takes no arguments that change play: only --help and --version,
// which answer and end the program, and Qt's own options (-platform,
// -display, ...), which Qt applies as the application starts. Reading the
// command line needs no display, so both answers work without one.
class CommandLine {
public:
    // Exit status for a command line that cannot be read.
    static constexpr int kMistakeStatus = 2;
    // Exit status when the help or the version could not be written out
    // (a full disk, a closed output): the answer did not arrive.
    static constexpr int kWriteErrorStatus = 1;

    // Reads the arguments as main() receives them, before any application object exists.
    CommandLine(int argc, char* argv[]);

    bool asksToPlay() const { return request_ == Request::Play; }

    // Unless it asks to play: prints the help or the version on out, or the
    // mistake on err, and gives the exit status. A failed write of the help
    // or the version is said on err, as "write error" and its cause. The
    // help's usage line names the program as it was started, which it takes
    // from the application object.
    int answer(std::FILE* out = stdout, std::FILE* err = stderr) const;

private:
    enum class Request { Play, Help, Version, Mistake };

    QCommandLineParser parser_;
    Request request_ = Request::Play;
    QString mistake_;
};

} // namespace quellmark
