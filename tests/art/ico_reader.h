// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <vector>

// One image of an icon file as its bytes give it.
struct IconImage {
    // From the directory entry.
    int entryWidth = 0;
    int entryHeight = 0;
    int entryColours = 0;
    int entryPlanes = 0;
    int entryBits = 0;
    quint32 entrySize = 0;
    quint32 entryOffset = 0;
    // From the image's own info header.
    int headerSize = 0;
    int width = 0;
    int height = 0; // colour bits and mask together: twice the image height
    int planes = 0;
    int bits = 0;
    int compression = 0;
    std::vector<QRgb> palette;
    // Per pixel, top row first: palette index and AND-mask bit.
    std::vector<int> indexes;
    std::vector<bool> masked;

    int at(int x, int y) const { return indexes[static_cast<std::size_t>(y * width + x)]; }
    bool transparent(int x, int y) const { return masked[static_cast<std::size_t>(y * width + x)]; }
};

struct IconContents {
    QString error; // empty when every image parsed
    int reserved = -1;
    int type = -1;
    std::vector<IconImage> images;
};

IconContents readIcon(const QByteArray& bytes);
