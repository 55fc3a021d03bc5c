// A widget rendered alone into an image of the asked area.
#include "tests/testing/WidgetDrawing.h"

#include <QRegion>
#include <QWidget>

QImage OwnDrawing(QWidget& widget, QRect area)
{
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image, QPoint(), QRegion(area), QWidget::RenderFlags());
    return image;
}

QColor PaintedColour(QWidget& widget)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(0, 0, 1, 1), QWidget::RenderFlags());
    return image.pixelColor(0, 0);
}
