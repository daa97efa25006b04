// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "desktop_variants.h"

#include <QDir>

#include <cstdio>

namespace quellmark::bench {

namespace {

// The bench's environment under a variant: no desktop is named in the
// bench's own, and Qt scales only where the variant says so.
QProcessEnvironment variantEnvironment(QProcessEnvironment environment, const Variant& variant) {
    if (variant.desktop != nullptr) {
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"),
                           QString::fromLatin1(variant.desktop));
    }
    // A ratio of 1 is exact in a double, so this skips just the GTK theme row; the others pass on
    // "1.5", "2" and "3".
    if (variant.ratio != 1) {
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(variant.ratio));
    }
    return environment;
}

} // namespace

std::optional<std::vector<std::unique_ptr<VariantBench>>>
variantBenches(const QString& display, const QProcessEnvironment& environment, pid_t serverPid,
               const QString& workDir) {
    std::vector<std::unique_ptr<VariantBench>> variants;
    for (std::size_t i = 0; i < kVariants.size(); ++i) {
        const QString dir = QDir(workDir).filePath(QStringLiteral("variant-%1").arg(i));
        // mkpath also succeeds where the folder already exists, so a work folder can be used
        // again.
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "bench: cannot create %s\n", qPrintable(dir));
            return std::nullopt;
        }
        // Each bench lives on the heap because its measure is built on its own screen, whose
        // address must hold while the vector grows. It keeps a reference to the kVariants entry,
        // not to a copy.
        variants.push_back(std::make_unique<VariantBench>(
            kVariants[i], display, variantEnvironment(environment, kVariants[i]), serverPid, dir));
        // Nothing is checked yet: peakRssAfterDrops fails later if the program has not mapped the
        // library.
        if (kVariants[i].library != nullptr) {
            variants.back()->measure.requireLibrary(QString::fromLatin1(kVariants[i].library));
        }
    }
    return variants;
}

std::string underVariant(const char* figure, const Variant& variant) {
    return std::string(figure) + ", " + variant.name;
}

// The format must take a string, then a double, in that order; text past 127 characters is cut
// off.
std::string goalText(const char* format, const Variant& variant, double goal) {
    std::array<char, 128> text{};
    std::snprintf(text.data(), text.size(), format, variant.name, goal);
    return text.data();
}

} // namespace quellmark::bench
