// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "character_type.h"
#include "command_line.h"
#include "display_connection.h"
#include "game_style.h"
#include "identity.h"
#include "process_end.h"
#include "qt_game_window.h"
#include "standard_streams.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

int main(int argc, char* argv[]) {
    quellmark::openClosedStandardStreams();
    quellmark::chooseUtf8CharacterType();
    const quellmark::CommandLine commandLine(argc, argv);
    if (!commandLine.asksToPlay()) {
        // Answering needs no display, so no window system is started.
        const QCoreApplication core(argc, argv);
        return commandLine.answer();
    }

    const std::unique_ptr<QApplication> app = quellmark::startApplication(argc, argv);
    // The application owns its style.
    QApplication::setStyle(new quellmark::GameStyle);
    QApplication::setApplicationName(QString::fromUtf8(quellmark::kApplicationName));
    QApplication::setApplicationVersion(QString::fromUtf8(quellmark::kApplicationVersion));
    // Lets a Wayland desktop match the window to its desktop entry and icon.
    QApplication::setDesktopFileName(QString::fromUtf8(quellmark::kDesktopFileName));

    quellmark::QtGameWindow form([] { QApplication::exit(0); });
    form.loadAndShow();
    // The window and the application are left as they are: see endProcess.
    quellmark::endProcess(QApplication::exec());
}
