// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <vector>

// Everything a GIF file says, read block by block with its own LZW decoder,
// so the checks see the bytes as they are rather than what a decoder makes
// of them.
struct GifContents {
    QString error; // empty when the file parsed to its trailer
    QByteArray signature;
    int screenWidth = 0;
    int screenHeight = 0;
    int screenFlags = 0;
    int backgroundIndex = 0;
    int aspectRatio = 0;
    std::vector<QRgb> globalTable;

    int controlExtensions = 0;
    int otherExtensions = 0;
    bool controlBeforeImage = false;
    int controlFlags = 0;
    int delay = 0;
    int transparentIndex = -1;

    int images = 0;
    int imageLeft = 0;
    int imageTop = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    int imageFlags = 0;
    int minimumCodeSize = 0;
    bool bytesAfterTrailer = false;

    // Pixels of the first image in display order: rows top to bottom.
    std::vector<std::uint8_t> indexes;

    std::uint8_t at(int x, int y) const {
        return indexes[static_cast<std::size_t>(y * imageWidth + x)];
    }
    bool opaque(int x, int y) const { return at(x, y) != transparentIndex; }
    QRgb colour(int x, int y) const { return globalTable[at(x, y)]; }
};

GifContents readGif(const QByteArray& bytes);
