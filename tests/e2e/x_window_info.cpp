// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "x_window_info.h"

#include <QRegularExpression>

namespace quellmark::testing {

namespace {

// Takes the first match anywhere in the text, so "Width:  640" gives 640 for the label "Width".
// Matching is case-sensitive, which keeps "Width" from matching a "Border width:" line. The
// optional minus lets through the negative coordinates of a window that reaches past the left or
// top screen edge.
std::optional<int> labelledNumber(const QString& text, const QString& label) {
    const QRegularExpression pattern(QRegularExpression::escape(label) +
                                     QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toInt();
}

// Reads "320 by 240" after the label as QSize(320, 240); a label without two unsigned numbers in
// that form gives nothing.
std::optional<QSize> labelledSize(const QString& text, const QString& label) {
    const QRegularExpression pattern(QRegularExpression::escape(label) +
                                     QStringLiteral(":\\s*(\\d+) by (\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

} // namespace

QStringList parseWindowIds(const QByteArray& xdotoolOutput) {
    // Skipping empty parts drops the piece after the last newline, so empty output gives an empty
    // list, not a list with one empty id.
    return QString::fromLatin1(xdotoolOutput).split(u'\n', Qt::SkipEmptyParts);
}

std::optional<QRect> parseWindowGeometry(const QByteArray& xwininfoOutput) {
    const QString text = QString::fromLocal8Bit(xwininfoOutput);
    const auto x = labelledNumber(text, QStringLiteral("Absolute upper-left X"));
    const auto y = labelledNumber(text, QStringLiteral("Absolute upper-left Y"));
    const auto width = labelledNumber(text, QStringLiteral("Width"));
    const auto height = labelledNumber(text, QStringLiteral("Height"));
    // This tests whether each number was found, not its value: a window at 0, 0 still has a
    // geometry.
    if (!x || !y || !width || !height) {
        return std::nullopt;
    }
    return QRect(*x, *y, *width, *height);
}

std::optional<SizeHints> parseSizeHints(const QByteArray& xpropOutput) {
    const QString text = QString::fromLocal8Bit(xpropOutput);
    const auto minimum = labelledSize(text, QStringLiteral("program specified minimum size"));
    const auto maximum = labelledSize(text, QStringLiteral("program specified maximum size"));
    if (!minimum || !maximum) {
        return std::nullopt;
    }
    return SizeHints{*minimum, *maximum};
}

std::optional<FrameExtents> parseFrameExtents(const QByteArray& xpropOutput) {
    static const QRegularExpression pattern(
        QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(xpropOutput));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // The struct is filled by position, so its field order must stay that of the printed values:
    // "= 1, 2, 24, 5" gives left 1, right 2, top 24, bottom 5.
    return FrameExtents{match.captured(1).toInt(), match.captured(2).toInt(),
                        match.captured(3).toInt(), match.captured(4).toInt()};
}

// Only the first three values after the equals sign are read, and any later ones are ignored: "=
// 0x2, 0x0, 0x1, 0x0, 0x0" gives flags 2, functions 0, decorations 1.
std::optional<MotifHints> parseMotifHints(const QByteArray& xpropOutput) {
    static const QRegularExpression pattern(
        QStringLiteral("=\\s*0x([0-9a-f]+),\\s*0x([0-9a-f]+),\\s*0x([0-9a-f]+)"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(xpropOutput));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    constexpr int kHex = 16;
    return MotifHints{match.captured(1).toUInt(nullptr, kHex),
                      match.captured(2).toUInt(nullptr, kHex),
                      match.captured(3).toUInt(nullptr, kHex)};
}

} // namespace quellmark::testing
