// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "colour_quantizer.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <set>
#include <stdexcept>
#include <tuple>

namespace quellmark::art {

namespace {

using Colour = std::array<int, 3>;

// A set of pixels that ends up sharing one palette entry. quantizeColours starts with one group of
// all opaque pixels and splits until it has count of them; measure must run whenever members
// changes, since the choice of group and the split both rely on its results.
struct Group {
    std::vector<int> members; // indexes into the list of opaque pixels
    int widestChannel = 0;
    int range = 0;
};

void measure(Group& group, const std::vector<Colour>& colours) {
    // Starting below zero lets a group of one single colour, with range 0, still record a channel.
    // On a tie the earlier channel wins.
    group.range = -1;
    for (int channel = 0; channel < 3; ++channel) {
        int low = 255;
        int high = 0;
        for (const int member : group.members) {
            const int value =
                colours[static_cast<std::size_t>(member)][static_cast<std::size_t>(channel)];
            low = std::min(low, value);
            high = std::max(high, value);
        }
        if (high - low > group.range) {
            group.range = high - low;
            group.widestChannel = channel;
        }
    }
}

// Splits at the median of the widest channel, moved to the nearest place
// where the channel's value changes so equal colours stay together.
std::pair<Group, Group> split(const Group& group, const std::vector<Colour>& colours) {
    std::vector<int> members = group.members;
    const auto channel = static_cast<std::size_t>(group.widestChannel);
    // The whole colour breaks ties within the channel, so equal colours end up side by side.
    std::stable_sort(members.begin(), members.end(), [&colours, channel](int a, int b) {
        const Colour& ca = colours[static_cast<std::size_t>(a)];
        const Colour& cb = colours[static_cast<std::size_t>(b)];
        return std::tie(ca[channel], ca[0], ca[1], ca[2]) <
               std::tie(cb[channel], cb[0], cb[1], cb[2]);
    });
    const auto valueAt = [&](std::size_t i) {
        return colours[static_cast<std::size_t>(members[i])][channel];
    };
    const std::size_t median = members.size() / 2;
    std::size_t cut = median;
    // Steps back to the start of the run of equal values: for 3 5 5 5 9 9 the cut moves from 3 to
    // 1. If the run reaches the front, as in 5 5 5 9, the cut goes forward from the median
    // instead, here to 3. Both halves get members as long as the channel holds two different
    // values.
    while (cut > 0 && valueAt(cut) == valueAt(cut - 1)) {
        --cut;
    }
    if (cut == 0) {
        cut = median;
        while (cut < members.size() && valueAt(cut) == valueAt(cut - 1)) {
            ++cut;
        }
    }
    Group low;
    Group high;
    low.members.assign(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(cut));
    high.members.assign(members.begin() + static_cast<std::ptrdiff_t>(cut), members.end());
    measure(low, colours);
    measure(high, colours);
    return {low, high};
}

QRgb meanColour(const Group& group, const std::vector<Colour>& colours) {
    std::array<long, 3> sums{0, 0, 0};
    for (const int member : group.members) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            sums[channel] += colours[static_cast<std::size_t>(member)][channel];
        }
    }
    const auto size = static_cast<long>(group.members.size());
    const auto mean = [&](std::size_t channel) {
        // Adding half the size rounds to the nearest value: a sum of 11 over 4 pixels gives 3, not
        // 2. The group must not be empty, or this divides by zero.
        return static_cast<int>((sums[channel] + size / 2) / size);
    };
    return qRgb(mean(0), mean(1), mean(2));
}

int luminance(QRgb colour) {
    // The weights add up to 1000, which keeps the sum in integers; it serves just for ordering.
    return 299 * qRed(colour) + 587 * qGreen(colour) + 114 * qBlue(colour);
}

} // namespace

IndexedPicture quantizeColours(const QImage& drawing, int count) {
    const QImage argb = drawing.convertToFormat(QImage::Format_ARGB32);
    std::vector<Colour> colours;
    std::vector<int> pixelOf;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) != 0) {
                colours.push_back({qRed(pixel), qGreen(pixel), qBlue(pixel)});
                // Runs parallel to colours: entry i is the place in the picture of the pixel whose
                // colour is entry i there.
                pixelOf.push_back(y * argb.width() + x);
            }
        }
    }
    // Guarantees that the splitting loop finds a group to divide. Equal colours stay together, so
    // while there are fewer groups than distinct colours, at least one group has a range above
    // zero.
    if (std::set<Colour>(colours.begin(), colours.end()).size() < static_cast<std::size_t>(count)) {
        throw std::runtime_error("too few distinct colours to quantize");
    }

    std::vector<Group> groups(1);
    groups[0].members.resize(colours.size());
    std::iota(groups[0].members.begin(), groups[0].members.end(), 0);
    measure(groups[0], colours);
    while (static_cast<int>(groups.size()) < count) {
        // Split the group with the widest spread, weighted by its size, so
        // large smooth areas get as many shades as small busy ones.
        const auto widest =
            std::max_element(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
                const auto weight = [](const Group& g) {
                    // A range of 10 over 500 pixels weighs 5000 and is split before a range of 100
                    // over 20 pixels, which weighs 2000.
                    return static_cast<long>(g.range) * static_cast<long>(g.members.size());
                };
                return weight(a) < weight(b);
            });
        auto [low, high] = split(*widest, colours);
        *widest = std::move(low);
        // Appending can move the vector's storage and invalidate widest, so the low half has to be
        // stored first.
        groups.push_back(std::move(high));
    }

    std::vector<QRgb> means;
    for (const Group& group : groups) {
        means.push_back(meanColour(group, colours));
    }
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), 0);
    // Orders the palette from dark to light, with the raw colour value deciding between equal
    // luminances.
    std::stable_sort(order.begin(), order.end(), [&means](std::size_t a, std::size_t b) {
        return std::make_tuple(luminance(means[a]), means[a]) <
               std::make_tuple(luminance(means[b]), means[b]);
    });
    // Different groups can still average to the same colour, which would leave fewer distinct
    // palette entries than asked for.
    if (std::set<QRgb>(means.begin(), means.end()).size() != means.size()) {
        throw std::runtime_error("two colour groups share a mean colour");
    }

    IndexedPicture picture;
    picture.width = argb.width();
    picture.height = argb.height();
    // Pixels that were skipped as fully transparent belong to no group and keep this value.
    picture.indexes.assign(static_cast<std::size_t>(picture.width * picture.height),
                           kTransparentIndex);
    // The rank becomes the palette index: colours grows in the same order, so colours[rank] is the
    // mean of the group whose pixels receive rank.
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const Group& group = groups[order[rank]];
        picture.colours.push_back(means[order[rank]]);
        for (const int member : group.members) {
            picture.indexes[static_cast<std::size_t>(pixelOf[static_cast<std::size_t>(member)])] =
                static_cast<std::uint8_t>(rank);
        }
    }
    return picture;
}

} // namespace quellmark::art
