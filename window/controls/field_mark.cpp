#include "window/controls/field_mark.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace velmora {

namespace {

// A tint of the base colour: enough to catch the eye, little enough that
// the text keeps its contrast.
QColor tinted(const QColor& base, const QColor& accent, double share)
{
    auto mix = [share](int from, int to) { return static_cast<int>(from + (to - from) * share + 0.5); };
    return QColor(mix(base.red(), accent.red()), mix(base.green(), accent.green()), mix(base.blue(), accent.blue()));
}

const QColor kErrorAccent(220, 0, 0);
const QColor kWarningAccent(235, 165, 0);

} // namespace

QColor markBackground(const QPalette& palette, FieldMark mark)
{
    const QColor base = palette.color(QPalette::Base);
    switch (mark) {
    case FieldMark::Error:
        return tinted(base, kErrorAccent, 0.3);
    case FieldMark::Warning:
        return tinted(base, kWarningAccent, 0.35);
    case FieldMark::Notice:
        return tinted(base, kWarningAccent, 0.15);
    case FieldMark::None:
        break;
    }
    return base;
}

void markField(QWidget& field, FieldMark mark, const QString& toolTip)
{
    field.setToolTip(toolTip);
    if (mark == FieldMark::None) {
        if (!field.testAttribute(Qt::WA_SetPalette))
            return; // never marked, or already plain: nothing to redraw
        field.setPalette(QPalette());
        return;
    }
    const QPalette plain = field.parentWidget() ? field.parentWidget()->palette() : QApplication::palette();
    const QColor background = markBackground(plain, mark);
    const QColor text = plain.color(QPalette::Text);
    QPalette palette = field.palette();
    if (field.testAttribute(Qt::WA_SetPalette) && palette.color(QPalette::Base) == background &&
        palette.color(QPalette::Text) == text)
        return; // marked so already: a new palette would only redraw it
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    field.setPalette(palette);
}

} // namespace velmora
