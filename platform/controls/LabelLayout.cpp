// Laying out a label's shown text: '&' markers, tab stops, and x positions kept at stops.
#include "controls/LabelLayout.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
QFont WithoutKerning(QFont font)
{
    font.setKerning(false);
    return font;
}

constexpr QChar Ampersand = u'&';
constexpr QChar Tab = u'\t';
// Tab stops stand every eight average character widths.
constexpr int TabStopChars = 8;
} // namespace

LabelLayout::LabelLayout(const QFont& font)
    : font_(WithoutKerning(font)), metrics_(font_),
      tabWidth_(TabStopChars * std::max(1, QFontMetrics(font_).averageCharWidth()))
{
}

void LabelLayout::Clear()
{
    shown_.clear();
    underlined_.clear();
    stops_.clear();
    width_ = 0;
    ampersandPending_ = false;
}

qreal LabelLayout::Advance(QChar c) const
{
    if (advances_.empty())
        advances_.assign(0x10000, -1.0f);
    float& advance = advances_[c.unicode()];
    if (advance < 0)
        advance = static_cast<float>(metrics_.horizontalAdvance(c));
    return advance;
}

qreal LabelLayout::After(qreal x, QChar c) const
{
    if (c == Tab)
        return (std::floor(x / tabWidth_) + 1) * tabWidth_;
    return x + Advance(c);
}

void LabelLayout::Put(QChar c, bool underlined)
{
    const qsizetype index = shown_.size();
    if (index % StopEvery == 0)
        stops_.push_back({index, width_});
    shown_.append(c);
    if (underlined)
        underlined_.push_back(index);
    width_ = After(width_, c);
}

void LabelLayout::Append(QStringView caption)
{
    shown_.reserve(shown_.size() + caption.size());
    for (const QChar c : caption) {
        if (ampersandPending_) {
            ampersandPending_ = false;
            Put(c, c != Ampersand);
        } else if (c == Ampersand) {
            ampersandPending_ = true;
        } else {
            Put(c, false);
        }
    }
}

qreal LabelLayout::XOf(qsizetype index) const
{
    if (index >= shown_.size())
        return width_;
    const Stop& stop = stops_[static_cast<std::size_t>(index / StopEvery)];
    qreal x = stop.x;
    for (qsizetype i = stop.index; i < index; ++i)
        x = After(x, shown_[i]);
    return x;
}

void LabelLayout::Paint(QPainter& painter, qreal left, qreal right, qreal baseline) const
{
    if (shown_.isEmpty() || right <= left)
        return;
    // The last stop at or before `left`, then on to the first character that reaches past it.
    auto stop = std::upper_bound(stops_.begin(), stops_.end(), left, [](qreal x, const Stop& s) { return x < s.x; });
    if (stop != stops_.begin())
        --stop;
    qsizetype i = stop->index;
    qreal x = stop->x;
    while (i < shown_.size() && After(x, shown_[i]) <= left) {
        x = After(x, shown_[i]);
        ++i;
    }

    painter.setFont(font_);
    // One pixel clear of the baseline at least.
    const qreal underlineY = baseline + std::max<qreal>(1, std::round(metrics_.underlinePos()));
    const qreal underlineHeight = std::max<qreal>(1, metrics_.lineWidth());
    auto underline = std::lower_bound(underlined_.begin(), underlined_.end(), i);
    // Each character stands where its advances put it, as the width was measured: no
    // ligature or shaping across characters moves it (combining marks stay with theirs).
    while (i < shown_.size() && x < right) {
        qsizetype end = i + 1;
        qreal next = After(x, shown_[i]);
        while (end < shown_.size() && shown_[end].isMark())
            next = After(next, shown_[end++]);
        if (shown_[i] != Tab)
            painter.drawText(QPointF(x, baseline), shown_.mid(i, end - i));
        for (; underline != underlined_.end() && *underline < end; ++underline) {
            const qreal from = XOf(*underline);
            painter.fillRect(QRectF(from, underlineY, After(from, shown_[*underline]) - from, underlineHeight),
                painter.pen().color());
        }
        i = end;
        x = next;
    }
}
