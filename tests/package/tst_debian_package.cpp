// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The source and binary packages as dpkg-buildpackage makes them from the
// tracked files (packaging/build-package, which make package runs), built
// into this test's build folder, and checked with Debian's tools: lintian
// finds nothing on the .changes, the .dsc or any .deb, the control fields
// are Debian's, every file belongs to root, has Debian's modes and lies
// where Debian wants it, the program is stripped into a -dbgsym package
// and hardened, a nocheck build builds no test, another builder makes the
// same bytes, and the source tree is left as it was.
//
// The packages are built with nocheck: the tests they would run are this
// build's own, and this one is not among them (debian/rules leaves it out).

#include "tool_run.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {
using quellmark::testing::runTool;
using quellmark::testing::ToolRun;

// A release build from nothing, with the machine shared by other builds.
constexpr int kPackageTimeoutMs = 10 * 60'000;
constexpr int kToolTimeoutMs = 120'000;
// How many jobs each package build runs; the second build runs one more,
// so that the order the jobs finish in differs too.
constexpr int kBuildJobs = 4;
const QString kSourceDir = QStringLiteral(SOURCE_DIR);
// The whole build, which the other tests may write into while this runs,
// and this test's own folder in it, which the packages are built in.
const QString kBuildDir = QStringLiteral(BUILD_DIR);
const QString kPackageBuildDir = QStringLiteral(PACKAGE_BUILD_DIR);
const QString kId = QStringLiteral(QUELLMARK_APP_ID);
const QString kVersion = QStringLiteral(QUELLMARK_VERSION);
const QString kProgramPath = QStringLiteral("./usr/games/quellmark");

// What one build made: its files by kind, and where its copy of the tree
// was built.
struct PackageBuild {
    ToolRun run;
    QString changes;
    QString dsc;
    std::map<QString, QString> debs; // by package name
    QString copy;
};

// packaging/build-package as make package runs it, into `out`, under
// `umask`, with what else `variation` sets in the environment. It gets a
// make of its own, not one below the make that may have started ctest,
// whose job server is not passed on to this process, and its times are
// left to the change log.
PackageBuild buildPackage(const QString& out, const QString& umask, int jobs,
                          const std::map<QString, QString>& variation) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"MAKEFLAGS", "MFLAGS", "MAKELEVEL", "SOURCE_DATE_EPOCH"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("DEB_BUILD_OPTIONS"),
                       QStringLiteral("nocheck parallel=%1").arg(jobs));
    for (const auto& [name, value] : variation) {
        environment.insert(name, value);
    }
    PackageBuild build;
    build.run = runTool(environment, QStringLiteral("sh"),
                        {"-c", "umask \"$0\" && exec \"$1/packaging/build-package\" \"$1\" \"$2\"",
                         umask, kSourceDir, out},
                        kPackageTimeoutMs);
    for (const QByteArray& line : build.run.out.trimmed().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.trimmed());
        const QString name = QFileInfo(path).fileName();
        if (!path.startsWith(out + u'/') || !QFileInfo::exists(path)) {
            continue;
        }
        if (name.endsWith(QStringLiteral(".changes"))) {
            build.changes = path;
        } else if (name.endsWith(QStringLiteral(".dsc"))) {
            build.dsc = path;
        } else if (name.endsWith(QStringLiteral(".deb"))) {
            build.debs[name.section(u'_', 0, 0)] = path;
        }
    }
    build.copy = QDir(out).filePath(QStringLiteral("source/quellmark-") + kVersion);
    return build;
}

// Every path below the source tree, but for the build's folder and git's
// own, with each file's size and time: what a test that wrote into the
// tree would change.
QSet<QString> treeSnapshot() {
    QSet<QString> entries;
    QDirIterator walk(kSourceDir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                      QDirIterator::Subdirectories);
    const QString buildDir = QDir(kBuildDir).canonicalPath();
    const QString gitDir = QDir(kSourceDir).filePath(QStringLiteral(".git"));
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        const QString path = entry.absoluteFilePath();
        if (path.startsWith(gitDir) || entry.canonicalFilePath().startsWith(buildDir)) {
            continue;
        }
        // A folder's time changes with its entries, which count by themselves.
        entries << (entry.isDir() ? path
                                  : QStringLiteral("%1 %2 %3")
                                        .arg(path)
                                        .arg(entry.size())
                                        .arg(entry.lastModified().toMSecsSinceEpoch()));
    }
    return entries;
}

} // namespace

class TestDebianPackage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void madeEveryFile_data();
    void madeEveryFile();
    void lintianIsClean();
    void fields_data();
    void fields();
    void dependsOn_data();
    void dependsOn();
    void recommendsWayland();
    void filesOwnedByRoot();
    void modesAreDebians();
    void installedSizeIsDpkgs();
    void files_data();
    void files();
    void program_data();
    void program();
    void debugSymbolsAreTheProgramsOwn();
    void builtHardened_data();
    void builtHardened();
    void nocheckBuildsNoTest();
    void changelogVersionIsThePackages();
    void copyrightIsTheSourcesOwn();
    void anotherBuilderBuilds();
    void sameBytesFromAnotherBuilder_data();
    void sameBytesFromAnotherBuilder();
    void sourceTreeLeftAlone();

private:
    ToolRun run(const QString& tool, const QStringList& arguments) const;
    QString field(const QString& name) const;
    QString deb() const {
        return first_.debs.count("quellmark") ? first_.debs.at("quellmark") : "";
    }

    QSet<QString> treeBefore_;
    PackageBuild first_;
    PackageBuild other_;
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
    return QString::fromUtf8(run("dpkg-deb", {"--field", deb(), name}).out.trimmed());
}

void TestDebianPackage::initTestCase() {
    // The package is made of the files git tracks; an unpacked release is
    // built with dpkg-buildpackage where it lies, which this build may be.
    if (!QDir(kSourceDir).exists(QStringLiteral(".git"))) {
        QSKIP("the source tree is not a git checkout, so its tracked files are unknown");
    }
    QVERIFY(unpacked_.isValid());
    treeBefore_ = treeSnapshot();
    first_ = buildPackage(QDir(kPackageBuildDir).filePath(QStringLiteral("first")),
                          QStringLiteral("022"), kBuildJobs, {});
    QVERIFY2(first_.run.succeeded(), qPrintable(first_.run.describe()));
    QVERIFY2(!deb().isEmpty(), qPrintable("no quellmark .deb among:\n" + first_.run.out));
    const ToolRun extract = run("dpkg-deb", {"--extract", deb(), unpacked_.path()});
    QVERIFY2(extract.succeeded(), qPrintable(extract.describe()));
}

void TestDebianPackage::madeEveryFile_data() {
    QTest::addColumn<QString>("made");
    QTest::newRow(".changes") << first_.changes;
    QTest::newRow(".dsc") << first_.dsc;
    for (const char* package : {"quellmark", "quellmark-dbgsym"}) {
        const auto found = first_.debs.find(QString::fromLatin1(package));
        QTest::newRow(package) << (found == first_.debs.end() ? QString() : found->second);
    }
}

void TestDebianPackage::madeEveryFile() {
    QFETCH(QString, made);
    QVERIFY2(!made.isEmpty(), qPrintable("not among:\n" + first_.run.out));
}

// On the .changes, which takes lintian through the .dsc and every .deb:
// no tag at all, as pedantic and experimental as lintian can be
// (packaging/lintian-check, which make package runs too), but for those
// overridden with a reason (debian/source/lintian-overrides).
void TestDebianPackage::lintianIsClean() {
    const ToolRun lintian =
        runTool(QProcessEnvironment::systemEnvironment(),
                QDir(kSourceDir).filePath(QStringLiteral("packaging/lintian-check")),
                {"--show-overrides", first_.changes}, kToolTimeoutMs);
    QVERIFY2(lintian.finished, qPrintable(lintian.describe()));
    const QList<QByteArray> lines = lintian.out.split('\n');
    const QRegularExpression tag(QStringLiteral("^[EWIPX]: "));
    for (const QByteArray& line : lines) {
        if (!line.trimmed().isEmpty()) {
            qInfo("%s", line.constData());
        }
        QVERIFY2(!tag.match(QString::fromUtf8(line)).hasMatch(), line.constData());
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
    // Its own upstream: the program's version, with no Debian revision.
    QTest::newRow("Version") << "Version"
                             << "^" + QRegularExpression::escape(kVersion) + "$";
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
    // Which also carries Qt's X11 platform plugin, loaded at run time.
    QTest::newRow("libqt6gui6") << "libqt6gui6";
    QTest::newRow("libqt6widgets6") << "libqt6widgets6";
}

void TestDebianPackage::dependsOn() {
    QFETCH(QString, package);
    const QString depends = field("Depends");
    const QRegularExpression named("(^|, )" + QRegularExpression::escape(package) + "( \\(|,|$)");
    QVERIFY2(named.match(depends).hasMatch(), qPrintable("Depends: " + depends));
}

// Qt's Wayland platform plugin, which nothing links and the game runs
// without (on a Wayland desktop's X server then), only recommended.
void TestDebianPackage::recommendsWayland() {
    QCOMPARE(field("Recommends"), QStringLiteral("qt6-wayland"));
}

void TestDebianPackage::filesOwnedByRoot() {
    const ToolRun contents = run("dpkg-deb", {"--contents", deb()});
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
    const ToolRun contents = run("dpkg-deb", {"--contents", deb()});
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

// Installed-Size as dpkg-gencontrol counts it, whatever file system the
// package was made on: each file's size in KiB, rounded up, and one for
// each folder, the top one and the control folder (DEBIAN/, which holds no
// file yet when it counts) too.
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
    // The package's top folder and its control folder.
    constexpr qint64 kTopAndControlFolders = 2;
    expected += kTopAndControlFolders;
    QCOMPARE(field("Installed-Size").toLongLong(), expected);
}

void TestDebianPackage::files_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("program") << "usr/games/quellmark";
    QTest::newRow("desktop entry") << "usr/share/applications/" + kId + ".desktop";
    QTest::newRow("metainfo") << "usr/share/metainfo/" + kId + ".metainfo.xml";
    QTest::newRow("manual page") << "usr/share/man/man6/quellmark.6.gz";
    QTest::newRow("copyright") << "usr/share/doc/quellmark/copyright";
    // A native package's change log is the program's too.
    QTest::newRow("changelog") << "usr/share/doc/quellmark/changelog.gz";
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
    QTest::newRow("debug link") << QStringList{"--notes"} << "NT_GNU_BUILD_ID" << QString();
}

// What the hardened build flags and dh_strip leave in the program.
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

// The -dbgsym package holds the debug symbols under the program's build id.
void TestDebianPackage::debugSymbolsAreTheProgramsOwn() {
    QVERIFY(first_.debs.count("quellmark-dbgsym"));
    const ToolRun notes =
        run("readelf", {"--notes", QDir(unpacked_.path()).filePath("usr/games/quellmark")});
    const auto id = QRegularExpression("Build ID: ([0-9a-f]{2})([0-9a-f]+)")
                        .match(QString::fromLatin1(notes.out));
    QVERIFY2(id.hasMatch(), notes.out.constData());
    const ToolRun contents = run("dpkg-deb", {"--contents", first_.debs.at("quellmark-dbgsym")});
    QVERIFY2(contents.succeeded(), qPrintable(contents.describe()));
    const QString expected =
        QStringLiteral("./usr/lib/debug/.build-id/%1/%2.debug").arg(id.captured(1), id.captured(2));
    QVERIFY2(QString::fromUtf8(contents.out).contains(expected),
             qPrintable(expected + " is not in:\n" + contents.out));
}

void TestDebianPackage::builtHardened_data() {
    QTest::addColumn<QString>("flag");
    // Each given by dpkg-buildflags and by cmake/Hardening.cmake.
    QTest::newRow("fortify") << "-D_FORTIFY_SOURCE=2";
    QTest::newRow("stack protector") << "-fstack-protector-strong";
    QTest::newRow("stack clash protection") << "-fstack-clash-protection";
    QTest::newRow("control-flow protection") << "-fcf-protection";
    // dpkg-buildflags's alone.
    QTest::newRow("optimised") << "-O2";
    QTest::newRow("format security") << "-Werror=format-security";
}

// Every compile of the package's build names the flag, and only once:
// the distribution's flags carry most of the hardening already.
void TestDebianPackage::builtHardened() {
    QFETCH(QString, flag);
    const QStringList folders =
        QDir(first_.copy).entryList({QStringLiteral("obj-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 1);
    QFile database(QDir(first_.copy).filePath(folders.first() + "/compile_commands.json"));
    QVERIFY2(database.open(QIODevice::ReadOnly), qPrintable(database.fileName()));
    const QJsonArray commands = QJsonDocument::fromJson(database.readAll()).array();
    QVERIFY(!commands.isEmpty());
    for (const QJsonValue& command : commands) {
        const QString line = command.toObject().value("command").toString();
        QVERIFY2(line.split(u' ').count(flag) == 1, qPrintable(line));
    }
}

// DEB_BUILD_OPTIONS=nocheck: the build configures and builds no test.
void TestDebianPackage::nocheckBuildsNoTest() {
    const QStringList folders =
        QDir(first_.copy).entryList({QStringLiteral("obj-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 1);
    const QDir build(QDir(first_.copy).filePath(folders.first()));
    QFile cache(build.filePath(QStringLiteral("CMakeCache.txt")));
    QVERIFY(cache.open(QIODevice::ReadOnly));
    QVERIFY(cache.readAll().contains("\nBUILD_TESTING:BOOL=OFF\n"));
    QVERIFY2(!build.exists(QStringLiteral("tests")), qPrintable(build.filePath("tests")));
}

void TestDebianPackage::changelogVersionIsThePackages() {
    const QString changelog =
        QDir(unpacked_.path()).filePath("usr/share/doc/quellmark/changelog.gz");
    const ToolRun text = run("gzip", {"--decompress", "--stdout", changelog});
    QVERIFY2(text.succeeded(), qPrintable(text.describe()));
    const QString firstLine = QString::fromUtf8(text.out.split('\n').first());
    QCOMPARE(firstLine.section(u' ', 1, 1), "(" + field("Version") + ")");
}

// The shipped copyright file is the source's debian/copyright, made from
// the REUSE data (package.sources holds the two together), in Debian's
// machine-readable format, with the permission text of LICENSE.
void TestDebianPackage::copyrightIsTheSourcesOwn() {
    QFile shipped(QDir(unpacked_.path()).filePath("usr/share/doc/quellmark/copyright"));
    QFile source(QDir(kSourceDir).filePath("debian/copyright"));
    QVERIFY(shipped.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(shipped.readAll());
    QCOMPARE(text, QString::fromUtf8(source.readAll()));
    QVERIFY(text.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    QFile license(QDir(kSourceDir).filePath("LICENSE"));
    QVERIFY(license.open(QIODevice::ReadOnly));
    const QStringList licenseLines = QString::fromUtf8(license.readAll()).split(u'\n');
    // Every line of the permission text (the whole line matches), indented.
    const qsizetype start = licenseLines.indexOf(QRegularExpression("Permission .*"));
    QVERIFY(start > 0);
    for (const QString& line : licenseLines.mid(start)) {
        if (!line.isEmpty()) {
            QVERIFY2(text.contains("\n " + line + "\n"), qPrintable(line));
        }
    }
}

// The same tree built again in a folder of another name and depth, under
// another umask, locale and time zone, with another number of jobs. dh
// already gives every file root, Debian's modes and the change log's time,
// and strips the archives' own variations; what it cannot mend is what
// the build writes into the program and its debug symbols from where and
// how it ran.
void TestDebianPackage::anotherBuilderBuilds() {
    other_ = buildPackage(
        QDir(kPackageBuildDir).filePath(QStringLiteral("elsewhere/built/by/another/builder")),
        QStringLiteral("077"), kBuildJobs + 1,
        {{QStringLiteral("LC_ALL"), QStringLiteral("C")},
         {QStringLiteral("TZ"), QStringLiteral("Pacific/Kiritimati")}});
    QVERIFY2(other_.run.succeeded(), qPrintable(other_.run.describe()));
}

void TestDebianPackage::sameBytesFromAnotherBuilder_data() {
    QTest::addColumn<QString>("package");
    QTest::newRow("quellmark") << "quellmark";
    QTest::newRow("quellmark-dbgsym") << "quellmark-dbgsym";
}

void TestDebianPackage::sameBytesFromAnotherBuilder() {
    QFETCH(QString, package);
    QVERIFY2(first_.debs.count(package) && other_.debs.count(package),
             qPrintable(package + " is missing from a build"));
    const QString mine = first_.debs.at(package);
    const QString theirs = other_.debs.at(package);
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
        QCOMPARE(listing(theirs, part), listing(mine, part));
        QVERIFY2(bytes(theirs, part) == bytes(mine, part),
                 qPrintable(QStringLiteral("the files of %1 differ").arg(part)));
    }
    QFile first(mine);
    QFile second(theirs);
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    QVERIFY2(first.readAll() == second.readAll(),
             "the packages hold the same files but differ in their archives' bytes");
}

// Both builds wrote only into this test's build folder.
void TestDebianPackage::sourceTreeLeftAlone() {
    const QSet<QString> after = treeSnapshot();
    QStringList added = (after - treeBefore_).values();
    QStringList gone = (treeBefore_ - after).values();
    added.sort();
    gone.sort();
    QVERIFY2(added.isEmpty(), qPrintable("new or changed:\n" + added.mid(0, 20).join(u'\n')));
    QVERIFY2(gone.isEmpty(), qPrintable("gone or changed:\n" + gone.mid(0, 20).join(u'\n')));
}

QTEST_GUILESS_MAIN(TestDebianPackage)
#include "tst_debian_package.moc"
