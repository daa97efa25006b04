// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "qt_game_window.h"

#include "built_in_images.h"
#include "client_area.h"
#include "file_menu.h"
#include "fixed_window_state.h"
#include "game_accessibility.h"
#include "game_button.h"
#include "game_label.h"
#include "game_timer.h"
#include "message_box.h"
#include "pixel_snap.h"
#include "repaint_steps.h"
#include "twips.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace quellmark {

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Buttons and text boxes lie in front of pictures and labels.
bool inFrontLayer(layout::Kind kind) {
    return kind == layout::Kind::PushButton || kind == layout::Kind::TextBox;
}

} // namespace

QtGameWindow::QtGameWindow(std::function<void()> onEnd)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      onEnd_(std::move(onEnd)), rules_(*this) {
    installGameAccessibility();
    setObjectName("FrmGame");
    setWindowTitle(toQString(layout::kCaption));
    setWindowIcon(programIcon());

    auto* bar = new QMenuBar(this);
    new FileMenu(
        bar, [this] { runEvent(&FrmGame::MnuFileNew_Click); },
        [this] { runEvent(&FrmGame::MnuFileExit_Click); });

    clientArea_ = new ClientArea(backgroundPicture(), this);
    connect(clientArea_, &ClientArea::backgroundPressed, this,
            [this](int button, int shift, float x, float y) {
                gate_.runInput([=, this] { rules_.Form_MouseDown(button, shift, x, y); });
            });
    clientArea_->setObjectName("ClientArea");
    clientArea_->setFixedSize(toPixels(layout::kClientWidth), toPixels(layout::kClientHeight));
    // The client area is fixed, the menu bar comes on top of it, and the
    // player cannot resize the window.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setMenuBar(bar);
    column->addWidget(clientArea_);
    column->setSizeConstraint(QLayout::SetFixedSize);

    for (const layout::Row& row : layout::kRows) {
        createControl(row);
    }
    stackControls();
    // The pictures a handler moved show as soon as it returns, also when a
    // tick that waited for it runs next.
    gate_.setAfterEachHandler([this] { clientArea_->showMoves(); });
}

QtGameWindow::~QtGameWindow() {
    stopEverything();
}

void QtGameWindow::createControl(const layout::Row& row) {
    QWidget* widget = nullptr;
    switch (row.kind) {
    case layout::Kind::Timer: {
        auto* timer = new GameTimer(
            gate_, row.intervalMs, [this, handler = *row.handler] { (rules_.*handler)(); }, this);
        timer->setObjectName(toQString(row.name));
        // The one timer enabled in the layout counts from its creation on.
        timer->setEnabled(row.enabled);
        timers_[layout::indexOf(std::get<Timer>(row.id))] = timer;
        return;
    }
    case layout::Kind::PushButton: {
        auto* button = new GameButton(toQString(row.caption), clientArea_);
        button->setDefault(row.isDefault);
        connect(button, &QPushButton::clicked, this,
                [this, button, handler = *row.handler] { runControlEvent(*button, handler); });
        if (const auto* id = std::get_if<PushButton>(&row.id)) {
            buttons_[layout::indexOf(*id)] = button;
        }
        widget = button;
        break;
    }
    case layout::Kind::TextBox: {
        auto* box = new QLineEdit(toQString(row.caption), clientArea_);
        if (row.maxLength > 0) {
            box->setMaxLength(row.maxLength);
        }
        // Typing runs the change handler as an event; a rule's write runs it
        // inside the write (see setText).
        TextBoxControl& control = textBoxes_[layout::indexOf(std::get<TextBox>(row.id))];
        control = {box, row.handler.value_or(nullptr), box->text()};
        connect(box, &QLineEdit::textChanged, this,
                [this, &control](const QString& text) { textChanged(control, text); });
        widget = box;
        break;
    }
    case layout::Kind::Picture: {
        // Drawn by the client area, which also keeps the presses on it.
        const ClientArea::PictureId inClientArea = clientArea_->addPicture(
            row.name, *row.art, pictureFor(*row.art), layout::pixelBox<QRect>(row), row.visible);
        if (const auto* id = std::get_if<Picture>(&row.id)) {
            pictures_[layout::indexOf(*id)] = {inClientArea, &row, row.left, row.top};
        }
        return;
    }
    case layout::Kind::Label: {
        auto* label = new GameLabel(toQString(row.caption), clientArea_);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(layout::kLabelBackgroundRgb));
        label->setPalette(palette);
        labels_[layout::indexOf(std::get<Label>(row.id))] = label;
        widget = label;
        break;
    }
    }
    widget->setObjectName(toQString(row.name));
    widget->setGeometry(layout::pixelBox<QRect>(row));
    widget->setEnabled(row.enabled);
    widget->setVisible(row.visible);
    widgets_[layout::positionOf(row)] = widget;
}

void QtGameWindow::stackControls() {
    std::vector<const layout::Row*> frontToBack;
    for (const layout::Row& row : layout::kRows) {
        if (widgets_[layout::positionOf(row)] != nullptr) {
            frontToBack.push_back(&row);
        }
    }
    std::stable_partition(frontToBack.begin(), frontToBack.end(),
                          [](const layout::Row* row) { return inFrontLayer(row->kind); });
    // Raising from the back forwards leaves the first one in front.
    for (auto row = frontToBack.rbegin(); row != frontToBack.rend(); ++row) {
        widgets_[layout::positionOf(**row)]->raise();
    }
    // The tab order of the layout; Qt passes over whatever cannot take the
    // focus (hidden or disabled controls).
    std::vector<const layout::Row*> byTabIndex;
    for (const layout::Row* row : frontToBack) {
        if (row->tabIndex >= 0) {
            byTabIndex.push_back(row);
        }
    }
    std::sort(byTabIndex.begin(), byTabIndex.end(),
              [](const layout::Row* a, const layout::Row* b) { return a->tabIndex < b->tabIndex; });
    for (std::size_t i = 1; i < byTabIndex.size(); ++i) {
        setTabOrder(widgets_[layout::positionOf(*byTabIndex[i - 1])],
                    widgets_[layout::positionOf(*byTabIndex[i])]);
    }
}

void QtGameWindow::runEvent(layout::RulesHandler handler) {
    gate_.runInput([this, handler] { (rules_.*handler)(); });
}

void QtGameWindow::runControlEvent(const QWidget& control, layout::RulesHandler handler) {
    // Every way of clicking a button or typing into a box comes here: the
    // mouse, the keyboard, assistive technology, a click by program. A
    // hidden or disabled control takes no input, whichever way it came, so
    // the hidden guess panel never runs its handlers.
    if (control.isVisible() && control.isEnabled()) {
        runEvent(handler);
    }
}

void QtGameWindow::textChanged(TextBoxControl& control, const QString& text) {
    if (writingText_ || text == control.accepted) {
        return;
    }
    // Every change of a text box's text comes here, whoever made it. One
    // that is no rule's write is input: a box that cannot take input puts
    // its text back, and so changes nothing; else it is the player's, and
    // runs the change handler.
    if (!control.edit->isVisible() || !control.edit->isEnabled()) {
        control.edit->setText(control.accepted);
        return;
    }
    control.accepted = text;
    if (control.onChange != nullptr) {
        runControlEvent(*control.edit, control.onChange);
    }
}

void QtGameWindow::loadAndShow() {
    runEvent(&FrmGame::Form_Load);
    adjustSize();
    // The client area at the centre; the frame, whatever the desktop draws,
    // goes round it.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                    screen()->availableGeometry()));
    // Before it is shown, so that the window manager knows it as fixed from
    // the start.
    new FixedWindowState(this);
    show();
    new PixelSnap(windowHandle());
    // Only a scale of the platform's own can leave a repaint's edges off
    // the window's steps; elsewhere watching every paint of every widget
    // would cost each fall tick for nothing.
    if (PlatformSteps().platformScales()) {
        new RepaintWidener(this);
    }
    activateWindow();
    buttons_[layout::indexOf(PushButton::CmdDrop)]->setFocus(Qt::ActiveWindowFocusReason);
}

float QtGameWindow::left(Picture picture) const {
    return pictures_[layout::indexOf(picture)].left;
}

float QtGameWindow::top(Picture picture) const {
    return pictures_[layout::indexOf(picture)].top;
}

float QtGameWindow::width(Picture picture) const {
    return pictures_[layout::indexOf(picture)].row->width;
}

void QtGameWindow::setLeft(Picture picture, float twips) {
    PictureControl& control = pictures_[layout::indexOf(picture)];
    control.left = twips;
    placePicture(control);
}

void QtGameWindow::setTop(Picture picture, float twips) {
    PictureControl& control = pictures_[layout::indexOf(picture)];
    control.top = twips;
    placePicture(control);
}

void QtGameWindow::placePicture(const PictureControl& picture) {
    clientArea_->movePicture(picture.inClientArea, {toPixels(picture.left), toPixels(picture.top)});
}

void QtGameWindow::setEnabled(Timer timer, bool enabled) {
    timers_[layout::indexOf(timer)]->setEnabled(enabled);
}

bool QtGameWindow::enabled(PushButton button) const {
    return buttons_[layout::indexOf(button)]->isEnabled();
}

void QtGameWindow::setEnabled(PushButton button, bool enabled) {
    GameButton* control = buttons_[layout::indexOf(button)];
    control->setEnabled(enabled);
    // Give the focus back to a button that is usable again, so Space and
    // Enter work for the next try as they did for the first. A menu used
    // during the fall leaves the focus on the menu bar (by Alt+F, or by
    // Escape out of a list opened with the mouse), where Space would open
    // "&File" instead; that focus is taken back too.
    const QWidget* focus = focusWidget();
    if (enabled && control->isVisible() &&
        (focus == nullptr || qobject_cast<const QMenuBar*>(focus) != nullptr)) {
        control->setFocus(Qt::OtherFocusReason);
    }
}

std::string QtGameWindow::text(TextBox box) const {
    return textBoxes_[layout::indexOf(box)].edit->text().toStdString();
}

void QtGameWindow::setText(TextBox box, const std::string& text) {
    TextBoxControl& control = textBoxes_[layout::indexOf(box)];
    const QString value = QString::fromStdString(text);
    if (control.edit->text() == value) {
        return;
    }
    writingText_ = true;
    control.edit->setText(value);
    writingText_ = false;
    // As the box holds it, which its length limit may have cut.
    control.accepted = control.edit->text();
    // Nested in the writing handler, so not through the gate; but once the
    // program has ended no handler runs at all.
    if (control.onChange != nullptr && !gate_.closed()) {
        (rules_.*control.onChange)();
    }
}

std::string QtGameWindow::caption(Label label) const {
    return labels_[layout::indexOf(label)]->text().toStdString();
}

void QtGameWindow::setCaption(Label label, const std::string& caption) {
    labels_[layout::indexOf(label)]->setText(QString::fromStdString(caption));
}

void QtGameWindow::showMessage(const std::string& text) {
    // Nothing can change while the box is open, so nothing ticks either:
    // the program sleeps until the player answers.
    for (GameTimer* timer : timers_) {
        timer->hold();
    }
    showModalMessage(this, QString::fromStdString(text));
    for (GameTimer* timer : timers_) {
        timer->release();
    }
}

float QtGameWindow::drawRandom() {
    return random_.draw();
}

void QtGameWindow::endProgram() {
    stopEverything();
    close();
    onEnd_();
}

void QtGameWindow::closeEvent(QCloseEvent* event) {
    // No handler runs on the way out.
    stopEverything();
    event->accept();
}

void QtGameWindow::stopEverything() {
    gate_.close();
    for (GameTimer* timer : timers_) {
        timer->setEnabled(false);
    }
}

} // namespace quellmark
