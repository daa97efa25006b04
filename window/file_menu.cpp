// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "file_menu.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace quellmark {

namespace {
// Shared by the shortcut and the event filter. The filter compares the whole combination, so
// Ctrl+Shift+E does not match.
constexpr QKeyCombination kExitKeys(Qt::ControlModifier, Qt::Key_E);
}

// The bar owns this object and the menu, so both last as long as it does.
FileMenu::FileMenu(QMenuBar* bar, std::function<void()> onNew, std::function<void()> onExit)
    : QObject(bar) {
    menu_ = bar->addMenu(tr("&File"));
    menu_->setObjectName("MnuFile");

    QAction* newGame = menu_->addAction(tr("&New"));
    newGame->setObjectName("MnuFileNew");
    connect(newGame, &QAction::triggered, this, std::move(onNew));

    exit_ = menu_->addAction(tr("&Exit"));
    exit_->setObjectName("MnuFileExit");
    exit_->setShortcut(QKeySequence(kExitKeys));
    exit_->setShortcutContext(Qt::WindowShortcut);
    connect(exit_, &QAction::triggered, this, std::move(onExit));

    // The open list receives key presses itself; the filter sees them before the menu does.
    menu_->installEventFilter(this);
}

bool FileMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menu_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->keyCombination() == kExitKeys) {
            // Closes the list first, so it is no longer open when onExit runs through the action's
            // triggered signal.
            menu_->close();
            exit_->trigger();
            // Ends the key press here, so the menu does not handle it too.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quellmark
