// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// Build step: decodes the pictures and the icon in art/ with Qt's own image
// readers and writes their pixels (a palette and indexes for each picture
// but the background) as C++ arrays for the built_in_art library. The
// pictures are those of picture_list.h, in its order.
//   quellmark-decode-art ART_DIR OUTPUT.cpp

#include "built_in_art.h"
#include "picture_list.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kValuesPerLine = 16;

constexpr const char* kBackgroundFile = "background.bmp";
constexpr const char* kIconFile = "quellmark.ico";
// As many images as the game takes from the icon (built_in_art.h).
constexpr int kIconImages = static_cast<int>(quellmark::art::kIconImageCount);

constexpr int kMostColours = 256;

// Writes the picture's palette and indexes; false if it has too many colours.
bool writeArrays(QTextStream& out, const QString& name, const QImage& decoded) {
    const QImage image = decoded.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> palette;
    QHash<QRgb, int> indexOf;
    out << "const std::uint8_t " << name << "Indexes[] = {\n";
    int column = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            auto found = indexOf.constFind(row[x]);
            if (found == indexOf.constEnd()) {
                if (palette.size() == kMostColours) {
                    return false;
                }
                found = indexOf.insert(row[x], static_cast<int>(palette.size()));
                palette.append(row[x]);
            }
            out << *found << ',';
            out << (++column % kValuesPerLine == 0 ? "\n" : " ");
        }
    }
    out << "};\nconst std::uint32_t " << name << "Palette[] = {\n";
    for (const QRgb colour : palette) {
        out << QStringLiteral("0x%1,\n").arg(colour, 8, 16, QLatin1Char('0'));
    }
    out << "};\n";
    return true;
}

void writeScreenArray(QTextStream& out, const QString& name, const QImage& decoded) {
    const QImage image = decoded.convertToFormat(QImage::Format_RGB32);
    out << "const std::uint32_t " << name << "Rgb[] = {\n";
    int column = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out << QStringLiteral("0x%1,").arg(row[x], 8, 16, QLatin1Char('0'));
            out << (++column % kValuesPerLine == 0 ? "\n" : " ");
        }
    }
    out << "};\n";
}

QImage read(const QString& artDir, const char* file) {
    QImageReader reader(artDir + QLatin1Char('/') + QString::fromLatin1(file));
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "%s: %s\n", file, qPrintable(reader.errorString()));
    }
    return image;
}

QString pixelsOf(const QString& name, const QImage& image) {
    return QStringLiteral("{%1, %2, %3Indexes, %3Palette, std::size(%3Palette)}")
        .arg(image.width())
        .arg(image.height())
        .arg(name);
}

} // namespace

int main(int argc, char* argv[]) {
    // The image readers of GIF and ICO are plugins, found through the application.
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ART_DIR OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const QString artDir = QString::fromLocal8Bit(argv[1]);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Written by quellmark-decode-art from art/; do not edit.\n"
           "#include \"built_in_art.h\"\n\n"
           "#include <array>\n#include <iterator>\n\n"
           "namespace quellmark::art {\nnamespace {\n";
    const QImage background = read(artDir, kBackgroundFile);
    if (background.isNull()) {
        return 1;
    }
    writeScreenArray(out, QStringLiteral("kBackgroundPixels"), background);
    QStringList picturePixels;
    for (const quellmark::art::Art art : quellmark::art::kArts) {
        const char* pictureFile = quellmark::art::fileOf(art);
        const QImage image = read(artDir, pictureFile);
        if (image.isNull()) {
            return 1;
        }
        const QString name = QStringLiteral("kPicture%1Pixels").arg(static_cast<int>(art));
        if (!writeArrays(out, name, image)) {
            std::fprintf(stderr, "%s: more than %d colours\n", pictureFile, kMostColours);
            return 1;
        }
        picturePixels << pixelsOf(name, image);
    }
    QImageReader icon(artDir + QLatin1Char('/') + QString::fromLatin1(kIconFile));
    if (icon.imageCount() != kIconImages) {
        std::fprintf(stderr, "%s: %d images, not %d\n", kIconFile, icon.imageCount(), kIconImages);
        return 1;
    }
    QStringList iconPixels;
    for (int i = 0; i < kIconImages; ++i) {
        icon.jumpToImage(i);
        const QImage image = icon.read();
        if (image.isNull()) {
            std::fprintf(stderr, "%s: %s\n", kIconFile, qPrintable(icon.errorString()));
            return 1;
        }
        const QString name = QStringLiteral("kIcon%1Pixels").arg(i);
        if (!writeArrays(out, name, image)) {
            std::fprintf(stderr, "%s: more than %d colours\n", kIconFile, kMostColours);
            return 1;
        }
        iconPixels << pixelsOf(name, image);
    }
    out << "} // namespace\n\n";
    out << QStringLiteral(
               "const ScreenPixels kBackgroundPixels = {%1, %2, kBackgroundPixelsRgb};\n")
               .arg(background.width())
               .arg(background.height());
    // Built from an array of its own size, so a count that differs from the
    // list's does not compile.
    out << "const std::array<Pixels, kArts.size()> kPicturePixels = std::to_array<Pixels>({"
        << picturePixels.join(", ") << "});\n";
    out << "const std::array<Pixels, kIconImageCount> kIconPixels{{" << iconPixels.join(", ")
        << "}};\n\n} // namespace quellmark::art\n";
    return out.status() == QTextStream::Ok ? 0 : 1;
}
