// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "command_line.h"

#include "identity.h"
#include "printable_text.h"

#include <QCommandLineOption>
#include <QStringList>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quellmark {

namespace {

// Qt 6.4's own options, which QApplication and the platform plugin take out
// of the arguments as they start. The parser must know them, so that it
// neither calls them unknown nor takes their values for arguments; what
// they do is left to Qt.
constexpr std::array kQtOptionsWithValue{
    // QGuiApplication and QApplication
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowicon",
    "icon",
    "qwindowtitle",
    "title",
    "session",
    "style",
    "stylesheet",
    "qmljsdebugger",
    // the xcb platform plugin
    "display",
    "name",
    "visual",
};
constexpr std::array kQtFlags{"reverse", "testability", "widgetcount", "nograb", "dograb"};

const QString kHelpOption = QStringLiteral("help");
const QString kVersionOption = QStringLiteral("version");

// Writes the text out at once; false, with errno saying why, if it could not.
bool print(std::FILE* stream, const QString& text) {
    return std::fputs(text.toLocal8Bit().constData(), stream) >= 0 && std::fflush(stream) == 0;
}

QString lineOfOurs(const QString& text) {
    return QStringLiteral("%1: %2\n").arg(QString::fromUtf8(kProgramName), text);
}

// The answer on out, or the reason it could not be written on err.
int printAnswer(std::FILE* out, std::FILE* err, const QString& text) {
    if (print(out, text)) {
        return EXIT_SUCCESS;
    }
    const QString cause = QString::fromLocal8Bit(std::strerror(errno));
    print(err, lineOfOurs(QStringLiteral("write error: %1").arg(cause)));
    return CommandLine::kWriteErrorStatus;
}

} // namespace

CommandLine::CommandLine(int argc, char* argv[]) {
    // Qt's options are words after a single dash: -platform is not -p -l -a ...
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.setApplicationDescription(
        QStringLiteral("%1.\nQt's standard options, such as -platform and -display, work too.")
            .arg(QString::fromUtf8(kSummary)));
    parser_.addOption(QCommandLineOption({QStringLiteral("h"), kHelpOption},
                                         QStringLiteral("Displays this help and exits.")));
    parser_.addOption(QCommandLineOption(
        {QStringLiteral("v"), kVersionOption},
        QStringLiteral("Displays the name and version of the program and exits.")));
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser_.addOption(option);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser_.addOption(option);
    }

    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    if (!parser_.parse(arguments)) {
        request_ = Request::Mistake;
        mistake_ = parser_.errorText();
    } else if (!parser_.positionalArguments().isEmpty()) {
        request_ = Request::Mistake;
        mistake_ = QStringLiteral("Unexpected argument '%1'.")
                       .arg(parser_.positionalArguments().constFirst());
    } else if (parser_.isSet(kHelpOption)) {
        request_ = Request::Help;
    } else if (parser_.isSet(kVersionOption)) {
        request_ = Request::Version;
    }
}

int CommandLine::answer(std::FILE* out, std::FILE* err) const {
    switch (request_) {
    case Request::Help:
        return printAnswer(out, err, parser_.helpText());
    case Request::Version:
        return printAnswer(out, err,
                           QStringLiteral("%1 %2\n").arg(QString::fromUtf8(kApplicationName),
                                                         QString::fromUtf8(kApplicationVersion)));
    case Request::Mistake:
        // The mistake quotes what was given, which may hold control characters.
        print(err, lineOfOurs(printable(mistake_)));
        return kMistakeStatus;
    case Request::Play:
        break;
    }
    // Playing is not answered here.
    return EXIT_SUCCESS;
}

} // namespace quellmark
