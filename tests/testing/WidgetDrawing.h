// What a widget draws, seen through Qt's own rendering: how tests look at a control's
// colours, underlines and glyph places without asking the control.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

// `area` of what `widget` draws itself, without its background and its children, on white.
QImage OwnDrawing(QWidget& widget, QRect area);

// The colour `widget` fills its top-left pixel with when it paints (its children left out);
// transparent when it paints nothing there.
QColor PaintedColour(QWidget& widget);
