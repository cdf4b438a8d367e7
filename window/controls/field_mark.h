#pragma once

#include <QColor>
#include <QString>

class QPalette;
class QWidget;

namespace velmora {

// How a field is marked: an error stops a save, a warning does not, and a
// notice is a softer warning (worth fixing, never asked about).
enum class FieldMark { None, Notice, Warning, Error };

// The field background for a mark, derived from `palette`'s own base colour
// so that the palette's text colour stays readable on it, light or dark.
QColor markBackground(const QPalette& palette, FieldMark mark);

// Colours `field` for `mark` (text and background together, from its
// parent's palette) and gives it `toolTip`; FieldMark::None puts the plain
// palette back.
void markField(QWidget& field, FieldMark mark, const QString& toolTip);

} // namespace velmora
