// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The floor for any window with the game's controls: the game's window
// without its pictures. It has the "&File" menu with "&New" and "&Exit"
// (Ctrl+E), "Drop", and the hidden "Go", the two hidden text boxes and the
// hidden label, from the layout table, and it makes the game's choices of
// image transport, style and menu bar. The client area is sky blue, so the
// bench runner sees its first frame as it sees the game's.

#include "bench_programs.h"
#include "file_menu.h"
#include "game_style.h"
#include "image_transport.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace {

using namespace quellmark;

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* makeControl(const layout::Row& row, QWidget* clientArea) {
    switch (row.kind) {
    case layout::Kind::PushButton: {
        auto* button = new QPushButton(toQString(row.caption), clientArea);
        button->setDefault(row.isDefault);
        return button;
    }
    case layout::Kind::TextBox: {
        auto* box = new QLineEdit(toQString(row.caption), clientArea);
        if (row.maxLength > 0) {
            box->setMaxLength(row.maxLength);
        }
        return box;
    }
    case layout::Kind::Label: {
        auto* label = new QLabel(toQString(row.caption), clientArea);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(layout::kLabelBackgroundRgb));
        label->setPalette(palette);
        return label;
    }
    case layout::Kind::Timer:
    case layout::Kind::Picture:
        break;
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    chooseImageTransport();
    QApplication app(argc, argv);
    QApplication::setStyle(new GameStyle);
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(QString::fromLatin1(bench::kControlsTitle));
    auto* bar = new QMenuBar(&window);
    new FileMenu(
        bar, [] {}, [] { QApplication::exit(0); });

    auto* clientArea = new QWidget(&window);
    clientArea->setFixedSize(bench::kClientSize);
    clientArea->setAutoFillBackground(true);
    QPalette sky = clientArea->palette();
    sky.setColor(QPalette::Window, QColor::fromRgb(bench::kSkyRgb));
    clientArea->setPalette(sky);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setMenuBar(bar);
    column->addWidget(clientArea);
    column->setSizeConstraint(QLayout::SetFixedSize);

    for (const layout::Row& row : layout::kRows) {
        if (QWidget* control = makeControl(row, clientArea)) {
            control->setGeometry(layout::pixelBox<QRect>(row));
            control->setVisible(row.visible);
        }
    }
    window.show();
    return QApplication::exec();
}
