// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// make package, run as a user would, and the .deb it names checked with
// Debian's tools: lintian has no error or warning, the control fields are
// Debian's, every file belongs to root, has Debian's modes and lies where
// Debian wants it, the program is stripped and hardened, and another
// builder, with another umask in another folder, makes the same bytes.

#include "tool_run.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
using quellmark::testing::runTool;
using quellmark::testing::ToolRun;

// A release build from nothing, with the machine shared by other builds.
constexpr int kPackageTimeoutMs = 20 * 60'000;
constexpr int kToolTimeoutMs = 120'000;
const QString kId = QStringLiteral(QUELLMARK_APP_ID);
const QString kProgramPath = QStringLiteral("./usr/games/quellmark");

// make package as a user would start it, in `directory`, under `umask`: with
// a make of its own, not one below the make that may have started ctest,
// whose job server is not passed on to this process, and with the package's
// time left to the change log.
ToolRun makePackage(const QString& directory, const QString& umask) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"MAKEFLAGS", "MFLAGS", "MAKELEVEL", "SOURCE_DATE_EPOCH"}) {
        environment.remove(QString::fromLatin1(name));
    }
    return runTool(environment, QStringLiteral("sh"),
                   {"-c", "umask \"$0\" && exec make --no-print-directory -C \"$1\" package", umask,
                    directory},
                   kPackageTimeoutMs);
}

QString lastLine(const QByteArray& text) {
    const QList<QByteArray> lines = text.trimmed().split('\n');
    return QString::fromLocal8Bit(lines.last().trimmed());
}

} // namespace

class TestDebianPackage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lintianIsClean();
    void fields_data();
    void fields();
    void dependsOn_data();
    void dependsOn();
    void filesOwnedByRoot();
    void modesAreDebians();
    void installedSizeIsDpkgs();
    void sameBytesFromAnotherBuilder_data();
    void sameBytesFromAnotherBuilder();
    void files_data();
    void files();
    void program_data();
    void program();
    void builtHardened_data();
    void builtHardened();
    void changelogVersionIsThePackages();
    void copyrightIsMachineReadable();

private:
    ToolRun run(const QString& tool, const QStringList& arguments) const;
    QString field(const QString& name) const;

    QString deb_;
    QTemporaryDir unpacked_;
};

ToolRun TestDebianPackage::run(const QString& tool, const QStringList& arguments) const {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ToolRun missing;
        missing.command = tool;
        missing.err = tool.toLocal8Bit() + " is not installed";
        return missing;
    }
    return runTool(QProcessEnvironment::systemEnvironment(), program, arguments, kToolTimeoutMs);
}

QString TestDebianPackage::field(const QString& name) const {
    return QString::fromUtf8(run("dpkg-deb", {"--field", deb_, name}).out.trimmed());
}

void TestDebianPackage::initTestCase() {
    QVERIFY(unpacked_.isValid());
    const ToolRun make = makePackage(QStringLiteral(SOURCE_DIR), QStringLiteral("022"));
    QVERIFY2(make.succeeded(), qPrintable(make.describe()));
    deb_ = lastLine(make.out);
    QVERIFY2(deb_.startsWith(QStringLiteral(SOURCE_DIR "/build/package/")) &&
                 deb_.endsWith(QStringLiteral(".deb")) && QFileInfo::exists(deb_),
             qPrintable("the last line is no package: " + deb_));
    const ToolRun extract = run("dpkg-deb", {"--extract", deb_, unpacked_.path()});
    QVERIFY2(extract.succeeded(), qPrintable(extract.describe()));
}

// Errors and warnings fail; what lintian reports below them (info,
// pedantic, experimental, overridden) is printed for the record.
void TestDebianPackage::lintianIsClean() {
    const ToolRun lintian = run("lintian", {"--display-info", "--pedantic",
                                            "--display-experimental", "--show-overrides", deb_});
    QVERIFY2(lintian.finished, qPrintable(lintian.describe()));
    const QList<QByteArray> lines = lintian.out.split('\n');
    for (const QByteArray& line : lines) {
        if (!line.trimmed().isEmpty()) {
            qInfo("%s", line.constData());
        }
        QVERIFY2(!line.startsWith("E: ") && !line.startsWith("W: "), line.constData());
    }
    QCOMPARE(lintian.exitCode, 0);
}

void TestDebianPackage::fields_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("Package") << "Package"
                             << "^quellmark$";
    QTest::newRow("Section") << "Section"
                             << "^games$";
    QTest::newRow("Priority") << "Priority"
                              << "^optional$";
    QTest::newRow("Architecture")
        << "Architecture"
        << "^" + QString::fromUtf8(run("dpkg", {"--print-architecture"}).out.trimmed()) + "$";
    QTest::newRow("Version") << "Version"
                             << "^" QUELLMARK_VERSION "-[0-9]+$";
    QTest::newRow("Maintainer") << "Maintainer"
                                << "^The Quellmark developers <[^@ ]+@[^@ ]+>$";
    // A synopsis with no leading article, no full stop, then the long text.
    QTest::newRow("Description") << "Description"
                                 << "^(?!(a|an|the) )[a-z][^\\n]*[^.\\n]\\n \\S";
}

void TestDebianPackage::fields() {
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    const QString value = field(name);
    const QRegularExpression expected(pattern, QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(expected.match(value).hasMatch(), qPrintable(name + ": " + value));
}

void TestDebianPackage::dependsOn_data() {
    QTest::addColumn<QString>("package");
    // From dpkg-shlibdeps, for what the program links.
    QTest::newRow("libc6") << "libc6";
    QTest::newRow("libstdc++6") << "libstdc++6";
    QTest::newRow("libqt6widgets6") << "libqt6widgets6";
    // Loaded at run time, so named by hand: X11 and Wayland.
    QTest::newRow("qt6-qpa-plugins") << "qt6-qpa-plugins";
    QTest::newRow("qt6-wayland") << "qt6-wayland";
}

void TestDebianPackage::dependsOn() {
    QFETCH(QString, package);
    const QString depends = field("Depends");
    const QRegularExpression named("(^|, )" + QRegularExpression::escape(package) + "( \\(|,|$)");
    QVERIFY2(named.match(depends).hasMatch(), qPrintable("Depends: " + depends));
}

void TestDebianPackage::filesOwnedByRoot() {
    const ToolRun contents = run("dpkg-deb", {"--contents", deb_});
    QVERIFY2(contents.succeeded(), qPrintable(contents.describe()));
    const QList<QByteArray> lines = contents.out.trimmed().split('\n');
    QVERIFY(lines.size() > 1);
    for (const QByteArray& line : lines) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        QVERIFY2(columns.size() >= 6, line.constData());
        QVERIFY2(columns.at(1) == "root/root", line.constData());
        // Everything below /usr: nothing of a home or local install.
        QVERIFY2(columns.last() == "./" || columns.last().startsWith("./usr/"), line.constData());
    }
}

// Folders 0755 and files 0644, the program 0755: what Debian wants,
// whatever modes the builder's umask gave the tree.
void TestDebianPackage::modesAreDebians() {
    const ToolRun contents = run("dpkg-deb", {"--contents", deb_});
    QVERIFY2(contents.succeeded(), qPrintable(contents.describe()));
    for (const QByteArray& line : contents.out.trimmed().split('\n')) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        const QByteArray path = columns.last();
        const QByteArray expected = path.endsWith('/')     ? "drwxr-xr-x"
                                    : path == kProgramPath ? "-rwxr-xr-x"
                                                           : "-rw-r--r--";
        QVERIFY2(columns.first() == expected, line.constData());
    }
}

// Installed-Size as dpkg-gencontrol counts it: each file's size in KiB,
// rounded up, and one for each folder, the top one too. A count of the
// folders' size on disk would depend on the file system the package was
// made on.
void TestDebianPackage::installedSizeIsDpkgs() {
    constexpr qint64 kKib = 1024;
    qint64 expected = 0;
    QDirIterator entries(unpacked_.path(),
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        expected += entry.isDir() ? 1 : (entry.size() + kKib - 1) / kKib;
    }
    // The package's top folder counts too.
    ++expected;
    QCOMPARE(field("Installed-Size").toLongLong(), expected);
}

void TestDebianPackage::sameBytesFromAnotherBuilder_data() {
    QTest::addColumn<QString>("umask");
    // Nothing for the group or others: folders 0700, files 0600.
    QTest::newRow("umask 077") << "077";
    // A shared group's: folders and files writable by the group.
    QTest::newRow("umask 002") << "002";
}

// A copy of the tree in a folder of its own, made under the umask as a
// clone would be, packaged under the same umask, later than the first.
void TestDebianPackage::sameBytesFromAnotherBuilder() {
    QFETCH(QString, umask);
    const QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString tree = QDir(elsewhere.path()).filePath(QStringLiteral("quellmark"));
    const ToolRun copy =
        runTool(QProcessEnvironment::systemEnvironment(), QStringLiteral("sh"),
                {"-c",
                 "umask \"$0\" && mkdir \"$2\" && cd \"$1\" && for f in * .[!.]*; do "
                 "case $f in build|.git) ;; *) cp -R \"$f\" \"$2/\" || exit 1 ;; esac; done",
                 umask, QStringLiteral(SOURCE_DIR), tree},
                kToolTimeoutMs);
    QVERIFY2(copy.succeeded(), qPrintable(copy.describe()));
    const ToolRun make = makePackage(tree, umask);
    QVERIFY2(make.succeeded(), qPrintable(make.describe()));
    const QString other = lastLine(make.out);
    QVERIFY2(other.endsWith(QStringLiteral(".deb")) && QFileInfo::exists(other),
             qPrintable("the last line is no package: " + other));
    // Part by part first, so that a failure names what differs: the files'
    // listing with modes and times to the second, then each part's bytes.
    const auto listing = [this](const QString& deb, const char* part) {
        return run("sh",
                   {"-c", QStringLiteral("dpkg-deb %1 \"$0\" | tar -tv --full-time").arg(part),
                    deb})
            .out;
    };
    const auto bytes = [this](const QString& deb, const char* part) {
        return run("dpkg-deb", {QString::fromLatin1(part), deb}).out;
    };
    for (const char* part : {"--ctrl-tarfile", "--fsys-tarfile"}) {
        QCOMPARE(listing(other, part), listing(deb_, part));
        QVERIFY2(bytes(other, part) == bytes(deb_, part),
                 qPrintable(QStringLiteral("the files of %1 differ").arg(part)));
    }
    QFile first(deb_);
    QFile second(other);
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    QVERIFY2(first.readAll() == second.readAll(),
             "the packages hold the same files but differ in their archives' bytes");
}

void TestDebianPackage::files_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("program") << "usr/games/quellmark";
    QTest::newRow("desktop entry") << "usr/share/applications/" + kId + ".desktop";
    QTest::newRow("metainfo") << "usr/share/metainfo/" + kId + ".metainfo.xml";
    QTest::newRow("manual page") << "usr/share/man/man6/quellmark.6.gz";
    QTest::newRow("copyright") << "usr/share/doc/quellmark/copyright";
    QTest::newRow("changelog") << "usr/share/doc/quellmark/changelog.Debian.gz";
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(size)))
            << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/").arg(size) + kId + ".png";
    }
    QTest::newRow("scalable icon") << "usr/share/icons/hicolor/scalable/apps/" + kId + ".svg";
}

void TestDebianPackage::files() {
    QFETCH(QString, path);
    QVERIFY2(QFileInfo(QDir(unpacked_.path()).filePath(path)).isFile(), qPrintable(path));
}

void TestDebianPackage::program_data() {
    QTest::addColumn<QStringList>("readelf");
    QTest::addColumn<QString>("mustShow");
    QTest::addColumn<QString>("mustNotShow");
    QTest::newRow("position-independent")
        << QStringList{"--file-header"} << "Type:\\s+DYN" << QString();
    QTest::newRow("full RELRO") << QStringList{"--program-headers"} << "GNU_RELRO" << QString();
    QTest::newRow("bound at once")
        << QStringList{"--dynamic"} << "\\(FLAGS\\)\\s+BIND_NOW" << QString();
    QTest::newRow("no run path") << QStringList{"--dynamic"} << QString() << "RPATH|RUNPATH";
    QTest::newRow("stack protector")
        << QStringList{"--dyn-syms", "--wide"} << "__stack_chk_fail" << QString();
    QTest::newRow("stripped") << QStringList{"--section-headers", "--wide"} << QString()
                              << "\\.symtab|\\.debug_|\\.comment";
}

// What the hardened build flags and the strip leave in the program.
// Fortified calls cannot be told from the program alone: the compiler
// fortifies only the calls whose buffer sizes it knows, and this one has
// none, so the flag is checked where the build records it.
void TestDebianPackage::program() {
    QFETCH(QStringList, readelf);
    QFETCH(QString, mustShow);
    QFETCH(QString, mustNotShow);
    const ToolRun elf = run(
        "readelf", readelf + QStringList{QDir(unpacked_.path()).filePath("usr/games/quellmark")});
    QVERIFY2(elf.succeeded(), qPrintable(elf.describe()));
    const QString shown = QString::fromLocal8Bit(elf.out);
    if (!mustShow.isEmpty()) {
        QVERIFY2(QRegularExpression(mustShow).match(shown).hasMatch(), qPrintable(mustShow));
    }
    if (!mustNotShow.isEmpty()) {
        const auto found = QRegularExpression(mustNotShow).match(shown);
        QVERIFY2(!found.hasMatch(), qPrintable(found.captured()));
    }
}

void TestDebianPackage::builtHardened_data() {
    QTest::addColumn<QString>("flag");
    QTest::newRow("fortify") << "-D_FORTIFY_SOURCE=2";
    QTest::newRow("stack protector") << "-fstack-protector-strong";
    QTest::newRow("optimised") << "-O3";
}

// Every compile of the package's build has the flag.
void TestDebianPackage::builtHardened() {
    QFETCH(QString, flag);
    QFile database(QStringLiteral(SOURCE_DIR "/build/package/compile_commands.json"));
    QVERIFY(database.open(QIODevice::ReadOnly));
    const QJsonArray commands = QJsonDocument::fromJson(database.readAll()).array();
    QVERIFY(!commands.isEmpty());
    for (const QJsonValue& command : commands) {
        const QString line = command.toObject().value("command").toString();
        QVERIFY2(line.split(u' ').contains(flag), qPrintable(line));
    }
}

void TestDebianPackage::changelogVersionIsThePackages() {
    const QString changelog =
        QDir(unpacked_.path()).filePath("usr/share/doc/quellmark/changelog.Debian.gz");
    const ToolRun text = run("gzip", {"--decompress", "--stdout", changelog});
    QVERIFY2(text.succeeded(), qPrintable(text.describe()));
    const QString firstLine = QString::fromUtf8(text.out.split('\n').first());
    QCOMPARE(firstLine.section(u' ', 1, 1), "(" + field("Version") + ")");
}

// Debian's machine-readable format, with the licence of LICENSE.
void TestDebianPackage::copyrightIsMachineReadable() {
    QFile copyright(QDir(unpacked_.path()).filePath("usr/share/doc/quellmark/copyright"));
    QVERIFY(copyright.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(copyright.readAll());
    QVERIFY(text.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    QVERIFY(text.contains("\nFiles: *\nCopyright: 2026 The Quellmark developers\n"));
    QFile license(QStringLiteral(SOURCE_DIR "/LICENSE"));
    QVERIFY(license.open(QIODevice::ReadOnly));
    const QStringList licenseLines = QString::fromUtf8(license.readAll()).split(u'\n');
    // Every line of the permission text (the whole line matches), indented,
    // an empty one as " .".
    const qsizetype start = licenseLines.indexOf(QRegularExpression("Permission .*"));
    QVERIFY(start > 0);
    for (const QString& line : licenseLines.mid(start)) {
        if (!line.isEmpty()) {
            QVERIFY2(text.contains("\n " + line + "\n"), qPrintable(line));
        }
    }
    QVERIFY(text.contains("\n .\n"));
}

QTEST_GUILESS_MAIN(TestDebianPackage)
#include "tst_debian_package.moc"
