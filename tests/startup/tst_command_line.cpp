// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The command line as the game reads it before any window exists: --help and
// --version answer on standard output, a mistake is one line on standard
// error with status 2, Qt's own options are left to Qt, an answer that
// cannot be written is an error, and what the line quotes of the arguments
// cannot act on the terminal.

#include "command_line.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using quellmark::CommandLine;

namespace {

constexpr int kSuccessStatus = 0;

// Where an answer goes: a file that keeps it, or one that takes nothing.
enum class Output { Kept, Full };

// unique_ptr does not call its deleter on a null pointer, so a stream that failed to open can be
// held and tested without reaching fclose().
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Rewinding flushes what was written and lets the same stream switch to reading; without it the
// read would start at the end of the text. An empty file gives an empty string.
QString readBack(std::FILE* file) {
    std::rewind(file);
    QByteArray bytes;
    char buffer[256];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file)) {
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
    return QString::fromLocal8Bit(bytes);
}

// The whole of a stream, for a full match.
QString exactly(const QString& text) {
    // Expectations are regular expressions, so literal text is escaped. The anchors matter most
    // for empty text: unanchored, it would match any output at all.
    return QRegularExpression::anchoredPattern(QRegularExpression::escape(text));
}

} // namespace

// Needed before the enum is used as a column type and in QFETCH, and it has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Output)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Output>("output");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("status");

        // The help text is matched loosely: the usage line, then both options in this order, with
        // anything between. The program's path is escaped because it may hold characters special
        // to a pattern.
        const QString help =
            QStringLiteral("^Usage: %1 \\[options\\]\\n.*-h, --help .*-v, --version .*$")
                .arg(QRegularExpression::escape(QCoreApplication::arguments().constFirst()));
        const QString version = exactly(QStringLiteral("Quellmark 1.00\n"));
        const QString nothing = exactly(QString());
        const auto mistake = [](const QString& words) {
            return exactly(QStringLiteral("quellmark: %1\n").arg(words));
        };
        // Writing to /dev/full fails with ENOSPC. The system's words for it are fetched here
        // rather than spelled out, since they can vary with the locale.
        const QString fullDisk = exactly(QStringLiteral("quellmark: write error: %1\n")
                                             .arg(QString::fromLocal8Bit(std::strerror(ENOSPC))));
        const Output kept = Output::Kept;

        QTest::newRow("--help") << QStringList{"--help"} << kept << help << nothing
                                << kSuccessStatus;
        QTest::newRow("-h") << QStringList{"-h"} << kept << help << nothing << kSuccessStatus;
        QTest::newRow("--version")
            << QStringList{"--version"} << kept << version << nothing << kSuccessStatus;
        QTest::newRow("-v") << QStringList{"-v"} << kept << version << nothing << kSuccessStatus;
        // Qt's options must be skipped together with their values: were nosuchplugin or :97 left
        // over, it would count as a stray argument and give status 2. The plugin name also shows
        // that no platform is loaded for the answer.
        QTest::newRow("--version after Qt's options")
            << QStringList{"-platform", "nosuchplugin", "-display", ":97", "-reverse", "--version"}
            << kept << version << nothing << kSuccessStatus;
        // Read as a cluster of short options, this would be h, e, l and p, and end as an unknown
        // option.
        QTest::newRow("-help, a single dash")
            << QStringList{"-help"} << kept << help << nothing << kSuccessStatus;

        QTest::newRow("--help to a full disk") << QStringList{"--help"} << Output::Full << nothing
                                               << fullDisk << CommandLine::kWriteErrorStatus;
        QTest::newRow("--version to a full disk")
            << QStringList{"--version"} << Output::Full << nothing << fullDisk
            << CommandLine::kWriteErrorStatus;

        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << kept << nothing << mistake("Unknown option 'bogus'.") << 2;
        // A mistake outweighs a request for help: standard output stays empty and the status is 2.
        QTest::newRow("unknown option beside --help")
            << QStringList{"--help", "-x"} << kept << nothing << mistake("Unknown option 'x'.")
            << 2;
        QTest::newRow("stray argument") << QStringList{"level2"} << kept << nothing
                                        << mistake("Unexpected argument 'level2'.") << 2;
        // fusion belongs to -style, so level2 is the word reported.
        QTest::newRow("stray argument after Qt's option and its value")
            << QStringList{"-style", "fusion", "level2"} << kept << nothing
            << mistake("Unexpected argument 'level2'.") << 2;
        // Here the option is quoted as typed, with its one or two dashes, while an unknown option
        // is named without them.
        QTest::newRow("Qt's option without its value")
            << QStringList{"-platform"} << kept << nothing
            << mistake("Missing value after '-platform'.") << 2;
        QTest::newRow("--display without its value")
            << QStringList{"--display"} << kept << nothing
            << mistake("Missing value after '--display'.") << 2;

        // What the line quotes of the arguments, made harmless.
        QTest::newRow("escape sequence in an argument")
            << QStringList{"\x1b[7mX"} << kept << nothing
            << mistake("Unexpected argument '\\033[7mX'.") << 2;
        // Control characters with a short C escape use it; others in the ASCII range become three
        // octal digits, so DEL, 0x7f, is written as \177.
        QTest::newRow("tab, newline, bell and DEL in an option")
            << QStringList{"--a\tb\nc\ad\x7f"} << kept << nothing
            << mistake("Unknown option 'a\\tb\\nc\\ad\\177'.") << 2;
        QTest::newRow("carriage return hiding the start of the line")
            << QStringList{"x\rquellmark: all is well"} << kept << nothing
            << mistake("Unexpected argument 'x\\rquellmark: all is well'.") << 2;
        QTest::newRow("right-to-left override and a C1 control")
            << QStringList{QStringLiteral("a\u202Eb\u009Bc")} << kept << nothing
            << mistake("Unexpected argument 'a\\u202eb\\u009bc'.") << 2;
        // The argument holds a real backslash followed by 033. Left single, it would look just
        // like the escaped form of an ESC character.
        QTest::newRow("a backslash, doubled so an escape cannot be faked")
            << QStringList{"a\\033b"} << kept << nothing
            << mistake("Unexpected argument 'a\\\\033b'.") << 2;
        QTest::newRow("letters beyond ASCII stay as they are")
            << QStringList{QStringLiteral("Größe ⛵")} << kept << nothing
            << mistake(QStringLiteral("Unexpected argument 'Größe ⛵'.")) << 2;
    }
    // Runs one row through a real CommandLine, with separate streams so that text sent to the
    // wrong one is noticed.
    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(Output, output);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(int, status);

        const CommandLine commandLine = read(arguments);
        // Every row must be one that gets an answer; a line that starts the game belongs in
        // playsWithQtsOptions_data().
        QVERIFY(!commandLine.asksToPlay());
        // /dev/full opens normally and refuses the data. Stdio buffers short text, so the failure
        // may not show until the stream is flushed.
        const File outFile(output == Output::Full ? std::fopen("/dev/full", "w") : std::tmpfile());
        const File errFile(std::tmpfile());
        QVERIFY2(outFile && errFile, std::strerror(errno));

        QCOMPARE(commandLine.answer(outFile.get(), errFile.get()), status);
        // The full device is open for writing only and keeps nothing, so there is nothing to read
        // back.
        const QString gotOut = output == Output::Full ? QString() : readBack(outFile.get());
        const QString gotErr = readBack(errFile.get());
        // The dot has to match newlines for the help pattern to span its lines. match() searches
        // anywhere in the text, so whole-stream checks rely on the pattern's own anchors.
        QVERIFY2(QRegularExpression(out, QRegularExpression::DotMatchesEverythingOption)
                     .match(gotOut)
                     .hasMatch(),
                 qPrintable(gotOut));
        QVERIFY2(QRegularExpression(err, QRegularExpression::DotMatchesEverythingOption)
                     .match(gotErr)
                     .hasMatch(),
                 qPrintable(gotErr));
    }

    // Nothing to answer: the game starts, and Qt applies its own options.
    void playsWithQtsOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no arguments") << QStringList{};
        // Only the parsing is tested: no application is made from these values, so neither the
        // display nor the style has to exist.
        QTest::newRow("options with values")
            << QStringList{"-platform", "xcb", "-display", ":0", "-style", "fusion"};
        QTest::newRow("a value with a double dash") << QStringList{"--platform=offscreen"};
        // These take no value, so none of them may swallow the word after it.
        QTest::newRow("flags") << QStringList{"-reverse", "-nograb", "-widgetcount"};
    }
    void playsWithQtsOptions() {
        QFETCH(QStringList, arguments);
        QVERIFY(read(arguments).asksToPlay());
    }

private:
    // Reads the arguments after the program's name, as main() passes them.
    static CommandLine read(const QStringList& arguments) {
        // The same program name goes into the help row's pattern, so the usage line can be
        // compared with it.
        std::vector<QByteArray> words{QCoreApplication::arguments().constFirst().toLocal8Bit()};
        for (const QString& argument : arguments) {
            words.push_back(argument.toLocal8Bit());
        }
        // The pointers lead into the byte arrays in words, so they are gathered once that list is
        // complete. Both vectors end with this function, so the returned CommandLine must not
        // depend on argv afterwards.
        std::vector<char*> argv;
        for (QByteArray& word : words) {
            argv.push_back(word.data());
        }
        // As for main(), argv ends with a null pointer that the count leaves out: one argument
        // gives a count of 2 and three entries.
        argv.push_back(nullptr);
        return CommandLine(static_cast<int>(words.size()), argv.data());
    }
};

// Creates a QCoreApplication, which QCoreApplication::arguments() needs, but no connection to a
// window system.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
