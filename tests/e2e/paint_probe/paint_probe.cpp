// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// A Qt generic plugin that the scaled-run test loads into the built game
// (QT_QPA_GENERIC_PLUGINS=quellmark-paint-probe) to take it through
// a fall one step at a time and to repaint it whole, so that a screenshot
// after each step can be held to what a full repaint paints. It reaches the
// game only through Qt's object tree, by the controls' names, and answers
// each line from the test on the game's standard input, on its standard
// output, once the compositor has what was painted:
//   drop     clicks "Drop"; "ok"
//   tick     one tick of the fall's timers; "ok 1 P" once "Drop" is
//            enabled again (the bomb is back), "ok 0 P" before, where P is
//            how many paints the client area had for it
//   presses  "ok N D": N presses of the mouse the window has had
//            released so far, D 1 while "Drop" is enabled, 0 once it
//            has been clicked
//   new      File's "New"; "ok"
//   repaint  a paint of the whole window, every widget in it; "ok W H" and
//            then the W x H pixels of the window inside its frame as that
//            paint left them, premultiplied ARGB, row by row
// Every game timer is held from the first word on, so that nothing but
// these words changes the window.

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QFile>
#include <QGenericPlugin>
#include <QImage>
#include <QInputEvent>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformbackingstore.h>

#include <cstdio>

namespace {

// The game's window and its controls, by the names it gives them.
const QString kWindowName = QStringLiteral("FrmGame");
const QString kDropName = QStringLiteral("CmdDrop");
const QString kClientAreaName = QStringLiteral("ClientArea");
const QString kNewName = QStringLiteral("MnuFileNew");
// A game timer's own Qt timer, and the two that run a fall, in the order
// their ticks come.
const QString kTicksName = QStringLiteral("ticks");
const QStringList kFallTimers{QStringLiteral("TmrMove"), QStringLiteral("TmrWin")};
// Rounds of the event loop and trips to the compositor that see a step's
// paints through: an update, then a repaint mended after it.
constexpr int kSettlingRounds = 3;

// Counts the mouse buttons released on a window: each once, though the
// game sends each again, moved onto the device grid it paints on.
class ReleaseCount : public QObject {
public:
    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QInputEvent*>(event);
            count_ += release->timestamp() != last_ ? 1 : 0;
            last_ = release->timestamp();
        }
        return false;
    }

private:
    int count_ = 0;
    quint64 last_ = 0;
};

// Counts the paints a widget gets while it lives.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintCount() override { widget_->removeEventFilter(this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;

    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count_ += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    QWidget* widget_;
    int count_ = 0;
};

class PaintProbe : public QObject {
public:
    PaintProbe() {
        // Without both streams there is no test to answer.
        if (!words_.open(stdin, QIODevice::ReadOnly) ||
            !replies_.open(stdout, QIODevice::WriteOnly)) {
            notifier_.setEnabled(false);
            return;
        }
        connect(&notifier_, &QSocketNotifier::activated, this, &PaintProbe::answer);
    }

private:
    QWidget* window() const {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == kWindowName) {
                return widget;
            }
        }
        return nullptr;
    }

    // The game's timers stand still; the fall runs by the test's ticks.
    static void holdTimers(QWidget* window) {
        for (QTimer* ticks : window->findChildren<QTimer*>(kTicksName)) {
            ticks->stop();
        }
    }

    // The test sends one line and waits for its answer.
    void answer() {
        const QByteArray word = words_.readLine().trimmed();
        if (word.isEmpty()) {
            notifier_.setEnabled(false); // the test has gone
            return;
        }
        QWidget* game = window();
        // Not before the compositor has shown the window: until then its
        // backing store has no pixels to paint on (sway configures a
        // floating window a while after it is mapped).
        if (game == nullptr || game->windowHandle() == nullptr ||
            !game->windowHandle()->isExposed()) {
            reply("no window\n");
            return;
        }
        holdTimers(game);
        if (!watched_) {
            game->windowHandle()->installEventFilter(&releases_);
            watched_ = true;
        }
        auto* drop = game->findChild<QPushButton*>(kDropName);
        QByteArray answer = "ok\n";
        QImage pixels;
        if (word == "drop") {
            drop->click();
        } else if (word == "tick") {
            QWidget* clientArea = game->findChild<QWidget*>(kClientAreaName);
            PaintCount paints(clientArea);
            for (const QString& name : kFallTimers) {
                auto* ticks = game->findChild<QObject*>(name)->findChild<QTimer*>(kTicksName);
                QMetaObject::invokeMethod(ticks, "timeout", Qt::DirectConnection);
            }
            // Whatever paint the tick left for later, too.
            settle();
            answer = QByteArray(drop->isEnabled() ? "ok 1 " : "ok 0 ") +
                     QByteArray::number(paints.count()) + '\n';
        } else if (word == "presses") {
            answer = QByteArray("ok ") + QByteArray::number(releases_.count()) +
                     (drop->isEnabled() ? " 1\n" : " 0\n");
        } else if (word == "new") {
            game->findChild<QAction*>(kNewName)->trigger();
        } else if (word == "repaint") {
            // One pass over the whole window: what every widget in it
            // paints, over one clear of all of its device pixels.
            for (QWidget* widget : game->findChildren<QWidget*>()) {
                widget->update();
            }
            game->repaint();
            pixels = heldPixels(*game);
            answer = QByteArray("ok ") + QByteArray::number(pixels.width()) + ' ' +
                     QByteArray::number(pixels.height()) + '\n';
        } else {
            answer = "unknown\n";
        }
        holdTimers(game);
        settle();
        reply(answer);
        if (!pixels.isNull()) {
            for (int y = 0; y < pixels.height(); ++y) {
                replies_.write(reinterpret_cast<const char*>(pixels.constScanLine(y)),
                               static_cast<qint64>(pixels.width()) * 4);
            }
            replies_.flush();
        }
    }

    // Every paint a step led to (an update waits for the compositor's
    // frame, a mended repaint for the paint before it) done, and every
    // request so far, the frames among them, handled by the compositor
    // before the test looks at the screen.
    static void settle() {
        for (int round = 0; round < kSettlingRounds; ++round) {
            QGuiApplication::sync();
        }
    }

    // The window's pixels as its backing store last painted them. Asked of
    // the platform's store: a paint opened only to look (beginPaint) may
    // be handed a fresh buffer, not the one just painted, which Qt 6.11's
    // Wayland store fills in from the painted one only once it is flushed.
    static QImage heldPixels(QWidget& window) {
        QPlatformBackingStore* store = window.backingStore()->handle();
        // A copy of its own, as the store's image is painted on later.
        return store == nullptr
                   ? QImage()
                   : store->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    void reply(const QByteArray& line) {
        replies_.write(line);
        replies_.flush();
    }

    ReleaseCount releases_;
    bool watched_ = false;
    QFile words_;
    QFile replies_;
    QSocketNotifier notifier_{fileno(stdin), QSocketNotifier::Read};
};

} // namespace

class PaintProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "paint_probe.json")

public:
    QObject* create(const QString& key, const QString& /*parameters*/) override {
        return key == QStringLiteral("quellmark-paint-probe") ? new PaintProbe : nullptr;
    }
};

#include "paint_probe.moc"
