// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "contract_subject.h"

#include "form_fixture.h"
#include "layout.h"
#include "layout_lookup.h"
#include "mouse_codes.h"
#include "test_window.h"
#include "twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalBlocker>

#include <optional>

namespace quellmark::contract {

namespace {

class InMemorySubject final : public Subject {
public:
    InMemorySubject() { window_.load(); }

    GameWindow& window() override { return window_; }
    void putText(TextBox box, const std::string& text) override { window_.putText(box, text); }
    bool running(Timer timer) override { return window_.enabled(timer); }
    int msToNextTick(Timer timer) override { return window_.msToNextTick(timer); }
    void letTimePass(int ms) override { window_.runFor(ms); }
    bool waitFor(const std::function<bool()>& done, int timeoutMs) override {
        for (int ms = 0; ms < timeoutMs && !done(); ++ms) {
            window_.runFor(1);
        }
        return done();
    }
    void clickDrop() override { window_.clickDrop(); }
    void pressBackground(QPoint pixel) override {
        window_.press(kLeftButton, 0, toTwips(pixel.x()), toTwips(pixel.y()));
    }
    void holdNextMessageUntilDue(Timer timer) override { window_.holdNextMessageUntilDue(timer); }
    int messagesShown() const override { return static_cast<int>(window_.messages().size()); }
    bool ended() const override { return window_.ended(); }

private:
    testing::TestWindow window_;
};

// Closes each message box the moment it shows, or the held one once its
// timer's whole interval has passed, so that it has fallen due while the
// box was open, watching from inside the box's own event loop. (The game
// holds its timers while the box is open, so their timeouts cannot tell.)
class QtSubject final : public QObject, public Subject {
public:
    QtSubject() {
        qApp->installEventFilter(this);
        connect(&closer_, &QTimer::timeout, this, &QtSubject::closeShownBox);
        closer_.start(kCloserPollMs);
    }
    ~QtSubject() override { qApp->removeEventFilter(this); }

    bool show() { return fixture_.show(); }

    GameWindow& window() override { return fixture_.form; }
    void putText(TextBox box, const std::string& text) override {
        // Put in place unseen by the window, so that no change handler
        // runs; a change it saw on a hidden box would be undone.
        const QSignalBlocker unseen(edit(box));
        edit(box)->setText(QString::fromStdString(text));
    }
    bool running(Timer timer) override { return ticksOf(timer)->isActive(); }
    int msToNextTick(Timer timer) override { return ticksOf(timer)->remainingTime(); }
    // Time passing is what such a case is about, so it waits it out.
    void letTimePass(int ms) override { QTest::qWait(ms); }
    bool waitFor(const std::function<bool()>& done, int timeoutMs) override {
        return QTest::qWaitFor(done, timeoutMs);
    }
    void clickDrop() override {
        fixture_.press(
            fixture_.control(nameOf(testing::rowOf(PushButton::CmdDrop)))->geometry().center());
    }
    void pressBackground(QPoint pixel) override { fixture_.press(pixel); }
    void holdNextMessageUntilDue(Timer timer) override { holdNextFor_ = timer; }
    int messagesShown() const override { return shown_; }
    bool ended() const override { return fixture_.endRequests > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched); box && box != box_) {
                ++shown_;
                box_ = box;
                heldFor_ = holdNextFor_;
                holdNextFor_.reset();
                held_.start();
            }
        }
        return false;
    }

private:
    static constexpr int kCloserPollMs = 2;

    // The layout's names are string literals, so their data ends in a null.
    static const char* nameOf(const layout::Row& row) { return row.name.data(); }

    QTimer* ticksOf(Timer timer) { return fixture_.ticksOf(nameOf(testing::rowOf(timer))); }
    QLineEdit* edit(TextBox box) {
        return fixture_.control<QLineEdit>(nameOf(testing::rowOf(box)));
    }

    void closeShownBox() {
        if (!box_ || !box_->isVisible()) {
            return;
        }
        if (heldFor_ && !held_.hasExpired(testing::rowOf(*heldFor_).intervalMs)) {
            return;
        }
        box_->button(QMessageBox::Ok)->click();
    }

    FormFixture fixture_;
    QTimer closer_;
    QPointer<QMessageBox> box_;
    std::optional<Timer> holdNextFor_;
    std::optional<Timer> heldFor_;
    QElapsedTimer held_;
    int shown_ = 0;
};

} // namespace

std::unique_ptr<Subject> makeSubject(WindowKind kind) {
    switch (kind) {
    case WindowKind::InMemory:
        return std::make_unique<InMemorySubject>();
    case WindowKind::Qt: {
        auto subject = std::make_unique<QtSubject>();
        if (!subject->show()) {
            return nullptr;
        }
        return subject;
    }
    }
    return nullptr;
}

const char* nameOf(WindowKind kind) {
    switch (kind) {
    case WindowKind::InMemory:
        return "in-memory window";
    case WindowKind::Qt:
        return "Qt window";
    }
    return "?";
}

} // namespace quellmark::contract
