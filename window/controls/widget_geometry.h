#pragma once

#include <QRect>

namespace velmora {

// A control's place in its parent, in pixels: left, top, width, height.
struct Geometry {
    int left;
    int top;
    int width;
    int height;

    QRect rect() const { return QRect(left, top, width, height); }
};

// A caption and where it goes; lines are separated by '\n'.
struct PlacedText {
    const char* text; // UTF-8
    Geometry geometry;
};

} // namespace velmora
