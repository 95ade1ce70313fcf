#pragma once
// Our own page pictures, drawn in code at whatever pixel size a picture box has.
#include "PictureCanvas.h"

enum class PictureKind {
    Gauge = 0,    // the page illustration: a speedometer, 1920 x 1920 twips
    Network = 1,  // the second illustration of the network page, 1920 x 1920 twips
    Logo = 2,     // the maker's logo "Corvalen", 1875 x 735 twips
    Social = 3,   // the social-network icon, 240 x 240 twips
};
constexpr int kPictureKindCount = 4;

// The picture drawn on a transparent canvas of width x height pixels.
Canvas DrawPicture(PictureKind kind, int width, int height);
