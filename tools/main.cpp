// Draws every picture of the game and writes them into the directory given
// on the command line: the background, the four control pictures and the
// program icon.

#include "background_drawing.h"
#include "bmp_writer.h"
#include "boat_drawing.h"
#include "bomb_drawing.h"
#include "gif_writer.h"
#include "ico_writer.h"
#include "icon_drawing.h"
#include "quib_drawing.h"
#include "rider_drawing.h"

#include <QDir>

#include <exception>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: quellmark-draw-art OUTPUT_DIR\n";
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.exists() && !QDir().mkpath(output.path())) {
        std::cerr << "cannot create " << argv[1] << '\n';
        return 1;
    }
    try {
        using namespace quellmark::art;
        writeBmp(drawBackground(), output.filePath("background.bmp"));
        writeGif(drawRider(), output.filePath("rider.gif"));
        writeGif(drawBoat(), output.filePath("boat.gif"));
        writeGif(drawBomb(), output.filePath("bomb.gif"));
        writeGif(drawQuib(), output.filePath("quib.gif"));
        writeIco(drawIconImages(), output.filePath("quellmark.ico"));
    } catch (const std::exception& error) {
        std::cerr << "quellmark-draw-art: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
