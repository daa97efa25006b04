// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace quellmark {

// The "&File" menu with "&New" and "&Exit" (Ctrl+E). Ctrl+E chooses "&Exit"
// also while the list is open, where Qt's shortcuts are not looked at.
class FileMenu : public QObject {
    Q_OBJECT

public:
    FileMenu(QMenuBar* bar, std::function<void()> onNew, std::function<void()> onExit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* menu_;
    QAction* exit_;
};

} // namespace quellmark
