// A form's scroll bars: when they show, how far they reach, and moving the controls.
#include "controls/FormScrollBars.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {
// How far an arrow of a bar scrolls.
constexpr int LineStep = 8;
} // namespace

FormScrollBars::FormScrollBars(QWidget* form)
    : QObject(form), form_(form), horizontal_(new QScrollBar(Qt::Horizontal, form)),
      vertical_(new QScrollBar(Qt::Vertical, form))
{
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(LineStep);
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollTo({horizontal_->value(), vertical_->value()}); });
    }
    form->installEventFilter(this);
}

bool FormScrollBars::IsControl(const QObject* object) const
{
    return object != horizontal_ && object != vertical_ && object->isWidgetType()
        && !static_cast<const QWidget*>(object)->isWindow();
}

bool FormScrollBars::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_) {
        switch (event->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved: {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (IsControl(child)) {
                if (event->type() == QEvent::ChildAdded)
                    child->installEventFilter(this);
                else
                    child->removeEventFilter(this);
                QMetaObject::invokeMethod(this, &FormScrollBars::Update, Qt::QueuedConnection);
            }
            break;
        }
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::StyleChange:
            Update();
            break;
        default:
            break;
        }
    } else if (!busy_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            Update();
            break;
        default:
            break;
        }
    }
    return false;
}

void FormScrollBars::Update()
{
    if (busy_)
        return;
    // The farthest edges of the controls, as if the contents were not scrolled.
    QPoint extent(0, 0);
    for (QObject* child : form_->children()) {
        if (!IsControl(child))
            continue;
        const QWidget* control = static_cast<QWidget*>(child);
        if (control->isHidden())
            continue;
        const QRect place = control->geometry().translated(offset_);
        extent.rx() = std::max(extent.x(), place.x() + place.width());
        extent.ry() = std::max(extent.y(), place.y() + place.height());
    }

    const int barWidth = form_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical_);
    const QSize area = form_->size();
    bool across = extent.x() > area.width();
    bool down = extent.y() > area.height();
    // One bar takes room from the other direction, which may then need its bar as well.
    if (across && !down)
        down = extent.y() > area.height() - barWidth;
    if (down && !across)
        across = extent.x() > area.width() - barWidth;
    const QSize visible(area.width() - (down ? barWidth : 0), area.height() - (across ? barWidth : 0));

    horizontal_->setGeometry(0, area.height() - barWidth, visible.width(), barWidth);
    vertical_->setGeometry(area.width() - barWidth, 0, barWidth, visible.height());
    horizontal_->setPageStep(std::max(1, visible.width()));
    vertical_->setPageStep(std::max(1, visible.height()));
    // Setting a smaller range scrolls back within it (through valueChanged).
    horizontal_->setRange(0, across ? extent.x() - visible.width() : 0);
    vertical_->setRange(0, down ? extent.y() - visible.height() : 0);
    horizontal_->setVisible(across);
    vertical_->setVisible(down);
    horizontal_->raise();
    vertical_->raise();
}

void FormScrollBars::ScrollTo(QPoint offset)
{
    const QPoint by = offset_ - offset;
    if (by.isNull())
        return;
    offset_ = offset;
    busy_ = true;
    for (QObject* child : form_->children()) {
        if (IsControl(child)) {
            QWidget* control = static_cast<QWidget*>(child);
            control->move(control->pos() + by);
        }
    }
    busy_ = false;
}

bool FormScrollBars::Wheel(QEvent* wheelEvent)
{
    QScrollBar* bar = vertical_->isVisible() ? vertical_ : horizontal_->isVisible() ? horizontal_ : nullptr;
    return bar != nullptr && QCoreApplication::sendEvent(bar, wheelEvent);
}
