// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// What debian/ says of the tree agrees with the tree: debian/copyright is
// what packaging/make-copyright makes of the REUSE data now, and gives
// every tracked file the licence reuse finds for it (the metainfo's among
// them, which the file itself names); the build dependencies are the
// packages setup/ lists for the game and its tests, alternatives and all,
// those only the tests need marked <!nocheck>.

#include "tool_run.h"
#include "tracked_files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <vector>

namespace {
using quellmark::testing::runTool;
using quellmark::testing::ToolRun;

// reuse reads every file of the tree; long enough for a loaded machine.
constexpr int kToolTimeoutMs = 120'000;
const QString kSourceDir = QStringLiteral(SOURCE_DIR);
// The packages dpkg-buildpackage takes as given, which Build-Depends must
// not name, as the build-essential package lists them.
const QString kBuildEssentialList = QStringLiteral("/usr/share/build-essential/list");
// What a run.packages entry may be in Build-Depends: needed by the build
// itself, or only by its tests.
const QString kPlainOrNocheck = QStringLiteral("plain or <!nocheck>");

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One stanza of a deb822 file: its fields, a continued value's lines joined
// by newlines.
using Stanza = std::map<QString, QString>;

std::vector<Stanza> stanzas(const QString& text) {
    std::vector<Stanza> result(1);
    QString last;
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u'#')) {
            continue;
        }
        if (line.trimmed().isEmpty()) {
            if (!result.back().empty()) {
                result.emplace_back();
            }
        } else if (line.front().isSpace()) {
            result.back()[last] += u'\n' + line.trimmed();
        } else {
            last = line.section(u':', 0, 0);
            result.back()[last] = line.section(u':', 1).trimmed();
        }
    }
    if (result.back().empty()) {
        result.pop_back();
    }
    return result;
}

// A Files pattern of the copyright format: * and ? match any characters,
// slashes too; the whole path must match.
bool matches(const QString& pattern, const QString& path) {
    QString expression = QRegularExpression::escape(pattern);
    expression.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    expression.replace(QStringLiteral("\\?"), QStringLiteral("."));
    return QRegularExpression(QRegularExpression::anchoredPattern(expression))
        .match(path)
        .hasMatch();
}

// The licence debian/copyright gives a path: the last stanza that matches.
QString copyrightLicense(const std::vector<Stanza>& copyright, const QString& path) {
    QString license;
    for (const Stanza& stanza : copyright) {
        const auto files = stanza.find(QStringLiteral("Files"));
        if (files == stanza.end()) {
            continue;
        }
        for (const QString& pattern : files->second.simplified().split(u' ')) {
            if (matches(pattern, path)) {
                license = stanza.at(QStringLiteral("License")).section(u'\n', 0, 0);
            }
        }
    }
    return license;
}

// A dependency as one string, "a | b" for alternatives, whatever blanks
// it was written with: how a setup list and Build-Depends are compared.
QString relation(const QString& written) {
    QStringList alternatives = written.split(u'|');
    for (QString& alternative : alternatives) {
        alternative = alternative.simplified();
    }
    return alternatives.join(QStringLiteral(" | "));
}

// The entries a setup list names, a line each: a package or alternatives.
QStringList listed(const QString& list) {
    QStringList entries;
    for (const QString& line : readText(QDir(kSourceDir).filePath(list)).split(u'\n')) {
        const QString entry = relation(line.section(u'#', 0, 0));
        if (!entry.isEmpty()) {
            entries << entry;
        }
    }
    return entries;
}

QStringList buildEssential() {
    const QString text = readText(kBuildEssentialList);
    const qsizetype begin = text.indexOf(QStringLiteral("\nBEGIN LIST OF PACKAGES\n"));
    const qsizetype end = text.indexOf(QStringLiteral("\nEND LIST OF PACKAGES"));
    QStringList packages;
    if (begin < 0 || end < begin) {
        return packages;
    }
    for (const QString& line : text.mid(begin, end - begin).split(u'\n').mid(2)) {
        if (!line.isEmpty() && !line.front().isSpace()) {
            packages << line.section(u' ', 0, 0);
        }
    }
    return packages;
}

} // namespace

class TestPackageSources : public QObject {
    Q_OBJECT

private slots:
    void copyrightIsMadeFromReuseData();
    void copyrightAgreesWithReuse();
    void metainfoLicenseIsItsOwn();
    void buildDependsAreTheSetupLists_data();
    void buildDependsAreTheSetupLists();
    void buildDependsNameNothingElse();

private:
    std::map<QString, QString> buildDepends() const;
};

// What make-copyright writes now is what is committed: a change to the
// REUSE data is carried into debian/copyright.
void TestPackageSources::copyrightIsMadeFromReuseData() {
    if (!QDir(kSourceDir).exists(QStringLiteral(".git"))) {
        QSKIP("the source tree is not a git checkout, so its tracked files are unknown");
    }
    const ToolRun made =
        runTool(QProcessEnvironment::systemEnvironment(),
                QDir(kSourceDir).filePath(QStringLiteral("packaging/make-copyright")), {kSourceDir},
                kToolTimeoutMs);
    QVERIFY2(made.succeeded(), qPrintable(made.describe()));
    QVERIFY2(QString::fromUtf8(made.out) == readText(kSourceDir + "/debian/copyright"),
             "debian/copyright is not what packaging/make-copyright makes of the tree now: "
             "packaging/make-copyright > debian/copyright");
}

// Each file's licence as reuse reads it from the tracked files, and as
// debian/copyright gives it by the copyright format's own rule.
void TestPackageSources::copyrightAgreesWithReuse() {
    if (!QDir(kSourceDir).exists(QStringLiteral(".git"))) {
        QSKIP("the source tree is not a git checkout, so its tracked files are unknown");
    }
    const QTemporaryDir copy;
    QVERIFY(copy.isValid());
    const QString error = quellmark::testing::copyTrackedFiles(kSourceDir, copy.path());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const ToolRun spdx = runTool(QProcessEnvironment::systemEnvironment(), QStringLiteral("reuse"),
                                 {QStringLiteral("--no-multiprocessing"), QStringLiteral("--root"),
                                  copy.path(), QStringLiteral("spdx")},
                                 kToolTimeoutMs);
    QVERIFY2(spdx.succeeded(), qPrintable(spdx.describe()));
    const std::vector<Stanza> copyright = stanzas(readText(kSourceDir + "/debian/copyright"));
    int files = 0;
    for (const QString& block : QString::fromUtf8(spdx.out).split(QStringLiteral("\n\n"))) {
        const auto name =
            QRegularExpression("^FileName: \\./(.+)$", QRegularExpression::MultilineOption)
                .match(block);
        if (!name.hasMatch()) {
            continue;
        }
        QStringList licenses;
        auto found =
            QRegularExpression("^LicenseInfoInFile: (.+)$", QRegularExpression::MultilineOption)
                .globalMatch(block);
        while (found.hasNext()) {
            licenses << found.next().captured(1);
        }
        licenses.sort();
        const QString path = name.captured(1);
        QCOMPARE(copyrightLicense(copyright, path) + " (" + path + ")",
                 licenses.join(QStringLiteral(" AND ")) + " (" + path + ")");
        ++files;
    }
    QVERIFY2(files > 0, spdx.out.left(2000).constData());
}

// AppStream metadata says its own licence; the copyright file must agree.
void TestPackageSources::metainfoLicenseIsItsOwn() {
    const QString metainfo = QStringLiteral("install/app.metainfo.xml.in");
    const auto own = QRegularExpression("<metadata_license>([^<]+)</metadata_license>")
                         .match(readText(QDir(kSourceDir).filePath(metainfo)));
    QVERIFY(own.hasMatch());
    QCOMPARE(copyrightLicense(stanzas(readText(kSourceDir + "/debian/copyright")), metainfo),
             own.captured(1));
}

// Build-Depends of debian/control by package, with its build profiles.
std::map<QString, QString> TestPackageSources::buildDepends() const {
    std::map<QString, QString> depends;
    const std::vector<Stanza> control = stanzas(readText(kSourceDir + "/debian/control"));
    if (control.empty() || !control.front().count(QStringLiteral("Build-Depends"))) {
        return depends;
    }
    // "a (>= 1) <!nocheck> | b <!nocheck>": the relation without its
    // versions, and the build profiles. A profile belongs to the one
    // alternative it follows, so a relation has one only where every
    // alternative carries the same; otherwise each alternative's is kept,
    // which matches no expected profile.
    const QRegularExpression profiles(QStringLiteral("\\s*(<[^>]*>\\s*)+$"));
    const QRegularExpression version(QStringLiteral("\\s*\\([^)]*\\)"));
    for (const QString& entry : control.front().at(QStringLiteral("Build-Depends")).split(u',')) {
        if (entry.simplified().isEmpty()) {
            continue;
        }
        QStringList alternatives = entry.split(u'|');
        QStringList profileTexts;
        for (QString& alternative : alternatives) {
            alternative = alternative.simplified();
            const QRegularExpressionMatch profile = profiles.match(alternative);
            profileTexts << (profile.hasMatch() ? profile.captured(0).simplified() : QString());
            alternative.truncate(profile.hasMatch() ? profile.capturedStart() : alternative.size());
            alternative.remove(version);
        }
        profileTexts.removeDuplicates();
        depends[relation(alternatives.join(u'|'))] = profileTexts.join(QStringLiteral(" | "));
    }
    return depends;
}

void TestPackageSources::buildDependsAreTheSetupLists_data() {
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("expected");
    const QStringList essential = buildEssential();
    const QStringList run = listed(QStringLiteral("setup/run.packages"));
    // What the game needs to run may be what only its tests need to build
    // with (a font, the Wayland plugin): either way it is a build
    // dependency. A nocheck build (fresh-check) shows which need no test.
    for (const QString& package : run) {
        QTest::newRow(qPrintable("run: " + package))
            << package << (essential.contains(package) ? "build-essential" : kPlainOrNocheck);
    }
    for (const QString& package : listed(QStringLiteral("setup/test.packages"))) {
        if (!run.contains(package)) {
            QTest::newRow(qPrintable("test: " + package))
                << package << (essential.contains(package) ? "build-essential" : "<!nocheck>");
        }
    }
}

// Every entry of run.packages is a build dependency, every one only the
// tests add is one under <!nocheck>, but for the build-essential ones.
void TestPackageSources::buildDependsAreTheSetupLists() {
    QFETCH(QString, package);
    QFETCH(QString, expected);
    QVERIFY2(QFile::exists(kBuildEssentialList),
             "the build-essential package is not installed; make test-deps installs it");
    const std::map<QString, QString> depends = buildDepends();
    const auto found = depends.find(package);
    if (expected == QStringLiteral("build-essential")) {
        QVERIFY2(found == depends.end(), "build-essential, so not to be named");
    } else {
        QVERIFY2(found != depends.end(), "not in Build-Depends");
        if (expected == kPlainOrNocheck) {
            QVERIFY2(found->second.isEmpty() || found->second == QStringLiteral("<!nocheck>"),
                     qPrintable(found->second));
        } else {
            QCOMPARE(found->second, expected);
        }
    }
}

// And nothing else but debhelper.
void TestPackageSources::buildDependsNameNothingElse() {
    const QStringList setup = listed(QStringLiteral("setup/run.packages")) +
                              listed(QStringLiteral("setup/test.packages"));
    const std::map<QString, QString> depends = buildDepends();
    QVERIFY(!depends.empty());
    for (const auto& [package, profiles] : depends) {
        QVERIFY2(package == QStringLiteral("debhelper-compat") || setup.contains(package),
                 qPrintable(package + " is in no setup list of the game or its tests"));
    }
}

QTEST_GUILESS_MAIN(TestPackageSources)
#include "tst_package_sources.moc"
