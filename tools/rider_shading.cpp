#include "rider_shading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace quellmark::art {

namespace {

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

constexpr double kCentreX = kRiderWidth / 2.0;

// Outline, in pixel units.
constexpr double kCraniumCentreY = 61;
constexpr double kCraniumHalfWidth = 51;
constexpr double kCraniumExponent = 2.4;
constexpr double kFaceTop = 61; // the face's widest row, where the cranium ends
constexpr double kFaceHalfWidth = 43;
constexpr double kChinDepth = kRiderHeight - kFaceTop + 0.2;
constexpr double kJawExponent = 2.7;
constexpr double kTempleDepth = 14; // rows over which the temples draw in
constexpr double kEarCentreY = 70;
constexpr double kEarCentreX = 8.6;
constexpr double kEarHalfWidth = 9;
constexpr double kEarHalfHeight = 15;

// The hair ends at a hairline arched over the forehead and comes down over
// the temples at the sides.
constexpr double kHairlineTop = 27;
constexpr double kHairlineSide = 57;
constexpr double kHairOverEars = 7; // how far the hair falls over the ears' tops
constexpr double kForeheadHalfWidth = 27;
constexpr double kTempleHalfWidth = 40;

const Vec3 kLight = normalized({-0.45, -0.6, 0.66});
const Vec3 kViewer{0, 0, 1};

constexpr Vec3 kSkin{236, 186, 152};
constexpr Vec3 kBlush{214, 128, 118};
constexpr Vec3 kHair{104, 66, 38};
constexpr Vec3 kHairSheen{178, 134, 92};

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double gaussian(double x, double y, double cx, double cy, double sx, double sy) {
    const double dx = (x - cx) / sx;
    const double dy = (y - cy) / sy;
    return std::exp(-(dx * dx + dy * dy) / 2);
}

double mirroredGaussian(double x, double y, double offset, double cy, double sx, double sy) {
    return gaussian(x, y, kCentreX - offset, cy, sx, sy) +
           gaussian(x, y, kCentreX + offset, cy, sx, sy);
}

// A repeatable pseudo-random value in [0, 1] for a lattice point.
double latticeNoise(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h) / 4294967295.0;
}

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

// Half the face's width on a row: as wide as the cranium where the two meet,
// drawing in over the temples to the cheeks and then rounding off to the chin.
double faceHalfWidth(double y) {
    const double temples =
        (kCraniumHalfWidth - kFaceHalfWidth) * smoothstep(kFaceTop + kTempleDepth, kFaceTop, y);
    if (y <= kFaceTop) {
        return kCraniumHalfWidth;
    }
    const double t = std::min(1.0, (y - kFaceTop) / kChinDepth);
    return temples + kFaceHalfWidth * std::pow(1 - std::pow(t, kJawExponent), 1 / kJawExponent);
}

bool insideCranium(double x, double y) {
    if (y > kCraniumCentreY) {
        return false;
    }
    const double dx = std::abs(x - kCentreX) / kCraniumHalfWidth;
    const double dy = std::abs(y - kCraniumCentreY) / kCraniumCentreY;
    return std::pow(dx, kCraniumExponent) + std::pow(dy, kCraniumExponent) <= 1;
}

bool insideFace(double x, double y) {
    return y >= kFaceTop - 4 && std::abs(x - kCentreX) <= faceHalfWidth(y);
}

// Distance from the ear's centre in units of its half sizes.
double earDistance(double x, double y) {
    const double dx = (std::abs(x - kCentreX) - (kCentreX - kEarCentreX)) / kEarHalfWidth;
    const double dy = (y - kEarCentreY) / kEarHalfHeight;
    return std::sqrt(dx * dx + dy * dy);
}

bool insideEar(double x, double y) {
    return earDistance(x, y) <= 1;
}

double hairlineRow(double x) {
    const double fromCentre = std::abs(x - kCentreX);
    const double side = smoothstep(kForeheadHalfWidth, kTempleHalfWidth, fromCentre);
    const double overEars = smoothstep(kTempleHalfWidth, kCraniumHalfWidth, fromCentre);
    const double arch = std::pow((x - kCentreX) / kForeheadHalfWidth, 2) * 4;
    return kHairlineTop + arch + (kHairlineSide - kHairlineTop) * side + kHairOverEars * overEars;
}

// Height of the skin above the picture plane, in pixels: a rounded head with
// a nose, brow, cheekbones raised by the smile, eye sockets and a chin.
double skinHeight(double x, double y) {
    const double dx = (x - kCentreX) / (kFaceHalfWidth + 4);
    const double dy = (y - 66) / 74;
    const double dome = 34 * std::sqrt(std::max(0.0, 1 - dx * dx - dy * dy));
    const double bridge = 5 * gaussian(x, y, kCentreX, 76, 3.6, 12) * smoothstep(58, 66, y);
    const double tip = 6 * gaussian(x, y, kCentreX, 87, 5.5, 5);
    const double wings = 2.6 * mirroredGaussian(x, y, 7, 90, 3.2, 3);
    const double brow = 2.5 * mirroredGaussian(x, y, 17, 52, 9, 3.5);
    const double sockets = -5.5 * mirroredGaussian(x, y, 17, 62, 7.5, 5.5);
    const double cheeks = 4.5 * mirroredGaussian(x, y, 22, 84, 9, 8);
    const double chin = 3 * gaussian(x, y, kCentreX, 122, 9, 6);
    const double lips = 1.8 * gaussian(x, y, kCentreX, 107, 14, 6);
    return dome + bridge + tip + wings + brow + sockets + cheeks + chin + lips;
}

double earHeight(double x, double y) {
    const double d = earDistance(x, y);
    const double rim = 6 * std::sqrt(std::max(0.0, 1 - d * d));
    const double bowl = -3 * std::exp(-std::pow((d - 0.35) / 0.25, 2));
    return rim + bowl;
}

double hairHeight(double x, double y) {
    const double dx = (x - kCentreX) / (kCraniumHalfWidth + 2);
    const double dy = (y - kCraniumCentreY) / (kCraniumCentreY + 4);
    return 44 * std::sqrt(std::max(0.0, 1 - dx * dx - dy * dy));
}

template <typename Height> Vec3 surfaceNormal(Height height, double x, double y) {
    constexpr double step = 0.5;
    const double gx = (height(x + step, y) - height(x - step, y)) / (2 * step);
    const double gy = (height(x, y + step) - height(x, y - step)) / (2 * step);
    return normalized({-gx, -gy, 1});
}

double specular(Vec3 normal, double power) {
    const Vec3 half = normalized(kLight + kViewer);
    return std::pow(std::max(0.0, dot(normal, half)), power);
}

// Skin darkens towards warm brown in shadow, as real skin does.
Vec3 litSkin(Vec3 albedo, Vec3 normal, double occlusion) {
    const double diffuse = std::max(0.0, dot(normal, kLight));
    const double light = (0.3 + 0.78 * diffuse) * occlusion;
    const Vec3 shaded{albedo.x * std::pow(light, 0.8), albedo.y * std::pow(light, 1.0),
                      albedo.z * std::pow(light, 1.15)};
    return shaded + Vec3{255, 240, 225} * (0.16 * specular(normal, 24));
}

Vec3 mix(Vec3 a, Vec3 b, double t) {
    return a * (1 - t) + b * t;
}

Vec3 skinColour(double x, double y) {
    const Vec3 normal = surfaceNormal(skinHeight, x, y);
    const double blush = 0.4 * mirroredGaussian(x, y, 24, 88, 8, 7);
    const double lipTint = 0.35 * gaussian(x, y, kCentreX, 107, 15, 6);
    const double pores = 0.96 + 0.08 * valueNoise(x * 0.7, y * 0.7);
    // Hair casts a soft shadow on the forehead just under the hairline.
    const double hairShadow = 1 - 0.35 * smoothstep(hairlineRow(x) + 6, hairlineRow(x), y);
    // The jaw's underside and the neck side of the cheeks fall into shade.
    const double jawShadow =
        1 - 0.25 * smoothstep(0.75, 1.0, std::abs(x - kCentreX) / std::max(1.0, faceHalfWidth(y)));
    const Vec3 albedo = mix(kSkin, kBlush, std::min(0.6, blush + lipTint)) * pores;
    return litSkin(albedo, normal, hairShadow * jawShadow);
}

Vec3 earColour(double x, double y) {
    const auto height = [](double hx, double hy) { return earHeight(hx, hy); };
    const Vec3 normal = surfaceNormal(height, x, y);
    const double d = earDistance(x, y);
    // The ears sit a little behind the face and catch less light.
    const double depth = 0.8 - 0.15 * smoothstep(0.5, 0.1, d);
    return litSkin(mix(kSkin, kBlush, 0.3), normal, depth);
}

Vec3 hairColour(double x, double y) {
    const auto height = [](double hx, double hy) { return hairHeight(hx, hy); };
    const Vec3 normal = surfaceNormal(height, x, y);
    // Strands fall from a crown above the picture, so they fan out downward.
    const double angle = std::atan2(x - kCentreX, y + 30);
    const double strands =
        valueNoise(angle * 55, y * 0.08) * 0.6 + valueNoise(angle * 140, y * 0.15) * 0.4;
    const double diffuse = std::max(0.0, dot(normal, kLight));
    const double light = (0.32 + 0.8 * diffuse) * (0.72 + 0.5 * strands);
    const double sheen = specular(normal, 10) * (0.4 + 0.6 * strands);
    return kHair * light + kHairSheen * (0.55 * sheen);
}

QRgb toRgb(Vec3 c) {
    // Nothing on the head is pure white, so no opaque pixel can be mistaken
    // for the transparent colour.
    static constexpr double brightest = 250;
    const auto channel = [](double v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0, brightest)));
    };
    return qRgb(channel(c.x), channel(c.y), channel(c.z));
}

} // namespace

bool insideRiderOutline(int x, int y) {
    const double px = x + 0.5;
    const double py = y + 0.5;
    return insideCranium(px, py) || insideFace(px, py) || insideEar(px, py);
}

QImage shadeRiderHead() {
    QImage image(kRiderWidth, kRiderHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < kRiderHeight; ++y) {
        for (int x = 0; x < kRiderWidth; ++x) {
            if (!insideRiderOutline(x, y)) {
                continue;
            }
            const double px = x + 0.5;
            const double py = y + 0.5;
            // The ears show only where they stand out beside the face, and
            // the hair falls over their tops; hair meets skin in a soft
            // two-pixel blend.
            const bool ear = insideEar(px, py) && !insideFace(px, py) && !insideCranium(px, py);
            const Vec3 skin = ear ? earColour(px, py) : skinColour(px, py);
            const double hair = smoothstep(hairlineRow(px) + 1.2, hairlineRow(px) - 1.2, py);
            const Vec3 colour = mix(skin, hairColour(px, py), hair);
            image.setPixel(x, y, toRgb(colour));
        }
    }
    return image;
}

} // namespace quellmark::art
