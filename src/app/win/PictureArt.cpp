#include "PictureArt.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GdiHolders.h"

namespace {

// Gauge: a 270 degree dial from lower left (t = 0) over the top to lower right (t = 1).
float DialDegrees(float t) { return 225.0f - 270.0f * t; }

Rgba DialColour(float t) {
    const Rgba green = Hex(0x3DB85C), yellow = Hex(0xF2C230), red = Hex(0xE0453A);
    return t < 0.55f ? Mix(green, yellow, t / 0.55f) : Mix(yellow, red, (t - 0.55f) / 0.45f);
}

// A vertical gradient between two heights of the design grid.
auto Vertical(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](Vec2 p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

void DrawGauge(Canvas& c) {
    const Vec2 m = {64, 64};
    c.Fill([&](Vec2 p) { return DistCircle(p, {64, 67}, 58); }, Hex(0x000000, 0.28f), 7.0f * c.Scale());
    c.Fill([&](Vec2 p) { return DistCircle(p, m, 59); }, Vertical(Hex(0x6E7F91), Hex(0x222C37), 5, 123));
    c.Fill([&](Vec2 p) { return DistCircle(p, m, 55); }, Vertical(Hex(0x1B232C), Hex(0x8194A7), 9, 119));
    c.Fill([&](Vec2 p) { return DistCircle(p, m, 52); }, Vertical(Hex(0xFFFFFF), Hex(0xD5DDE6), 12, 116));

    // The coloured scale, its colour following the dial.
    c.Fill([&](Vec2 p) { return DistArc(p, m, 44, 3.2f, DialDegrees(1), DialDegrees(0)); },
           [&](Vec2 p) {
               float degrees = std::atan2(m.y - p.y, p.x - m.x) * 180.0f / 3.14159265f;
               if (degrees < -90.0f) degrees += 360.0f;
               return DialColour((225.0f - degrees) / 270.0f);
           });
    for (int i = 0; i <= 20; ++i) {
        const float t = i / 20.0f;
        const bool major = i % 2 == 0;
        const Vec2 outer = OnCircle(m, 38, DialDegrees(t));
        const Vec2 inner = OnCircle(m, major ? 31.5f : 34.5f, DialDegrees(t));
        c.Fill([&](Vec2 p) { return DistSegment(p, inner, outer, major ? 1.1f : 0.6f); }, Hex(0x33404E));
    }

    // The needle, well into the fast end, with its shadow.
    const float needle = DialDegrees(0.8f);
    const Vec2 tip = OnCircle(m, 41, needle), tail = OnCircle(m, 10, needle + 180.0f);
    c.Fill(
        [&](Vec2 p) {
            return DistSegment({p.x - 1.2f, p.y - 1.8f}, tail, tip, 1.7f);
        },
        Hex(0x000000, 0.22f), 2.0f * c.Scale());
    c.Fill([&](Vec2 p) { return DistSegment(p, tail, tip, 1.6f); }, Hex(0xD4372C));
    c.Fill([&](Vec2 p) { return DistCircle(p, m, 7.5f); }, Vertical(Hex(0x5A6878), Hex(0x1C242D), 56, 72));
    c.Fill([&](Vec2 p) { return DistCircle(p, {62, 61.5f}, 2.4f); }, Hex(0xFFFFFF, 0.55f));

    // A digital read-out under the hub.
    c.Fill(
        [&](Vec2 p) {
            return DistRoundRect(p, {47, 83}, {81, 96}, 2.5f);
        },
        Vertical(Hex(0x2A3541), Hex(0x3D4B5A), 83, 96));
    for (int i = 0; i < 5; ++i) {
        const float x = 51.5f + i * 6.0f;
        c.Fill(
            [&](Vec2 p) {
                return DistRoundRect(p, {x, 86}, {x + 4.0f, 93}, 0.8f);
            },
            i < 4 ? DialColour(i / 5.0f + 0.1f) : Hex(0x55626F));
    }
}

void DrawNetwork(Canvas& c) {
    const Vec2 m = {64, 66};
    const Vec2 nodes[3] = {{21, 27}, {108, 34}, {101, 108}};
    for (const Vec2& n : nodes) c.Fill([&](Vec2 p) { return DistSegment(p, m, n, 2.0f); }, Hex(0x7D8B99));
    c.Fill([&](Vec2 p) { return DistCircle(p, {64, 69}, 37); }, Hex(0x000000, 0.25f), 6.0f * c.Scale());
    c.Fill([&](Vec2 p) { return DistCircle(p, m, 36); }, Vertical(Hex(0x62B4F0), Hex(0x1B5BA6), 30, 102));
    // Meridians and parallels, clipped to the globe.
    auto insideGlobe = [&](float d, Vec2 p) { return std::max(d, DistCircle(p, m, 34.5f)); };
    const Rgba grid = Hex(0xFFFFFF, 0.55f);
    for (float rx : {13.0f, 26.0f}) {
        c.Fill(
            [&](Vec2 p) {
                Vec2 q = {(p.x - m.x) / rx, (p.y - m.y) / 36.0f};
                float d = (std::sqrt(q.x * q.x + q.y * q.y) - 1.0f) * rx;
                return insideGlobe(std::fabs(d) - 0.9f, p);
            },
            grid);
    }
    for (float dy : {-18.0f, 0.0f, 18.0f})
        c.Fill([&](Vec2 p) { return insideGlobe(std::fabs(p.y - (m.y + dy)) - 0.9f, p); }, grid);
    c.Fill([&](Vec2 p) { return insideGlobe(std::fabs(p.x - m.x) - 0.9f, p); }, grid);
    c.Fill([&](Vec2 p) { return DistCircle(p, {52, 50}, 16); }, Hex(0xFFFFFF, 0.16f), 10.0f * c.Scale());

    for (const Vec2& n : nodes) {
        c.Fill([&](Vec2 p) { return DistCircle(p, {n.x, n.y + 1.5f}, 11); }, Hex(0x000000, 0.25f), 3.0f * c.Scale());
        c.Fill([&](Vec2 p) { return DistCircle(p, n, 10.5f); },
               Vertical(Hex(0x5B6B7C), Hex(0x2B3744), n.y - 11, n.y + 11));
        c.Fill([&](Vec2 p) { return DistCircle(p, n, 8.0f); },
               Vertical(Hex(0xFFFFFF), Hex(0xDCE4EC), n.y - 8, n.y + 8));
        c.Fill([&](Vec2 p) { return DistCircle(p, n, 3.5f); }, Hex(0x3DB85C));
    }
}

// The coverage of text drawn by the system, as a mask of width x height values.
std::vector<BYTE> TextMask(const wchar_t* text, const wchar_t* faceName, int weight, const RECT& box, int width,
                           int height, int& pixelHeight) {
    std::vector<BYTE> mask(static_cast<size_t>(width) * height, 0);
    MemoryDc dc(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    GdiObject<HBITMAP> bitmap(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !bitmap || !bits) return mask;
    SelectedObject selectBitmap(dc.Get(), bitmap.Get());

    // The largest font, no taller than the box, whose text fits its width.
    GdiObject<HFONT> font;
    const int boxWidth = box.right - box.left;
    for (pixelHeight = box.bottom - box.top; pixelHeight > 4; --pixelHeight) {
        font.Reset(CreateFontW(-pixelHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                               CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, faceName));
        SelectedObject selectFont(dc.Get(), font.Get());
        SIZE extent = {};
        GetTextExtentPoint32W(dc.Get(), text, lstrlenW(text), &extent);
        if (extent.cx <= boxWidth) break;
    }
    SelectedObject selectFont(dc.Get(), font.Get());
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), RGB(0xFF, 0xFF, 0xFF));
    RECT area = box;
    DrawTextW(dc.Get(), text, -1, &area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < mask.size(); ++i) {
        const uint32_t px = pixels[i];
        mask[i] = static_cast<BYTE>(std::max({(px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF}));
    }
    return mask;
}

void FillMask(Canvas& c, const std::vector<BYTE>& mask, const Rgba& top, const Rgba& bottom, int y0, int y1) {
    for (int y = 0; y < c.Height(); ++y) {
        const Rgba colour = Mix(top, bottom, y1 > y0 ? float(y - y0) / float(y1 - y0) : 0.0f);
        for (int x = 0; x < c.Width(); ++x) {
            const BYTE coverage = mask[static_cast<size_t>(y) * c.Width() + x];
            if (coverage) c.Blend(x, y, colour, coverage / 255.0f);
        }
    }
}

void DrawLogo(Canvas& c) {
    // The mark: an open ring, like a "C", with a spark in its opening.
    const Vec2 m = {23, 24.5f};
    c.Fill([&](Vec2 p) { return DistArc(p, m, 15.5f, 4.6f, 48, 312); }, Vertical(Hex(0x2F9BE0), Hex(0x1B4F94), 5, 44));
    c.Fill([&](Vec2 p) { return DistArc(p, m, 7.0f, 2.4f, 70, 290); }, Hex(0x1B4F94, 0.55f));
    c.Fill([&](Vec2 p) { return DistCircle(p, {36.5f, 24.5f}, 4.2f); }, Vertical(Hex(0xFFB547), Hex(0xE8711F), 20, 29));

    // The name and the line under it, in the system's own text rendering.
    auto box = [&](float left, float top, float right, float bottom) {
        const Vec2 a = c.ToPixel({left, top}), b = c.ToPixel({right, bottom});
        return RECT{LONG(a.x), LONG(a.y), LONG(b.x), LONG(b.y)};
    };
    int nameHeight = 0, lineHeight = 0;
    const RECT nameBox = box(46, 6, 123, 32);
    auto name = TextMask(L"Corvalen", L"Verdana", FW_BOLD, nameBox, c.Width(), c.Height(), nameHeight);
    FillMask(c, name, Hex(0x24476E), Hex(0x142A44), nameBox.top, nameBox.bottom);
    const RECT lineBox = box(47.5f, 31, 121, 42);
    auto line = TextMask(L"S O F T W A R E", L"Verdana", FW_NORMAL, lineBox, c.Width(), c.Height(), lineHeight);
    FillMask(c, line, Hex(0x6F8092), Hex(0x6F8092), 0, 1);
}

void DrawSocial(Canvas& c) {
    c.Fill(
        [&](Vec2 p) {
            return DistRoundRect(p, {0.5f, 0.5f}, {15.5f, 15.5f}, 3.0f);
        },
        Vertical(Hex(0x5B8BE0), Hex(0x2C57B0), 0, 16));
    // A generic "f": stem, top hook and cross bar.
    const Rgba white = Hex(0xFFFFFF);
    c.Fill([&](Vec2 p) { return DistSegment(p, {9.0f, 6.5f}, {9.0f, 15.5f}, 1.25f); }, white);
    c.Fill([&](Vec2 p) { return DistArc(p, {11.6f, 6.3f}, 2.6f, 1.2f, 75, 180); }, white);
    c.Fill([&](Vec2 p) { return DistSegment(p, {6.6f, 8.8f}, {12.0f, 8.8f}, 1.0f); }, white);
}

}  // namespace

Canvas DrawPicture(PictureKind kind, int width, int height) {
    switch (kind) {
    case PictureKind::Gauge: {
        Canvas c(width, height, 128, 128);
        DrawGauge(c);
        return c;
    }
    case PictureKind::Network: {
        Canvas c(width, height, 128, 128);
        DrawNetwork(c);
        return c;
    }
    case PictureKind::Logo: {
        Canvas c(width, height, 125, 49);
        DrawLogo(c);
        return c;
    }
    case PictureKind::Social: {
        Canvas c(width, height, 16, 16);
        DrawSocial(c);
        return c;
    }
    }
    return Canvas(width, height, 1, 1);
}
