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
//   land     ticks the fall through until "Drop" is enabled again, with
//            all in one go; "ok T", T the ticks it took
//   presses  "ok N D": N presses of the mouse the window has had
//            released so far, D 1 while "Drop" is enabled, 0 once it
//            has been clicked
//   pressed  "ok N D X Y A AX AY": N and D as for "presses"; where in
//            the window, in its logical pixels, the platform put the last
//            press, before the game moved it onto its device grid; how
//            many presses reached the background, and the X and Y in
//            twips the last of them gave
//   boxes    "ok a:X,Y,W,H K:X,Y,W,H ...": the client area (a), then
//            its shown pictures (K p), buttons (K b) and other controls
//            (K c), front to back, in the window's logical pixels, as
//            assistive technology is told of them
//   new      File's "New"; "ok"
//   repaint  a paint of the whole window, every widget in it; "ok W H" and
//            then the W x H pixels of the window inside its frame as that
//            paint left them, premultiplied ARGB, row by row
// Every game timer is held from the first word on, so that nothing but
// these words changes the window.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QFile>
#include <QGenericPlugin>
#include <QImage>
#include <QInputEvent>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMouseEvent>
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
// The client area's signal of a press that reached the background, and
// the probe's slot for it, as Qt's meta-objects write them.
constexpr char kBackgroundPressed[] = "backgroundPressed(int,int,float,float)";
constexpr char kHeard[] = "heard(int,int,float,float)";
// A game timer's own Qt timer, and the two that run a fall, in the order
// their ticks come.
const QString kTicksName = QStringLiteral("ticks");
const QStringList kFallTimers{QStringLiteral("TmrMove"), QStringLiteral("TmrWin")};
// Rounds of the event loop and trips to the compositor that see a step's
// paints through: an update, then a repaint mended after it.
constexpr int kSettlingRounds = 3;
// More ticks than a whole fall takes (from the top, 40 twips a tick, to
// the put-back below 5040 twips).
constexpr int kMostFallTicks = 200;
// Decimal places that write a Wayland position, in 1/256 pixels, whole.
constexpr int kPlaces = 8;

// Counts the mouse buttons released on a window and keeps where the last
// press was: each once, as the platform gave it, though the game sends
// each again, moved onto the device grid it paints on.
class PressWatch : public QObject {
public:
    int releases() const { return releases_; }
    QPointF lastPress() const { return lastPress_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QInputEvent*>(event);
            releases_ += release->timestamp() != lastRelease_ ? 1 : 0;
            lastRelease_ = release->timestamp();
        } else if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->timestamp() != lastPressTime_) {
                lastPress_ = press->position();
            }
            lastPressTime_ = press->timestamp();
        }
        return false;
    }

private:
    int releases_ = 0;
    quint64 lastRelease_ = 0;
    QPointF lastPress_;
    quint64 lastPressTime_ = 0;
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

// The presses the client area's background has had, and the place in
// twips it gave the last.
class BackgroundPresses : public QObject {
    Q_OBJECT

public:
    int count() const { return count_; }
    QPointF last() const { return last_; }

public slots:
    void heard(int /*button*/, int /*shift*/, float x, float y) {
        ++count_;
        last_ = {x, y};
    }

private:
    int count_ = 0;
    QPointF last_;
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
            game->windowHandle()->installEventFilter(&presses_);
            // Only the name of the client area's signal is known here, not
            // its class, so the two meet by their meta-objects.
            QWidget* area = game->findChild<QWidget*>(kClientAreaName);
            const QMetaObject* areaType = area->metaObject();
            const QMetaObject& heardType = BackgroundPresses::staticMetaObject;
            connect(area, areaType->method(areaType->indexOfSignal(kBackgroundPressed)),
                    &background_, heardType.method(heardType.indexOfSlot(kHeard)));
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
            tickFall(*game);
            // Whatever paint the tick left for later, too.
            settle();
            answer = QByteArray(drop->isEnabled() ? "ok 1 " : "ok 0 ") +
                     QByteArray::number(paints.count()) + '\n';
        } else if (word == "land") {
            int ticks = 0;
            for (; !drop->isEnabled() && ticks < kMostFallTicks; ++ticks) {
                tickFall(*game);
            }
            answer = "ok " + QByteArray::number(ticks) + '\n';
        } else if (word == "presses") {
            answer = QByteArray("ok ") + QByteArray::number(presses_.releases()) +
                     (drop->isEnabled() ? " 1\n" : " 0\n");
        } else if (word == "pressed") {
            // Whole to the protocol's 1/256 of a pixel.
            answer = "ok " + QByteArray::number(presses_.releases()) +
                     (drop->isEnabled() ? " 1 " : " 0 ") +
                     QByteArray::number(presses_.lastPress().x(), 'f', kPlaces) + ' ' +
                     QByteArray::number(presses_.lastPress().y(), 'f', kPlaces) + ' ' +
                     QByteArray::number(background_.count()) + ' ' +
                     QByteArray::number(background_.last().x()) + ' ' +
                     QByteArray::number(background_.last().y()) + '\n';
        } else if (word == "boxes") {
            answer = "ok" + boxes(*game) + '\n';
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

    // One tick of each of the fall's timers, in the order they come.
    static void tickFall(QWidget& window) {
        for (const QString& name : kFallTimers) {
            auto* ticks = window.findChild<QObject*>(name)->findChild<QTimer*>(kTicksName);
            QMetaObject::invokeMethod(ticks, "timeout", Qt::DirectConnection);
        }
    }

    // What the client area's accessible children are and where they lie
    // in the window.
    static QByteArray boxes(QWidget& window) {
        QWidget* area = window.findChild<QWidget*>(kClientAreaName);
        const QPoint areaAt = area->mapTo(&window, QPoint());
        QByteArray boxes =
            " a:" + QByteArray::number(areaAt.x()) + ',' + QByteArray::number(areaAt.y()) + ',' +
            QByteArray::number(area->width()) + ',' + QByteArray::number(area->height());
        QAccessibleInterface* clientArea = QAccessible::queryAccessibleInterface(area);
        for (int i = 0; i < clientArea->childCount(); ++i) {
            const QAccessibleInterface* child = clientArea->child(i);
            const QRect box = child->rect();
            const QPoint at = window.mapFromGlobal(box.topLeft());
            const QAccessible::Role role = child->role();
            boxes += QByteArray(role == QAccessible::Graphic      ? " p:"
                                : role == QAccessible::PushButton ? " b:"
                                                                  : " c:") +
                     QByteArray::number(at.x()) + ',' + QByteArray::number(at.y()) + ',' +
                     QByteArray::number(box.width()) + ',' + QByteArray::number(box.height());
        }
        return boxes;
    }

    // The window's pixels as its backing store last painted them. Asked of
    // the platform's store: a paint opened only to look (beginPaint) may
    // be handed a fresh buffer, not the one just painted, which Qt 6.11's
    // Wayland store fills in from the painted one only once it is flushed.
    static QImage heldPixels(QWidget& window) {
        QPlatformBackingStore* store = window.backingStore()->handle();
        // A copy of its own: while the store's image were shared, its next
        // paint would go to a copy of it, not to the buffer it shows.
        return store == nullptr
                   ? QImage()
                   : store->toImage().copy().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    void reply(const QByteArray& line) {
        replies_.write(line);
        replies_.flush();
    }

    PressWatch presses_;
    BackgroundPresses background_;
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
