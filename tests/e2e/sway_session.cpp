// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "sway_session.h"

#include "waits.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVersionNumber>
#include <QtTest/QTest>

#include <cmath>
#include <functional>

namespace quellmark::testing {

namespace {
// Holds on two busy cores, where the compositor takes long to start.
constexpr int kCompositorStartMs = 60'000;
// The limit for one run of a helper program (sway's version query, swaymsg, grim), as against the
// longer waits for the compositor itself.
constexpr int kToolMs = 30'000;
// X's own button numbering.
constexpr int kXLeftButton = 1;
const QString kLogName = QStringLiteral("sway.log");
const QString kConfigName = QStringLiteral("sway.config");
// The one output of the X11 backend, and the size its window has on the
// X screen, which the game's window fits at 1.75.
const QString kOutputName = QStringLiteral("X11-1");
// Used three times over, so the uses must agree: the mode written to the config, the size by which
// the X window is recognised, and the pixel side of the logical-to-pixel mapping.
constexpr int kOutputWidth = 1024;
constexpr int kOutputHeight = 768;
// The first of each that speaks wp_fractional_scale_v1.
const QVersionNumber kFirstFractionalSway{1, 8};
const QVersionNumber kFirstFractionalQt{6, 5};
} // namespace

// Gives the first reason this machine cannot run the session, or an empty string if there is none.
// The tools are looked for before sway is asked its version, as that question needs sway
// installed.
QString SwaySession::missing() {
    // qVersion() is the Qt running now, not the one compiled against. A release such as 6.5.0 has
    // one segment more than 6.5 and compares greater, so it passes.
    if (QVersionNumber::fromString(QString::fromLatin1(qVersion())) < kFirstFractionalQt) {
        return QStringLiteral("Qt %1 does not follow a compositor's fractional scale "
                              "(wp_fractional_scale_v1 came with Qt 6.5)")
            .arg(QString::fromLatin1(qVersion()));
    }
    for (const QString& tool :
         {QStringLiteral("sway"), QStringLiteral("swaymsg"), QStringLiteral("grim"),
          QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("xwininfo")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            return QStringLiteral("%1 is not installed").arg(tool);
        }
    }
    const testing::ToolRun version =
        testing::runTool(QProcessEnvironment::systemEnvironment(), QStringLiteral("sway"),
                         {QStringLiteral("--version")}, kToolMs);
    // Takes the first "digits.digits" of the output: "sway version 1.10.1" gives "1.10". Versions
    // compare segment by segment, so 1.10 counts as newer than 1.8, which it would not as a
    // decimal number.
    const QRegularExpressionMatch number =
        QRegularExpression(QStringLiteral("(\\d+\\.\\d+)")).match(QString::fromLatin1(version.out));
    const QVersionNumber sway = QVersionNumber::fromString(number.captured(1));
    if (!number.hasMatch() || sway < kFirstFractionalSway) {
        return QStringLiteral("sway %1 does not offer fractional scales "
                              "(wp_fractional_scale_v1 came with sway 1.8)")
            .arg(number.hasMatch() ? number.captured(1) : QStringLiteral("of no known version"));
    }
    return {};
}

// Goes in the order of what needs what: X screen, home directory, config, sway, its socket, its
// window on the X screen, and a first picture. It stops at the first step that fails, with the
// reason in `failure`.
bool SwaySession::start(const QString& scale, QString& failure) {
    if (!x_.start(failure, XSession::WindowManager::None) || !home_.create(failure)) {
        return false;
    }
    QFile config(home_.filePath(kConfigName));
    if (!config.open(QIODevice::WriteOnly)) {
        failure =
            QStringLiteral("cannot write %1: %2").arg(config.fileName(), config.errorString());
        return false;
    }
    // Floating keeps a window at the size it asks for, where tiling would stretch it over the
    // output. With no borders, the place sway gives for a window is not shifted by a frame of its
    // own. `scale` goes in as it is given.
    config.write(QStringLiteral("output %1 mode %2x%3 scale %4\n"
                                "default_border none\n"
                                "default_floating_border none\n"
                                "for_window [app_id=\".*\"] floating enable\n")
                     .arg(kOutputName)
                     .arg(kOutputWidth)
                     .arg(kOutputHeight)
                     .arg(scale)
                     .toUtf8());
    // Writes out what is still buffered, so that sway reads a whole config.
    config.close();

    environment_ = home_.environment();
    // A copy, because sway is a client of the X screen while the programs run with environment_
    // are to be clients of sway.
    QProcessEnvironment compositorEnvironment = environment_;
    compositorEnvironment.insert(QStringLiteral("DISPLAY"),
                                 x_.environment().value(QStringLiteral("DISPLAY")));
    compositorEnvironment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("x11"));
    compositorEnvironment.insert(QStringLiteral("WLR_X11_OUTPUTS"), QStringLiteral("1"));
    // Draws in software, so no graphics hardware is needed.
    compositorEnvironment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    compositor_.setProcessEnvironment(compositorEnvironment);
    compositor_.setStandardOutputFile(QProcess::nullDevice());
    compositor_.setStandardErrorFile(home_.filePath(kLogName));
    compositor_.start(QStringLiteral("sway"), {QStringLiteral("--config"), config.fileName()});
    // Says only that the process runs; whether sway accepts clients is seen by its socket below.
    if (!compositor_.waitForStarted(kCompositorStartMs)) {
        failure = QStringLiteral("sway does not start: %1").arg(compositor_.errorString());
        return false;
    }
    // sway names its socket itself, the first free wayland-N in the
    // runtime directory, which is ours alone.
    const QDir runtime(environment_.value(QStringLiteral("XDG_RUNTIME_DIR")));
    QStringList sockets;
    const bool listening = QTest::qWaitFor(
        [&] {
            // Sockets are listed only under QDir::System.
            sockets = runtime.entryList({QStringLiteral("wayland-*")}, QDir::System);
            // A lock file such as wayland-1.lock lies beside the socket wayland-1 and fits the
            // pattern too, but nothing can connect to it.
            sockets.removeIf([](const QString& name) { return name.endsWith(u".lock"); });
            // Also ends the wait when sway has died, so that this is reported at once and not
            // after a minute. The wait then succeeds with no socket found, which is why both are
            // checked below.
            return compositor_.state() != QProcess::Running || !sockets.isEmpty();
        },
        kCompositorStartMs);
    if (!listening || sockets.isEmpty()) {
        failure = QStringLiteral("%1: %2").arg(
            testing::waitedInVain(QStringLiteral("sway to open its socket"), kCompositorStartMs),
            home_.logTail(kLogName));
        return false;
    }
    // Must come before the first screenshot, since grim finds the compositor through this
    // variable.
    environment_.insert(QStringLiteral("WAYLAND_DISPLAY"), sockets.front());
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    if (!findOutputWindow(failure)) {
        return false;
    }
    // The output's window on the X screen does not mean sway draws there:
    // without the shared memory for its pixels it gives the output up, and
    // a game on it is never shown. Its log then says why.
    if (!QTest::qWaitFor([&] { return screenshot().has_value(); }, kCompositorStartMs)) {
        failure = QStringLiteral("%1: %2").arg(
            testing::waitedInVain(QStringLiteral("sway to show its output"), kCompositorStartMs),
            home_.logTail(kLogName));
        return false;
    }
    return true;
}

// With no window manager to wrap it in a frame, sway's window is a direct child of the root, so
// its place relative to its parent is its place on the screen. Keeps that in outputAt_, which
// click() adds.
bool SwaySession::findOutputWindow(QString& failure) {
    // The bare screen's one window of the output's size.
    const QRegularExpression child(
        QStringLiteral("^\\s*0x[0-9a-f]+ .*\\s(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)\\s"),
        QRegularExpression::MultilineOption);
    // Outlives the wait, so that a failure can quote the last listing.
    testing::ToolRun look;
    const bool found = QTest::qWaitFor(
        [&] {
            look = x_.run(QStringLiteral("xwininfo"),
                          {QStringLiteral("-root"), QStringLiteral("-children")});
            for (QRegularExpressionMatchIterator it =
                     child.globalMatch(QString::fromLatin1(look.out));
                 it.hasNext();) {
                const QRegularExpressionMatch window = it.next();
                if (window.captured(1).toInt() == kOutputWidth &&
                    window.captured(2).toInt() == kOutputHeight) {
                    outputAt_ = {window.captured(3).toInt(), window.captured(4).toInt()};
                    return true;
                }
            }
            return false;
        },
        kCompositorStartMs);
    if (!found) {
        failure = QStringLiteral("%1; the last look: %2")
                      .arg(testing::waitedInVain(QStringLiteral("sway's output window"),
                                                 kCompositorStartMs),
                           look.describe());
    }
    return found;
}

// Looks once, without waiting, so the window must already be shown. Fills in windowAt_ and
// outputLogical_, which outputPixelReaching() needs.
bool SwaySession::findWindow(QString& failure) {
    const QDir runtime(environment_.value(QStringLiteral("XDG_RUNTIME_DIR")));
    const QStringList sockets =
        runtime.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
    if (sockets.isEmpty()) {
        failure = QStringLiteral("sway has no socket for swaymsg");
        return false;
    }
    QProcessEnvironment environment = environment_;
    environment.insert(QStringLiteral("SWAYSOCK"), runtime.filePath(sockets.front()));
    const testing::ToolRun tree = testing::runTool(
        environment, QStringLiteral("swaymsg"),
        {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")}, kToolMs);
    const QJsonObject root = QJsonDocument::fromJson(tree.out).object();
    const auto rectOf = [](const QJsonObject& node) {
        const QJsonObject rect = node.value(u"rect").toObject();
        return QRect(rect.value(u"x").toInt(), rect.value(u"y").toInt(),
                     rect.value(u"width").toInt(), rect.value(u"height").toInt());
    };
    // Depth first, the output first and the window somewhere under it.
    std::function<void(const QJsonObject&)> visit = [&](const QJsonObject& node) {
        if (node.value(u"type").toString() == u"output" &&
            node.value(u"name").toString() == kOutputName) {
            outputLogical_ = rectOf(node).size();
        }
        // A node without a pid reads as 0 and is passed over. Should several windows be there, the
        // last one visited counts.
        if (node.value(u"pid").toInt() > 0) {
            windowAt_ = rectOf(node).topLeft();
        }
        // Floating windows are kept in a list apart from tiled ones, and the config makes windows
        // float.
        for (const QString& list : {QStringLiteral("nodes"), QStringLiteral("floating_nodes")}) {
            for (const QJsonValue child : node.value(list).toArray()) {
                visit(child.toObject());
            }
        }
    };
    // Clears what an earlier call found, so that a failed look cannot pass off old values as new.
    // (0, 0) is a real place, hence -1 for none.
    outputLogical_ = {};
    windowAt_ = {-1, -1};
    visit(root);
    if (!tree.succeeded() || outputLogical_.isEmpty() || windowAt_.x() < 0) {
        failure = QStringLiteral("no window or no output in sway's tree: %1").arg(tree.describe());
        return false;
    }
    return true;
}

// Scales by the ratio of the output's pixels to its logical size. With a logical size of 512x384
// and the window at (100, 50), the point (10.5, 20) lies at (110.5, 70) on the output and gives
// pixel (221, 140). Call findWindow() first.
QPoint SwaySession::outputPixelReaching(QPointF inWindow) const {
    const QPointF onOutput = inWindow + windowAt_;
    return {static_cast<int>(std::lround(onOutput.x() * kOutputWidth / outputLogical_.width())),
            static_cast<int>(std::lround(onOutput.y() * kOutputHeight / outputLogical_.height()))};
}

// The picture comes through grim's standard output, with no file between. Nothing is given if grim
// fails or its output cannot be read, which start() takes as "not yet" and tries again.
std::optional<QImage> SwaySession::screenshot() const {
    const testing::ToolRun shot =
        testing::runTool(environment_, QStringLiteral("grim"),
                         {QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-o"),
                          kOutputName, QStringLiteral("-")},
                         kToolMs);
    QImage image;
    if (!shot.succeeded() || !image.loadFromData(shot.out, "PPM")) {
        return std::nullopt;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// `at` is in the output's pixels, as outputPixelReaching() gives them.
testing::ToolRun SwaySession::click(QPoint at) const {
    // The warp puts the pointer on the output's window, which sway reads
    // as a pointer's motion; the button goes through XTEST, down and up
    // rather than by "click", which waits a tenth of a second after each:
    // the edge presses are thousands.
    const QPoint onScreen = outputAt_ + at;
    const QString button = QString::number(kXLeftButton);
    return x_.run(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QString::number(onScreen.x()),
                   QString::number(onScreen.y()), QStringLiteral("mousedown"), button,
                   QStringLiteral("mouseup"), button});
}

} // namespace quellmark::testing
