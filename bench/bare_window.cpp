// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The floor the game is measured against: a Qt window of the game's client
// size with one line of text and nothing else. The text brings in Qt's font
// set-up, which no window with a captioned control can skip; without it the
// floor would leave out some 10 ms that the game cannot avoid. The window's
// colour is the sky's, so the bench runner sees its first frame the same way
// as the other programs'.

#include "bench_programs.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromLatin1(quellmark::bench::kBareTitle));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(quellmark::bench::kSkyRgb));
    window.setPalette(palette);
    window.setFixedSize(quellmark::bench::kClientSize);
    QLabel text(QStringLiteral("Drop"), &window);
    window.show();
    return QApplication::exec();
}
