/*
 * Paints yes-or-no shapes into float pixels with straight alpha and reads them out as bytes. Fill
 * asks the shape about sixteen points per pixel, takes the share of hits as coverage and blends
 * the colour over what earlier fills left, so the order of Fill calls is the stacking order.
 * Colours become 8-bit only in Rgba, which leaves the canvas unchanged.
 */
#include "tools/artgen/ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace ZoneControl::Tools::Artgen {

ArtColor ArtColor::Hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

ArtColor ArtColor::Mix(ArtColor other, float t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
            a + (other.a - a) * t};
}

ArtCanvas::ArtCanvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), ArtColor{0, 0, 0, 0}) {}

void ArtCanvas::Fill(const Shape& shape, ArtColor color) {
    constexpr int kSamples = 4;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 sub-grid: pixel 10 is asked at 10.125,
                    // 10.375, 10.625 and 10.875, never on the border it shares with a neighbour.
                    const float px =
                        static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    const float py =
                        static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
                    inside += shape(px, py) ? 1 : 0;
                }
            }
            if (inside == 0) {
                continue;
            }
            const float alpha = color.a * static_cast<float>(inside) / (kSamples * kSamples);
            ArtColor& under = pixels_[static_cast<std::size_t>(y * width_ + x)];
            const float outAlpha = alpha + under.a * (1.0f - alpha);
            // Only when both the paint and the pixel are fully transparent is this zero; without
            // the skip the division below would give NaN.
            if (outAlpha <= 0.0f) {
                continue;
            }
            // Straight alpha needs weighting before the sum and dividing after it. Half coverage
            // of opaque red on an empty pixel gives (1 * 0.5 + 0) / 0.5 = 1, so the edge stays
            // pure red at alpha 0.5 instead of darkening.
            const float keep = under.a * (1.0f - alpha);
            under = {(color.r * alpha + under.r * keep) / outAlpha,
                     (color.g * alpha + under.g * keep) / outAlpha,
                     (color.b * alpha + under.b * keep) / outAlpha, outAlpha};
        }
    }
}

std::vector<std::uint8_t> ArtCanvas::Rgba() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    const auto byte = [](float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    for (const ArtColor& pixel : pixels_) {
        // Fully transparent pixels are stored as transparent black, so files do not differ
        // by colours nobody sees.
        if (byte(pixel.a) == 0) {
            bytes.insert(bytes.end(), {0, 0, 0, 0});
            continue;
        }
        bytes.insert(bytes.end(), {byte(pixel.r), byte(pixel.g), byte(pixel.b), byte(pixel.a)});
    }
    return bytes;
}

}  // namespace ZoneControl::Tools::Artgen
