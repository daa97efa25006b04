// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frm_game.h"
#include "game_window.h"
#include "handler_gate.h"
#include "layout.h"
#include "random_source.h"

#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>

class QLineEdit;

namespace quellmark {

class ClientArea;
class GameButton;
class GameLabel;
class GameTimer;

// The game's one window, built from the layout table, and the operations the
// rules ask of it. Input and ticks reach the rules through one gate, one
// handler at a time.
class QtGameWindow : public QWidget, public GameWindow {
    Q_OBJECT

public:
    // onEnd ends the run; it is called once, when the rules end the program.
    explicit QtGameWindow(std::function<void()> onEnd);
    ~QtGameWindow() override;

    // Start-up after the controls exist: the rules' Form_Load, then the
    // window at the centre of the screen with the focus on "Drop".
    void loadAndShow();

    float left(Picture picture) const override;
    float top(Picture picture) const override;
    float width(Picture picture) const override;
    void setLeft(Picture picture, float twips) override;
    void setTop(Picture picture, float twips) override;
    void setEnabled(Timer timer, bool enabled) override;
    bool enabled(PushButton button) const override;
    void setEnabled(PushButton button, bool enabled) override;
    std::string text(TextBox box) const override;
    void setText(TextBox box, const std::string& text) override;
    std::string caption(Label label) const override;
    void setCaption(Label label, const std::string& caption) override;
    void showMessage(const std::string& text) override;
    float drawRandom() override;
    void endProgram() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A picture's place as the rules last wrote it; the client area shows it
    // rounded to whole pixels. Its size stays as laid out.
    struct PictureControl {
        std::size_t inClientArea = 0; // its id among the client area's pictures
        const layout::Row* row = nullptr;
        float left = 0;
        float top = 0;
    };

    // A text box and the handler its change runs, if the layout gives one.
    struct TextBoxControl {
        QLineEdit* edit = nullptr;
        layout::RulesHandler onChange = nullptr;
        // The text as a rule's write or the player's input left it, which a
        // change is undone to while the box cannot take input.
        QString accepted;
    };

    void createControl(const layout::Row& row);
    void stackControls();
    void placePicture(const PictureControl& picture);
    // Runs one of the rules' handlers as an event, through the gate.
    void runEvent(layout::RulesHandler handler);
    // The same for an event of a control, which only a shown, enabled one
    // raises.
    void runControlEvent(const QWidget& control, layout::RulesHandler handler);
    // After any change of a text box's text: input runs the change
    // handler, or is undone where the box cannot take input.
    void textChanged(TextBoxControl& control, const QString& text);
    void stopEverything();

    std::function<void()> onEnd_;
    HandlerGate gate_;
    FrmGame rules_;
    RandomSource random_;
    ClientArea* clientArea_;
    // The controls that are widgets, by place in the layout table; none for
    // the timers, which are not drawn, nor for the pictures, which the
    // client area draws itself.
    std::array<QWidget*, layout::kRows.size()> widgets_{};
    // By the rules' ids.
    std::array<PictureControl, layout::kPictures.size()> pictures_{};
    std::array<GameTimer*, layout::kTimers.size()> timers_{};
    std::array<GameButton*, layout::kPushButtons.size()> buttons_{};
    std::array<TextBoxControl, layout::kTextBoxes.size()> textBoxes_{};
    std::array<GameLabel*, layout::kLabels.size()> labels_{};
    // While a rule writes a text box's text.
    bool writingText_ = false;
};

} // namespace quellmark
