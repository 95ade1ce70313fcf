#include "PictureCanvas.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265f;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

uint32_t Channel(float value) {
    const float clamped = std::min(1.0f, std::max(0.0f, value));
    return static_cast<uint32_t>(clamped * 255.0f + 0.5f);
}
}  // namespace

Rgba Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Rgba Mix(const Rgba& from, const Rgba& to, float t) {
    t = std::min(1.0f, std::max(0.0f, t));
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

float DistCircle(Vec2 p, Vec2 centre, float radius) { return Length({p.x - centre.x, p.y - centre.y}) - radius; }

float DistSegment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 pa = {p.x - a.x, p.y - a.y};
    Vec2 ba = {b.x - a.x, b.y - a.y};
    float lengthSquared = ba.x * ba.x + ba.y * ba.y;
    float h = lengthSquared > 0.0f ? std::min(1.0f, std::max(0.0f, (pa.x * ba.x + pa.y * ba.y) / lengthSquared)) : 0.0f;
    return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - halfWidth;
}

float DistRoundRect(Vec2 p, Vec2 topLeft, Vec2 bottomRight, float radius) {
    Vec2 centre = {(topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2};
    Vec2 half = {(bottomRight.x - topLeft.x) / 2 - radius, (bottomRight.y - topLeft.y) / 2 - radius};
    Vec2 q = {std::fabs(p.x - centre.x) - half.x, std::fabs(p.y - centre.y) - half.y};
    Vec2 outside = {std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
    float radians = degrees * kPi / 180.0f;
    return {centre.x + radius * std::cos(radians), centre.y - radius * std::sin(radians)};
}

float DistArc(Vec2 p, Vec2 centre, float radius, float halfWidth, float from, float to) {
    float angle = std::atan2(centre.y - p.y, p.x - centre.x) * 180.0f / kPi;
    // Bring the angle into [from, from + 360) so one comparison tells inside the sweep.
    while (angle < from) angle += 360.0f;
    while (angle >= from + 360.0f) angle -= 360.0f;
    if (angle <= to) return std::fabs(Length({p.x - centre.x, p.y - centre.y}) - radius) - halfWidth;
    Vec2 a = OnCircle(centre, radius, from);
    Vec2 b = OnCircle(centre, radius, to);
    return std::min(Length({p.x - a.x, p.y - a.y}), Length({p.x - b.x, p.y - b.y})) - halfWidth;
}

Canvas::Canvas(int width, int height, float designWidth, float designHeight)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u) {
    scale_ = std::min(width_ / designWidth, height_ / designHeight);
    if (scale_ <= 0.0f) scale_ = 1.0f;
    offsetX_ = (width_ / scale_ - designWidth) / 2;
    offsetY_ = (height_ / scale_ - designHeight) / 2;
}

void Canvas::Blend(int x, int y, const Rgba& color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint32_t& pixel = pixels_[static_cast<size_t>(y) * width_ + x];
    const float alpha = std::min(1.0f, std::max(0.0f, color.a * coverage));
    const float keep = 1.0f - alpha;
    // Premultiplied "over": result = source * alpha + destination * (1 - alpha).
    float dstA = ((pixel >> 24) & 0xFF) / 255.0f;
    float dstR = ((pixel >> 16) & 0xFF) / 255.0f;
    float dstG = ((pixel >> 8) & 0xFF) / 255.0f;
    float dstB = (pixel & 0xFF) / 255.0f;
    uint32_t a = Channel(alpha + dstA * keep);
    uint32_t r = std::min(a, Channel(color.r * alpha + dstR * keep));
    uint32_t g = std::min(a, Channel(color.g * alpha + dstG * keep));
    uint32_t b = std::min(a, Channel(color.b * alpha + dstB * keep));
    pixel = (a << 24) | (r << 16) | (g << 8) | b;
}
