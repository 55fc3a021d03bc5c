// The label control: caption changes laid out once back in the event loop, drawn in part.
#include "controls/TLabel.h"

#include "codepage/CodePage.h"
#include "controls/ControlsAccessibility.h"

#include <QAccessible>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

TLabel::TLabel(QWidget* parent) : QWidget(parent), layout_(font()), layoutLater_(this, [this] { UpdateLayout(); })
{
    InstallControlsAccessibility();
    setFocusPolicy(Qt::NoFocus);
    resize(AutoSize());
}

void TLabel::SetCaption(std::string_view text)
{
    TCaptionText::SetCaption(text);
    relayout_ = true;
    ScheduleLayout();
}

void TLabel::AppendCaption(std::string_view text)
{
    TCaptionText::AppendCaption(text);
    ScheduleLayout();
}

void TLabel::ScheduleLayout() { layoutLater_.Schedule(); }

void TLabel::UpdateLayout()
{
    const CodePage& page = CodePage::Program();
    const std::string_view caption = Text();
    // A multi-byte character may straddle two appends, so only single-byte text is laid
    // out from where the last layout ended.
    if (relayout_ || !page.IsSingleByte() || laidOutBytes_ > caption.size()) {
        layout_.Clear();
        laidOutBytes_ = 0;
        relayout_ = false;
    }
    if (laidOutBytes_ < caption.size()) {
        const std::u16string text = page.ToUnicode(caption.substr(laidOutBytes_));
        layout_.Append(QStringView(text.data(), static_cast<qsizetype>(text.size())));
        laidOutBytes_ = caption.size();
    }
    const QSize size = AutoSize();
    if (size != this->size())
        resize(size);
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QSize TLabel::AutoSize() const
{
    const QFontMetrics metrics(font());
    // An empty label is as wide as one space.
    const qreal width = layout_.Shown().isEmpty() ? metrics.horizontalAdvance(u' ') : layout_.Width();
    return {static_cast<int>(std::min<qreal>(std::ceil(width), QWIDGETSIZE_MAX)), metrics.height()};
}

QSize TLabel::sizeHint() const { return AutoSize(); }

const QString& TLabel::ShownText()
{
    layoutLater_.RunNow();
    return layout_.Shown();
}

void TLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setPen(TextColor);
    const QRect area = event->rect();
    layout_.Paint(painter, area.left(), area.right() + 1, QFontMetrics(font()).ascent());
}

void TLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        layout_ = LabelLayout(font());
        relayout_ = true;
        ScheduleLayout();
    }
    QWidget::changeEvent(event);
}
