#pragma once

#include <QCommandLineParser>
#include <QString>

namespace quellmark {

// The game takes no arguments that change play: only --help and --version,
// which answer and end the program, and Qt's own options (-platform,
// -display, ...), which Qt applies as the application starts. Reading the
// command line needs no display, so both answers work without one.
class CommandLine {
public:
    // Exit status for a command line that cannot be read.
    static constexpr int kMistakeStatus = 2;

    // Reads the arguments as main() receives them, before any application object exists.
    CommandLine(int argc, char* argv[]);

    bool asksToPlay() const { return request_ == Request::Play; }

    // Unless it asks to play: prints the help, the version or the mistake and
    // gives the exit status. The help's usage line names the program as it
    // was started, which it takes from the application object.
    int answer() const;

private:
    enum class Request { Play, Help, Version, Mistake };

    QCommandLineParser parser_;
    Request request_ = Request::Play;
    QString mistake_;
};

} // namespace quellmark
