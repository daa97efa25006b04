// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "printable_text.h"

#include <QChar>
#include <QList>

namespace quellmark {

namespace {

// The characters below 0x20 that C names by a letter.
QString namedEscape(char32_t c) {
    switch (c) {
    case U'\a':
        return QStringLiteral("\\a");
    case U'\b':
        return QStringLiteral("\\b");
    case U'\t':
        return QStringLiteral("\\t");
    case U'\n':
        return QStringLiteral("\\n");
    case U'\v':
        return QStringLiteral("\\v");
    case U'\f':
        return QStringLiteral("\\f");
    case U'\r':
        return QStringLiteral("\\r");
    default:
        // The empty string sends escape() on to the numeric forms.
        return {};
    }
}

constexpr char32_t kLastAscii = 0x7f;
constexpr char32_t kLastBmp = 0xffff;
constexpr int kOctalDigits = 3;
constexpr int kBmpDigits = 4;
constexpr int kAstralDigits = 8;
constexpr int kOctal = 8;
constexpr int kHex = 16;

QString escape(char32_t c) {
    if (const QString named = namedEscape(c); !named.isEmpty()) {
        return named;
    }
    // As coreutils writes an ESC: \033; beyond ASCII, the code point.
    if (c <= kLastAscii) {
        // Padding to three octal digits keeps a digit that follows in the text out of the escape:
        // ESC is 27, so it becomes \033. The largest value here, 0x7f, is 177 and still fits.
        return QStringLiteral("\\%1").arg(static_cast<uint>(c), kOctalDigits, kOctal, QChar(u'0'));
    }
    if (c <= kLastBmp) {
        return QStringLiteral("\\u%1").arg(static_cast<uint>(c), kBmpDigits, kHex, QChar(u'0'));
    }
    return QStringLiteral("\\U%1").arg(static_cast<uint>(c), kAstralDigits, kHex, QChar(u'0'));
}

} // namespace

QString printable(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    // Going by code points keeps a surrogate pair together, so a character beyond 0xffff is tested
    // as one.
    for (const uint code : text.toUcs4()) {
        const auto c = static_cast<char32_t>(code);
        // A backslash prints, so it must be caught before isPrint(); doubled, a typed \n stays
        // distinct from an escaped newline.
        if (c == U'\\') {
            shown += QStringLiteral("\\\\");
        } else if (QChar::isPrint(c)) {
            shown += QString::fromUcs4(&c, 1);
        } else {
            shown += escape(c);
        }
    }
    return shown;
}

} // namespace quellmark
