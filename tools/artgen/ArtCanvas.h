#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ZoneControl::Tools::Artgen {

// A colour with straight (not premultiplied) alpha, components 0..1.
struct ArtColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // 0xRRGGBB, opaque.
    static ArtColor Hex(std::uint32_t rgb, float alpha = 1.0f);
    ArtColor WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards `other` by `t` (0 keeps this colour).
    ArtColor Mix(ArtColor other, float t) const;
    float Luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

// Whether a point (pixels, origin at the upper-left corner, y down) is inside a shape.
using Shape = std::function<bool(float x, float y)>;

// An RGBA picture that shapes are painted on with smooth edges: every pixel is sampled at
// 4 x 4 points and covered by the fraction of them inside the shape.
class ArtCanvas {
public:
    ArtCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints the colour over what is there, where the shape is.
    void Fill(const Shape& shape, ArtColor color);
    ArtColor At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    // Bytes in R, G, B, A order, row after row from the top.
    std::vector<std::uint8_t> Rgba() const;

private:
    int width_;
    int height_;
    std::vector<ArtColor> pixels_;
};

}  // namespace ZoneControl::Tools::Artgen
