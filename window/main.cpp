#include "game_form.h"
#include "identity.h"
#include "image_transport.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    quellmark::chooseImageTransport();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(quellmark::kApplicationName));
    QApplication::setApplicationVersion(QString::fromUtf8(quellmark::kApplicationVersion));
    // Lets a Wayland desktop match the window to its desktop entry and icon.
    QApplication::setDesktopFileName(QString::fromUtf8(quellmark::kDesktopFileName));

    quellmark::GameForm form([] { QApplication::exit(0); });
    form.loadAndShow();
    return QApplication::exec();
}
