#pragma once
// A small anti-aliased rasteriser for the pictures we draw in code. Shapes are signed
// distance functions in design units (a picture is designed on a fixed grid and scaled
// to the pixels it gets); the canvas holds 32-bit premultiplied BGRA pixels, top row
// first, the layout AlphaBlend takes.
#include <cstdint>
#include <vector>

struct Vec2 {
    float x;
    float y;
};

// A straight (not premultiplied) colour with its opacity, 0 to 1.
struct Rgba {
    float r;
    float g;
    float b;
    float a = 1.0f;
};

// A colour from 0xRRGGBB and an opacity.
Rgba Hex(uint32_t rgb, float alpha = 1.0f);
Rgba Mix(const Rgba& from, const Rgba& to, float t);

// Signed distances (negative inside), all in design units.
float DistCircle(Vec2 p, Vec2 centre, float radius);
float DistSegment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
float DistRoundRect(Vec2 p, Vec2 topLeft, Vec2 bottomRight, float radius);
// A ring stroke of the circle (centre, radius), from angle `from` to `to` in degrees
// counter-clockwise from the positive x axis (y pointing up), with round caps.
float DistArc(Vec2 p, Vec2 centre, float radius, float halfWidth, float from, float to);
// The point at `degrees` on the circle (centre, radius), y pointing down on screen.
Vec2 OnCircle(Vec2 centre, float radius, float degrees);

class Canvas {
public:
    // width x height pixels showing a design grid of designWidth x designHeight units.
    Canvas(int width, int height, float designWidth, float designHeight);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    float Scale() const { return scale_; }
    // Where a point of the design grid lands, in pixels.
    Vec2 ToPixel(Vec2 design) const { return {(design.x + offsetX_) * scale_, (design.y + offsetY_) * scale_}; }

    // Composites paint(p) over every pixel inside the shape dist(p) <= 0, with an edge
    // `soft` pixels wide (1 gives a crisp anti-aliased edge, more gives a soft shadow).
    template <typename Dist, typename Paint>
    void Fill(Dist dist, Paint paint, float soft = 1.0f) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Vec2 p = {(x + 0.5f) / scale_ - offsetX_, (y + 0.5f) / scale_ - offsetY_};
                float coverage = 0.5f - dist(p) * scale_ / soft;
                if (coverage <= 0.0f) continue;
                Blend(x, y, paint(p), coverage > 1.0f ? 1.0f : coverage);
            }
        }
    }
    template <typename Dist>
    void Fill(Dist dist, const Rgba& color, float soft = 1.0f) {
        Fill(
            dist, [&color](Vec2) { return color; }, soft);
    }

    // Composites a straight colour over one pixel with the given coverage (0 to 1).
    void Blend(int x, int y, const Rgba& color, float coverage);

private:
    int width_;
    int height_;
    float scale_;
    float offsetX_;  // centres the design grid when the aspect ratios differ
    float offsetY_;
    std::vector<uint32_t> pixels_;
};
