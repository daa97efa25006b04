// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// Draws every picture of the game and writes them into the directory given
// on the command line: the background, the picture controls' pictures (the
// list in art/CMakeLists.txt), the program icon, and under icons/ the icon once more for the
// desktop's icon theme, laid out as the theme's own folders are.

#include "application_id.h"
#include "background_drawing.h"
#include "bmp_writer.h"
#include "byte_file.h"
#include "gif_writer.h"
#include "ico_writer.h"
#include "icon_drawing.h"
#include "icon_svg.h"
#include "picture_drawings.h"
#include "picture_list.h"
#include "png_writer.h"

#include <QDir>

#include <cstddef>
#include <exception>
#include <iostream>
#include <stdexcept>

namespace {

// The file `name` in the folder `folder` below output, made if missing.
QString themeFile(const QDir& output, const QString& folder, const QString& name) {
    const QString path =
        output.filePath(QStringLiteral("icons/") + folder + QStringLiteral("/apps"));
    if (!QDir().mkpath(path)) {
        throw std::runtime_error("cannot create " + path.toStdString());
    }
    return QDir(path).filePath(name);
}

} // namespace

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
        for (const Art art : kArts) {
            writeGif(kDrawings[static_cast<std::size_t>(art)](),
                     output.filePath(QString::fromLatin1(fileOf(art))));
        }
        writeIco(drawIconImages(), output.filePath("quellmark.ico"));
        const QString id = QString::fromLatin1(kApplicationId);
        for (const int size : kThemeIconSizes) {
            const QString folder = QStringLiteral("%1x%1").arg(size);
            writePng(drawThemeIcon(size), themeFile(output, folder, id + QStringLiteral(".png")));
        }
        writeByteFile(drawScalableIcon(),
                      themeFile(output, QStringLiteral("scalable"), id + QStringLiteral(".svg")));
    } catch (const std::exception& error) {
        std::cerr << "quellmark-draw-art: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
