// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "rider_shading.h"

#include "rider_outline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace quellmark::art {

namespace {

using namespace rider;

struct Vec3 {
    double x;
    double y;
    double z;
};

Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator*(Vec3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 normalized(Vec3 v) {
    return v * (1.0 / std::sqrt(dot(v, v)));
}
Vec3 mix(Vec3 a, Vec3 b, double t) {
    return a * (1 - t) + b * t;
}

// A soft rounded patch: its centre's distance from the middle column (the
// patch is mirrored to both sides unless that is 0), its row, its spread
// across and down, and its strength.
struct Patch {
    double offset;
    double row;
    double spreadX;
    double spreadY;
    double strength;
};

// The face's relief in pixels of height above the skull's curve; hollows
// have a negative strength.
constexpr std::array<Patch, 7> kFaceRelief{{
    {0, 87, 5.5, 5, 6},       // tip of the nose
    {7, 90, 3.2, 3, 2.6},     // wings of the nose
    {17, 52, 9, 3.5, 2.5},    // brow
    {17, 62, 7.5, 5.5, -5.5}, // eye sockets
    {22, 84, 9, 8, 4.5},      // cheeks, raised by the smile
    {0, 122, 9, 6, 3},        // chin
    {0, 107, 14, 6, 1.8},     // lips
}};
// The bridge of the nose rises from the eyes down to the tip.
constexpr Patch kNoseBridge{0, 76, 3.6, 12, 5};
constexpr double kBridgeStart = 58;
constexpr double kBridgeFull = 66;
// The skull's curve under the face.
constexpr double kFaceDomeRow = 66;
constexpr double kFaceDomeHalfHeight = 74;
constexpr double kFaceDomeMargin = 4; // wider than the face, so its sides stay lit
constexpr double kFaceDomeHeight = 34;
constexpr double kHairDomeHeight = 44;
constexpr double kHairDomeMargin = 2;
constexpr double kEarRimHeight = 6;
constexpr double kEarBowlDepth = 3;
constexpr double kEarBowlRadius = 0.35;
constexpr double kEarBowlWidth = 0.25;

// Colour patches: how strongly they tint the skin towards the blush colour.
constexpr Patch kBlushPatch{24, 88, 8, 7, 0.4};
constexpr Patch kLipTint{0, 107, 15, 6, 0.35};
constexpr double kMostBlush = 0.6;
constexpr double kEarBlush = 0.3;

const Vec3 kLight = normalized({-0.45, -0.6, 0.66});
const Vec3 kViewer{0, 0, 1};
constexpr double kSkinAmbient = 0.3;
constexpr double kSkinDiffuse = 0.78;
constexpr Vec3 kSkinShadowCurve{0.8, 1.0, 1.15}; // red lingers longest in shadow
constexpr Vec3 kSkinGloss{255, 240, 225};
constexpr double kSkinGlossStrength = 0.16;
constexpr double kSkinGlossPower = 24;
constexpr double kPoreScale = 0.7;
constexpr double kPoreDepth = 0.08;
constexpr double kHairShadowDepth = 0.35;
constexpr double kHairShadowRows = 6;
constexpr double kJawShadowDepth = 0.25;
constexpr double kJawShadowStart = 0.75; // fraction of the face's half width
constexpr double kEarLight = 0.8;
constexpr double kEarInnerShade = 0.15;

constexpr double kHairAmbient = 0.32;
constexpr double kHairDiffuse = 0.8;
constexpr double kStrandBase = 0.72;
constexpr double kStrandContrast = 0.5;
constexpr double kCoarseStrands = 55; // strands per radian round the parting
constexpr double kFineStrands = 140;
constexpr double kStrandOrigin = 30; // rows above the picture where the strands meet
constexpr double kSheenPower = 10;
constexpr double kSheenStrength = 0.55;
constexpr double kHairEdgeBlend = 1.2; // half the rows over which hair meets skin

constexpr Vec3 kSkin{236, 186, 152};
constexpr Vec3 kBlush{214, 128, 118};
constexpr Vec3 kHair{104, 66, 38};
constexpr Vec3 kHairSheen{178, 134, 92};
// Nothing on the head is pure white, so no opaque pixel can be mistaken for
// the transparent colour.
constexpr double kBrightest = 250;

double patch(const Patch& p, double x, double y) {
    const auto bump = [&p, x, y](double centreX) {
        const double dx = (x - centreX) / p.spreadX;
        const double dy = (y - p.row) / p.spreadY;
        return std::exp(-(dx * dx + dy * dy) / 2);
    };
    const double both =
        p.offset == 0 ? bump(kCentreX) : bump(kCentreX - p.offset) + bump(kCentreX + p.offset);
    return p.strength * both;
}

// A repeatable pseudo-random value in [0, 1] for a lattice point.
double latticeNoise(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h) / 4294967295.0;
}

// Smooth noise: lattice values blended across each cell.
double valueNoise(double x, double y) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = smoothstep(0, 1, x - fx);
    const double ty = smoothstep(0, 1, y - fy);
    const double top = latticeNoise(ix, iy) * (1 - tx) + latticeNoise(ix + 1, iy) * tx;
    const double bottom = latticeNoise(ix, iy + 1) * (1 - tx) + latticeNoise(ix + 1, iy + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

double dome(double dx, double dy, double height) {
    return height * std::sqrt(std::max(0.0, 1 - dx * dx - dy * dy));
}

double skinHeight(double x, double y) {
    double height = dome((x - kCentreX) / (kFaceHalfWidth + kFaceDomeMargin),
                         (y - kFaceDomeRow) / kFaceDomeHalfHeight, kFaceDomeHeight);
    for (const Patch& relief : kFaceRelief) {
        height += patch(relief, x, y);
    }
    return height + patch(kNoseBridge, x, y) * smoothstep(kBridgeStart, kBridgeFull, y);
}

double earHeight(double x, double y) {
    const double d = earDistance(x, y);
    const double rim = kEarRimHeight * std::sqrt(std::max(0.0, 1 - d * d));
    const double bowl =
        kEarBowlDepth * std::exp(-std::pow((d - kEarBowlRadius) / kEarBowlWidth, 2));
    return rim - bowl;
}

double hairHeight(double x, double y) {
    return dome((x - kCentreX) / (kCraniumHalfWidth + kHairDomeMargin),
                (y - kCraniumBottom) / (kCraniumBottom + kHairDomeMargin * 2), kHairDomeHeight);
}

template <typename Height> Vec3 surfaceNormal(Height height, double x, double y) {
    constexpr double step = 0.5;
    const double gx = (height(x + step, y) - height(x - step, y)) / (2 * step);
    const double gy = (height(x, y + step) - height(x, y - step)) / (2 * step);
    return normalized({-gx, -gy, 1});
}

double diffuse(Vec3 normal) {
    return std::max(0.0, dot(normal, kLight));
}

double gloss(Vec3 normal, double power) {
    const Vec3 half = normalized(kLight + kViewer);
    return std::pow(std::max(0.0, dot(normal, half)), power);
}

// Skin darkens towards warm brown in shadow, as real skin does.
Vec3 litSkin(Vec3 albedo, Vec3 normal, double occlusion) {
    const double light = (kSkinAmbient + kSkinDiffuse * diffuse(normal)) * occlusion;
    const Vec3 shaded{albedo.x * std::pow(light, kSkinShadowCurve.x),
                      albedo.y * std::pow(light, kSkinShadowCurve.y),
                      albedo.z * std::pow(light, kSkinShadowCurve.z)};
    return shaded + kSkinGloss * (kSkinGlossStrength * gloss(normal, kSkinGlossPower));
}

Vec3 skinColour(double x, double y) {
    const Vec3 normal = surfaceNormal(skinHeight, x, y);
    const double blush = std::min(kMostBlush, patch(kBlushPatch, x, y) + patch(kLipTint, x, y));
    const double pores =
        1 - kPoreDepth / 2 + kPoreDepth * valueNoise(x * kPoreScale, y * kPoreScale);
    // Hair casts a soft shadow on the forehead just under the hairline.
    const double hairShadow =
        1 - kHairShadowDepth * smoothstep(hairlineRow(x) + kHairShadowRows, hairlineRow(x), y);
    // The sides of the face turn away from the camera and fall into shade.
    const double jawShadow =
        1 - kJawShadowDepth * smoothstep(kJawShadowStart, 1.0,
                                         std::abs(x - kCentreX) / std::max(1.0, faceHalfWidth(y)));
    return litSkin(mix(kSkin, kBlush, blush) * pores, normal, hairShadow * jawShadow);
}

Vec3 earColour(double x, double y) {
    const auto height = [](double hx, double hy) { return earHeight(hx, hy); };
    // The ears sit a little behind the face and catch less light, least of
    // all in their hollow.
    const double depth = kEarLight - kEarInnerShade * smoothstep(0.5, 0.1, earDistance(x, y));
    return litSkin(mix(kSkin, kBlush, kEarBlush), surfaceNormal(height, x, y), depth);
}

Vec3 hairColour(double x, double y) {
    const auto height = [](double hx, double hy) { return hairHeight(hx, hy); };
    const Vec3 normal = surfaceNormal(height, x, y);
    // Strands fan out from the parting, sweeping sideways across the top.
    const double angle = std::atan2(x - kPartingX, y + kStrandOrigin);
    const double strands = valueNoise(angle * kCoarseStrands, y * 0.08) * 0.6 +
                           valueNoise(angle * kFineStrands, y * 0.15) * 0.4;
    const double light =
        (kHairAmbient + kHairDiffuse * diffuse(normal)) * (kStrandBase + kStrandContrast * strands);
    const double sheen = gloss(normal, kSheenPower) * (0.4 + 0.6 * strands);
    return kHair * light + kHairSheen * (kSheenStrength * sheen);
}

QRgb toRgb(Vec3 c) {
    const auto channel = [](double v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0, kBrightest)));
    };
    return qRgb(channel(c.x), channel(c.y), channel(c.z));
}

} // namespace

QImage shadeRiderHead() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!insideOutline(x, y)) {
                continue;
            }
            const double px = x + 0.5;
            const double py = y + 0.5;
            // The ears show only where they stand out beside the face, and
            // the hair falls over their tops.
            const bool ear = insideEar(px, py) && !insideFace(px, py) && !insideCranium(px, py);
            const Vec3 skin = ear ? earColour(px, py) : skinColour(px, py);
            const double hair =
                smoothstep(hairlineRow(px) + kHairEdgeBlend, hairlineRow(px) - kHairEdgeBlend, py);
            image.setPixel(x, y, toRgb(mix(skin, hairColour(px, py), hair)));
        }
    }
    return image;
}

} // namespace quellmark::art
