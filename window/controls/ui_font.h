#pragma once

#include <QFont>

namespace velmora {

// The font of every window: "MS Sans Serif" 8 pt where it exists, otherwise
// a sans-serif face that fits the same control sizes.
QFont uiFont();

} // namespace velmora
