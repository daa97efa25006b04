// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// An install into a fresh prefix, checked as a desktop sees it: the entry
// and the AppStream metadata pass their validators, the manual page formats
// without warnings, the entry starts the installed program, and the icon
// is found by its name in the hicolor theme at every size.

#include "tool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVersionNumber>
#include <QXmlStreamReader>

#include <map>

namespace {
using quellmark::testing::runTool;
using quellmark::testing::ToolRun;

constexpr int kInstallTimeoutMs = 60'000;
constexpr int kToolTimeoutMs = 30'000;
const QString kId = QStringLiteral(QUELLMARK_APP_ID);
// The theme's own description of its folders, which the hicolor-icon-theme
// package provides on every desktop, not the game's install.
const QString kHicolorIndex = QStringLiteral("/usr/share/icons/hicolor/index.theme");

// The keys of a desktop entry's main group.
std::map<QString, QString> desktopEntry(const QString& path) {
    std::map<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return keys;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool inMainGroup = false;
    for (const QString& line : lines) {
        if (line.startsWith(u'[')) {
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
        } else if (inMainGroup && line.contains(u'=')) {
            keys[line.section(u'=', 0, 0)] = line.section(u'=', 1);
        }
    }
    return keys;
}

// The text of each element of the metainfo file, by element name.
std::map<QString, QString> metainfoTexts(const QString& path) {
    std::map<QString, QString> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return texts;
    }
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("component") || xml.name() == QStringLiteral("provides")) {
            continue;
        }
        const QString name = xml.name().toString();
        if (name == QStringLiteral("id") || name == QStringLiteral("launchable") ||
            name == QStringLiteral("binary")) {
            texts[name] = xml.readElementText();
        } else {
            xml.skipCurrentElement();
        }
    }
    return texts;
}

// The first AppStream with the <developer> element, which replaced
// <developer_name>; an older validator calls it an unknown tag.
const QVersionNumber kDeveloperElementSince(1, 0);

// The version appstreamcli says it is, or a null version if it says none.
QVersionNumber appstreamVersion(const QString& program) {
    const ToolRun run =
        runTool(QProcessEnvironment::systemEnvironment(), program, {"--version"}, kToolTimeoutMs);
    static const QRegularExpression number(QStringLiteral("\\d+(\\.\\d+)+"));
    return QVersionNumber::fromString(number.match(QString::fromUtf8(run.out)).captured());
}

// The metainfo as a validator older than the <developer> element needs it
// to judge the rest: the same text with the developer's name in the
// element it replaced. Empty if there is no such element to write back.
QByteArray withDeveloperNameElement(const QByteArray& metainfo) {
    static const QRegularExpression developer(
        QStringLiteral("<developer id=\"[^\"]+\">\\s*<name>([^<]+)</name>\\s*</developer>"));
    QString text = QString::fromUtf8(metainfo);
    if (!developer.match(text).hasMatch()) {
        return {};
    }
    text.replace(developer, QStringLiteral("<developer_name>\\1</developer_name>"));
    return text.toUtf8();
}

} // namespace

class TestInstalledFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void validators_data();
    void validators();
    void desktopEntryStartsTheProgram();
    void metainfoNamesTheEntryAndProgram();
    void iconByName_data();
    void iconByName();
    void scalableIcon();

private:
    QString installed(const QString& relative) const { return prefix_.filePath(relative); }
    // The file appstreamcli at `program` is to validate for the installed metainfo.
    QString metainfoToValidate(const QString& program, const QString& metainfo);

    QTemporaryDir prefix_;
    QTemporaryDir olderValidator_;
};

void TestInstalledFiles::initTestCase() {
    QVERIFY(prefix_.isValid());
    const ToolRun install = runTool(
        QProcessEnvironment::systemEnvironment(), QStringLiteral(CMAKE_COMMAND),
        {"--install", QStringLiteral(BUILD_DIR), "--prefix", prefix_.path()}, kInstallTimeoutMs);
    QVERIFY2(install.succeeded(), qPrintable(install.describe()));

    // Only the temporary prefix: an icon installed on this machine must not
    // stand in for a missing one.
    QVERIFY2(QFileInfo::exists(kHicolorIndex), "the hicolor-icon-theme package is missing");
    QVERIFY(QDir().mkpath(installed("share/icons/hicolor")));
    QVERIFY(QFile::copy(kHicolorIndex, installed("share/icons/hicolor/index.theme")));
    QIcon::setThemeSearchPaths({installed("share/icons")});
    QIcon::setThemeName(QStringLiteral("hicolor"));
}

void TestInstalledFiles::validators_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    const QString entry = installed("share/applications/" + kId + ".desktop");
    const QString metainfo = installed("share/metainfo/" + kId + ".metainfo.xml");
    const QString manual = installed("share/man/man6/quellmark.6");
    QTest::newRow("desktop entry") << "desktop-file-validate" << QStringList{entry};
    // --strict fails on any issue above pedantic ones, info included.
    QTest::newRow("metainfo") << "appstreamcli"
                              << QStringList{"validate", "--no-net", "--strict", metainfo};
    QTest::newRow("metainfo, pedantic")
        << "appstreamcli" << QStringList{"validate", "--no-net", "--pedantic", metainfo};
    // As lintian formats manual pages: any warning from groff is printed.
    QTest::newRow("manual page") << "man" << QStringList{"--warnings", "-E", "UTF-8", "-l",
                                                         "-Tutf8",     "-Z", manual};
}

// Each validator passes the installed file and has nothing to say about it:
// desktop-file-validate prints warnings but exits 0, and appstreamcli
// prints pedantic hints but exits 0.
void TestInstalledFiles::validators() {
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QVERIFY2(QFileInfo::exists(arguments.last()), qPrintable(arguments.last()));
    const QString program = QStandardPaths::findExecutable(tool);
    QVERIFY2(!program.isEmpty(), qPrintable(tool + " is not installed"));
    if (tool == QStringLiteral("appstreamcli")) {
        arguments.last() = metainfoToValidate(program, arguments.last());
        QVERIFY2(!arguments.last().isEmpty(), "the metainfo has no <developer> element");
    }
    const ToolRun run =
        runTool(QProcessEnvironment::systemEnvironment(), program, arguments, kToolTimeoutMs);
    QVERIFY2(run.succeeded(), qPrintable(run.describe()));
    QVERIFY2(run.err.trimmed().isEmpty(), qPrintable(run.describe()));
    if (tool == QStringLiteral("appstreamcli")) {
        // Its only words are the verdict, no issue line ("E: ...", "P: ...").
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        QVERIFY2(lines.size() == 1 && lines.first().contains("Validation was successful"),
                 qPrintable(run.describe()));
    } else if (tool == QStringLiteral("desktop-file-validate")) {
        QVERIFY2(run.out.trimmed().isEmpty(), qPrintable(run.describe()));
    }
}

// The installed file itself, unless the validator predates the developer
// element (AppStream 0.16 on Debian 12): then a copy that differs only in
// that element, under the same name, so that every other check still
// judges what is installed.
QString TestInstalledFiles::metainfoToValidate(const QString& program, const QString& metainfo) {
    if (appstreamVersion(program) >= kDeveloperElementSince) {
        return metainfo;
    }
    QFile installedFile(metainfo);
    if (!olderValidator_.isValid() || !installedFile.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray older = withDeveloperNameElement(installedFile.readAll());
    QFile copy(olderValidator_.filePath(QFileInfo(metainfo).fileName()));
    if (older.isEmpty() || !copy.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        copy.write(older) != older.size()) {
        return {};
    }
    return copy.fileName();
}

void TestInstalledFiles::desktopEntryStartsTheProgram() {
    auto entry = desktopEntry(installed("share/applications/" + kId + ".desktop"));
    QCOMPARE(entry["Type"], QStringLiteral("Application"));
    QCOMPARE(entry["Name"], QStringLiteral("Quellmark"));
    // A theme name, found in the icon theme, never a path.
    QCOMPARE(entry["Icon"], kId);
    // The class Qt's X11 plugin gives the window, from the application name.
    QCOMPARE(entry["StartupWMClass"], QStringLiteral("Quellmark"));
    // Found on the user's path, which holds the prefix's program directory.
    const QString program = entry["Exec"].section(u' ', 0, 0);
    const QString found =
        QStandardPaths::findExecutable(program, {installed(QStringLiteral(INSTALL_BINDIR))});
    QVERIFY2(!found.isEmpty(), qPrintable("no program " + program + " installed"));
}

void TestInstalledFiles::metainfoNamesTheEntryAndProgram() {
    auto texts = metainfoTexts(installed("share/metainfo/" + kId + ".metainfo.xml"));
    QCOMPARE(texts["id"], kId);
    QCOMPARE(texts["launchable"], kId + ".desktop");
    QVERIFY(QFileInfo::exists(installed("share/applications/" + texts["launchable"])));
    QVERIFY(!QStandardPaths::findExecutable(texts["binary"],
                                            {installed(QStringLiteral(INSTALL_BINDIR))})
                 .isEmpty());
}

void TestInstalledFiles::iconByName_data() {
    QTest::addColumn<int>("size");
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QTest::newRow(qPrintable(QString::number(size))) << size;
    }
}

// Qt's icon loader reads the theme's folders from its index as the
// freedesktop icon theme rules say, so this is the lookup a Qt desktop
// makes; a file in a folder the theme does not list is not found. (Which
// file it then takes for a size is its own choice: it may shrink the 24
// pixel icon for 22, as the theme lets it.)
void TestInstalledFiles::iconByName() {
    QFETCH(int, size);
    QVERIFY(QIcon::hasThemeIcon(kId));
    const QIcon icon = QIcon::fromTheme(kId);
    QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
             qPrintable(QStringLiteral("no %1 x %1 icon in the theme").arg(size)));
    QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
}

// Qt reads no SVG without its SVG module, so the scalable icon is checked
// as a file: in its place, an SVG document.
void TestInstalledFiles::scalableIcon() {
    QFile svg(installed("share/icons/hicolor/scalable/apps/" + kId + ".svg"));
    QVERIFY2(svg.open(QIODevice::ReadOnly), qPrintable(svg.fileName()));
    QXmlStreamReader xml(&svg);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("svg"));
}

QTEST_MAIN(TestInstalledFiles)
#include "tst_installed_files.moc"
