/*
 * Builds the game's window from the layout table and links the rules to the Qt widgets. Clicks,
 * typing and background presses go through gate_, which runs the matching rules_ handler; timers
 * bring their ticks to the same gate. The handlers call back into the accessors here, which look
 * controls up by name. A picture's place is kept in twips and turned into pixels only when it is
 * passed to the playfield. loadAndShow follows construction, and stopEverything ends all handling
 * for good.
 */
#include "game_form.h"

#include "artwork.h"
#include "control_names.h"
#include "file_menu.h"
#include "game_button.h"
#include "game_label.h"
#include "game_timer.h"
#include "message_box.h"
#include "playfield.h"
#include "twips.h"

#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace quellmark {

namespace {

// A string_view need not end in a zero byte, so the length is passed along.
QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect pixelBox(const layout::Row& row) {
    return {toPixels(row.left), toPixels(row.top), toPixels(row.width), toPixels(row.height)};
}

// Buttons and text boxes lie in front of pictures and labels.
bool inFrontLayer(layout::Kind kind) {
    return kind == layout::Kind::PushButton || kind == layout::Kind::TextBox;
}

} // namespace

// CustomizeWindowHint drops Qt's default frame buttons, so only the listed ones remain: no
// minimize or maximize. The rules receive this form before any control exists; their Form_Load
// waits for loadAndShow.
GameForm::GameForm(std::function<void()> onEnd)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      onEnd_(std::move(onEnd)), rules_(*this) {
    setObjectName("FrmGame");
    setWindowTitle(toQString(layout::kCaption));
    setWindowIcon(programIcon());

    new FileMenu(
        menuBar(), [this] { gate_.runInput([this] { rules_.MnuFileNew_Click(); }); },
        [this] { gate_.runInput([this] { rules_.MnuFileExit_Click(); }); });

    // Must exist before the layout loop, which makes it the parent of the widgets and adds the
    // pictures to it.
    playfield_ = new Playfield(backgroundPicture(), this);
    connect(playfield_, &Playfield::backgroundPressed, this,
            [this](int button, int shift, float x, float y) {
                gate_.runInput([=, this] { rules_.Form_MouseDown(button, shift, x, y); });
            });
    playfield_->setObjectName("ClientArea");
    playfield_->setFixedSize(toPixels(layout::kClientWidth), toPixels(layout::kClientHeight));
    setCentralWidget(playfield_);
    // The client area is fixed, the menu bar comes on top of it, and the
    // player cannot resize the window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (const layout::Row& row : layout::kRows) {
        createControl(row);
    }
    // Needs the finished widgets_ map, so it comes after the loop.
    stackControls();
    // The pictures the handlers moved show once the handlers are done.
    gate_.setWhenIdle([this] { playfield_->showMoves(); });
}

GameForm::~GameForm() {
    // The timers are children, deleted by the QObject base after gate_ is gone, so they are
    // stopped while it still exists.
    stopEverything();
}

// Timers and pictures are no widgets and return from their case; the other kinds break to the
// shared tail, which applies the row's common properties and enters them in widgets_.
void GameForm::createControl(const layout::Row& row) {
    QWidget* widget = nullptr;
    switch (row.kind) {
    case layout::Kind::Timer: {
        // The handler is passed bare because GameTimer offers its ticks to the gate itself; a
        // button's click has to be wrapped in runInput.
        auto* timer = new GameTimer(gate_, row.intervalMs, handlerFor(row.handler), this);
        timer->setObjectName(toQString(row.name));
        // The one timer enabled in the layout counts from its creation on.
        timer->setEnabled(row.enabled);
        timers_[row.name] = timer;
        return;
    }
    case layout::Kind::PushButton: {
        auto* button = new GameButton(toQString(row.caption), playfield_);
        button->setDefault(row.isDefault);
        connect(button, &QPushButton::clicked, this,
                [this, run = handlerFor(row.handler)] { gate_.runInput(run); });
        buttons_[row.name] = button;
        widget = button;
        break;
    }
    case layout::Kind::TextBox: {
        auto* box = new QLineEdit(toQString(row.caption), playfield_);
        // Passing 0 on would forbid all text; skipping the call keeps Qt's own large default, as
        // for TxtEnd.
        if (row.maxLength > 0) {
            box->setMaxLength(row.maxLength);
        }
        TextBoxControl control{box, handlerFor(row.handler)};
        // Typing runs the change handler as an event; a rule's write runs it
        // inside the write (see setText).
        if (control.onChange) {
            // Unlike textChanged, textEdited stays silent when the program calls setText, so a
            // rule's write does not reach the handler a second time from here.
            connect(box, &QLineEdit::textEdited, this,
                    [this, run = control.onChange] { gate_.runInput(run); });
        }
        textBoxes_[row.name] = control;
        widget = box;
        break;
    }
    case layout::Kind::Picture: {
        // Drawn by the playfield, which also keeps the presses on it.
        const Playfield::PictureId onPlayfield =
            playfield_->addPicture(row.name, pictureFor(row.art), pixelBox(row), row.visible);
        // The row pointer stays valid because kRows has static storage.
        pictures_[row.name] = {onPlayfield, &row, row.left, row.top};
        return;
    }
    case layout::Kind::Label: {
        auto* label = new GameLabel(toQString(row.caption), playfield_);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        // This fromRgb ignores the alpha byte, so 0x0000ff gives an opaque blue. It is painted
        // only because autoFillBackground is on.
        palette.setColor(QPalette::Window, QColor::fromRgb(layout::kLabelBackgroundRgb));
        label->setPalette(palette);
        widget = label;
        break;
    }
    }
    widget->setObjectName(toQString(row.name));
    widget->setGeometry(pixelBox(row));
    widget->setEnabled(row.enabled);
    // Children appear together with their parent unless hidden explicitly, so false matters here
    // even before the window is shown.
    widget->setVisible(row.visible);
    widgets_[row.name] = widget;
}

void GameForm::stackControls() {
    std::vector<const layout::Row*> frontToBack;
    for (const layout::Row& row : layout::kRows) {
        if (widgets_.contains(row.name)) {
            frontToBack.push_back(&row);
        }
    }
    // Stable, so table order survives within each layer. TxtNum spans 720 to 1455 twips and CmdGo
    // starts at 1440; CmdGo comes earlier in the table and therefore covers the overlap.
    std::stable_partition(frontToBack.begin(), frontToBack.end(),
                          [](const layout::Row* row) { return inFrontLayer(row->kind); });
    // Raising from the back forwards leaves the first one in front.
    for (auto row = frontToBack.rbegin(); row != frontToBack.rend(); ++row) {
        widgets_.at((*row)->name)->raise();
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
    // Links neighbours in ascending order, each call building on the one before: TxtNum, Label1,
    // CmdGo, TxtEnd, CmdDrop. Fewer than two entries link nothing.
    for (std::size_t i = 1; i < byTabIndex.size(); ++i) {
        setTabOrder(widgets_.at(byTabIndex[i - 1]->name), widgets_.at(byTabIndex[i]->name));
    }
}

// The returned functions do not pass the gate themselves; the caller must see to that. None gives
// an empty function, to be tested before a call.
std::function<void()> GameForm::handlerFor(layout::Handler handler) {
    switch (handler) {
    case layout::Handler::TmrWin:
        return [this] { rules_.TmrWin_Timer(); };
    case layout::Handler::CmdDrop:
        return [this] { rules_.CmdDrop_Click(); };
    case layout::Handler::TmrBoat:
        return [this] { rules_.TmrBoat_Timer(); };
    case layout::Handler::TmrMove:
        return [this] { rules_.TmrMove_Timer(); };
    case layout::Handler::CmdGo:
        return [this] { rules_.CmdGo_Click(); };
    case layout::Handler::TxtNum:
        return [this] { rules_.TxtNum_Change(); };
    case layout::Handler::None:
        break;
    }
    return {};
}

void GameForm::loadAndShow() {
    // Runs before show(), so the window first appears with whatever Form_Load has set.
    gate_.runInput([this] { rules_.Form_Load(); });
    // Settles size() before it is used for centring.
    adjustSize();
    // The client area at the centre; the frame, whatever the desktop draws,
    // goes round it.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                    screen()->availableGeometry()));
    show();
    activateWindow();
    buttons_.at(nameOf(PushButton::CmdDrop))->setFocus(Qt::ActiveWindowFocusReason);
}

// Returns the stored twips, not the pixel place, so repeated small moves add up without rounding
// errors.
float GameForm::left(Picture picture) const {
    return pictures_.at(nameOf(picture)).left;
}

float GameForm::top(Picture picture) const {
    return pictures_.at(nameOf(picture)).top;
}

float GameForm::width(Picture picture) const {
    return pictures_.at(nameOf(picture)).row->width;
}

void GameForm::setLeft(Picture picture, float twips) {
    PictureControl& control = pictures_.at(nameOf(picture));
    control.left = twips;
    placePicture(control);
}

void GameForm::setTop(Picture picture, float twips) {
    PictureControl& control = pictures_.at(nameOf(picture));
    control.top = twips;
    placePicture(control);
}

void GameForm::placePicture(const PictureControl& picture) {
    playfield_->movePicture(picture.onPlayfield, {toPixels(picture.left), toPixels(picture.top)});
}

void GameForm::setEnabled(Timer timer, bool enabled) {
    timers_.at(nameOf(timer))->setEnabled(enabled);
}

bool GameForm::enabled(PushButton button) const {
    return buttons_.at(nameOf(button))->isEnabled();
}

void GameForm::setEnabled(PushButton button, bool enabled) {
    GameButton* control = buttons_.at(nameOf(button));
    control->setEnabled(enabled);
    // Give the focus back to a button that is usable again, so Space and
    // Enter work for the next try as they did for the first.
    if (enabled && control->isVisible() && focusWidget() == nullptr) {
        control->setFocus(Qt::OtherFocusReason);
    }
}

std::string GameForm::text(TextBox box) const {
    return textBoxes_.at(nameOf(box)).edit->text().toStdString();
}

void GameForm::setText(TextBox box, const std::string& text) {
    const TextBoxControl& control = textBoxes_.at(nameOf(box));
    const QString value = QString::fromStdString(text);
    // Writing the same text is no change and runs no handler, which also ends a chain of handlers
    // rewriting an unchanged value.
    if (control.edit->text() == value) {
        return;
    }
    control.edit->setText(value);
    // Called directly, since the gate is busy with the handler that is writing and would drop it.
    // The change handler has finished by the time setText returns.
    if (control.onChange) {
        control.onChange();
    }
}

void GameForm::showMessage(const std::string& text) {
    // The calling handler has not returned while the box is open, so the gate stays busy.
    showModalMessage(this, QString::fromStdString(text));
}

float GameForm::drawRandom() {
    return random_.draw();
}

void GameForm::endProgram() {
    // close() leads to closeEvent, which stops everything again; repeating it changes nothing.
    // onEnd_ must be callable, and is not run when the player closes the window directly.
    stopEverything();
    close();
    onEnd_();
}

void GameForm::closeEvent(QCloseEvent* event) {
    // No handler runs on the way out.
    stopEverything();
    event->accept();
}

void GameForm::stopEverything() {
    // A closed gate cannot be reopened. It also drops the ticks still waiting, so none follows the
    // handler that may be running now.
    gate_.close();
    for (auto& [name, timer] : timers_) {
        timer->setEnabled(false);
    }
}

} // namespace quellmark
