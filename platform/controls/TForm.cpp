// The window base: finishing a window from its description, painting, frame and wheel.
#include "controls/TForm.h"

#include "controls/ControlsAccessibility.h"
#include "controls/FormScrollBars.h"
#include "controls/TButton.h"
#include "controls/TListBox.h"
#include "errors/Exceptions.h"

#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QMargins>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QVariant>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Qt's device-independent pixels are pixels at 96 dots per inch.
constexpr int ScreenPixelsPerInch = 96;

int PropertyOr(const QObject* object, const char* name, int otherwise)
{
    const QVariant value = object->property(name);
    return value.isValid() ? value.toInt() : otherwise;
}

int MulDiv(int value, int multiplier, int divisor)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * multiplier / divisor));
}

} // namespace

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window), scrollBars_(new FormScrollBars(this)), color_(palette().color(QPalette::Window))
{
    InstallControlsAccessibility();
}

QScrollBar* TForm::HorzScrollBar() const { return scrollBars_->Horizontal(); }
QScrollBar* TForm::VertScrollBar() const { return scrollBars_->Vertical(); }

void TForm::Loaded()
{
    const QVariant color = property("Color");
    if (color.isValid())
        color_ = color.value<QColor>();

    ApplyFont();
    const int designedHeight = PropertyOr(this, "TextHeight", 0);
    const int height = QFontMetrics(font()).height();
    if (designedHeight > 0 && height != designedHeight)
        ScaleControls(height, designedHeight);

    BindHandlers();

    const QStringList iconFiles = property("Icon").toStringList();
    if (!iconFiles.isEmpty()) {
        QIcon icon;
        for (const QString& file : iconFiles)
            icon.addFile(file);
        setWindowIcon(icon);
    }

    // The outer size is the window's until the window system says how large its frame is.
    outerSize_ = size();
    outerSizePending_ = true;
    move(PropertyOr(this, "Left", x()), PropertyOr(this, "Top", y()));
    SelectFirst();
}

void TForm::ApplyFont()
{
    const QVariant name = property("FontName");
    const int height = PropertyOr(this, "FontHeight", 0);
    if (!name.isValid() || height == 0)
        return;
    // The classic dialog face is seldom installed here. Its successor, or a narrow sans of the
    // same text height, keeps the captions inside their buttons; failing both, the system's
    // own font substitution chooses.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans Condensed")});
    QFont font(name.toString());
    const int pixelsPerInch = PropertyOr(this, "PixelsPerInch", ScreenPixelsPerInch);
    font.setPixelSize(std::max(1, MulDiv(std::abs(height), ScreenPixelsPerInch, pixelsPerInch)));
    font.setStyleHint(QFont::SansSerif);
    font.setKerning(false);
    setFont(font);
}

void TForm::ScaleControls(int multiplier, int divisor)
{
    for (QObject* child : children()) {
        if (!child->isWidgetType() || child == HorzScrollBar() || child == VertScrollBar())
            continue;
        QWidget* control = static_cast<QWidget*>(child);
        const QRect place = control->geometry();
        control->setGeometry(MulDiv(place.x(), multiplier, divisor), MulDiv(place.y(), multiplier, divisor),
            MulDiv(place.width(), multiplier, divisor), MulDiv(place.height(), multiplier, divisor));
        if (auto* list = qobject_cast<TListBox*>(control))
            list->setItemHeight(MulDiv(list->ItemHeight(), multiplier, divisor));
    }
}

void TForm::BindHandlers()
{
    for (TButton* button : findChildren<TButton*>(Qt::FindDirectChildrenOnly)) {
        const QString name = button->property("OnClick").toString();
        if (name.isEmpty())
            continue;
        const QByteArray signature = QMetaObject::normalizedSignature((name + QStringLiteral("(TObject*)")).toLatin1());
        const int method = metaObject()->indexOfMethod(signature.constData());
        if (method < 0)
            throw Exception("The form has no handler " + name.toStdString() + " for "
                + button->objectName().toStdString() + ".OnClick");
        // Straight into the form's own meta-call, so that an error the handler raises
        // unwinds through no frame of Qt's on its way back to the button's click dispatch.
        button->OnClick = [this, method](TObject* Sender) {
            void* arguments[] = {nullptr, &Sender};
            qt_metacall(QMetaObject::InvokeMetaMethod, method, arguments);
        };
    }
}

void TForm::SelectFirst()
{
    // The first control in the tab order that takes the focus gets it when the window opens.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (w->isWindow())
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden() && w->focusProxy() == nullptr) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TForm::TakeOuterSize()
{
    if (!outerSizePending_ || !isWindow() || !isVisible())
        return;
    const QWindow* window = windowHandle();
    if (window == nullptr)
        return;
    // No frame yet; or, for a moment while a window manager takes the window, one smaller
    // than the window, which would make it twice its size.
    const QMargins margins = window->frameMargins();
    if (margins.isNull() || margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return;
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    outerSizePending_ = false;
    // Unless someone else has resized the window in the meantime. One shrunk to fit the
    // screen takes the designed size again, less the frame, and is fitted anew.
    if (size() != outerSize_ && size() != fittedSize_)
        return;
    // The frame may take it past the screen's edge. On the first showing, the Show event
    // keeps it on the screen itself, once. Once placed, from the place chosen then: while a
    // window manager puts its frame round the window, it reports the window for a moment at
    // the frame's own origin, which is no place of the window's.
    if (!placed_) {
        resize(outerSize_ - frame);
        return;
    }
    FitOnScreen(place_, outerSize_, margins);
    placedSize_ = size();
    settling_ = SettlingReports;
}

void TForm::KeepPlace()
{
    // A report the window manager sent before it had our last request may still come in and
    // undo it; the place and size are asked for again until one report shows them.
    --settling_;
    const QRect outer = frameGeometry();
    if (size() == placedSize_ && outer.topLeft() == place_) {
        settling_ = 0;
        return;
    }
    setGeometry(QRect(place_ + (geometry().topLeft() - outer.topLeft()), placedSize_));
}

void TForm::FitOnScreen(QPoint from, QSize outerSize, QMargins margins)
{
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // The window system rounds each of place and size to its own pixels, so that on a scaled
    // screen the two together may reach a pixel past an edge that the unrounded ones meet.
    const double ratio = devicePixelRatioF();
    const QPoint origin = screen->geometry().topLeft();
    const auto overruns = [ratio](int start, int length, int end) {
        return std::lround(start * ratio) + std::lround(length * ratio) > std::lround(std::ceil((end - 0.5) * ratio));
    };
    QSize fitted = outerSize.boundedTo(area.size());
    QPoint place(std::clamp(from.x(), area.left(), area.left() + area.width() - fitted.width()),
        std::clamp(from.y(), area.top(), area.top() + area.height() - fitted.height()));
    const int right = area.left() + area.width() - origin.x();
    const int bottom = area.top() + area.height() - origin.y();
    for (int step = 0; step < 4 && overruns(place.x() - origin.x(), fitted.width(), right); ++step) {
        if (place.x() > area.left())
            place.rx() -= 1;
        else
            fitted.rwidth() -= 1;
    }
    for (int step = 0; step < 4 && overruns(place.y() - origin.y(), fitted.height(), bottom); ++step) {
        if (place.y() > area.top())
            place.ry() -= 1;
        else
            fitted.rheight() -= 1;
    }
    const QSize client = fitted - QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    if (fitted != outerSize)
        fittedSize_ = client;
    place_ = place;
    // Place and size in one request, which a window manager takes or leaves whole.
    const QRect wanted(place + QPoint(margins.left(), margins.top()), client);
    if (wanted != geometry())
        setGeometry(wanted);
}

bool TForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // The outer size first, where the frame is known already, so that the window is
        // kept on the screen at the size it will have.
        TakeOuterSize();
        if (!placed_) {
            placed_ = true;
            const QRect outer = frameGeometry();
            const QRect inner = geometry();
            FitOnScreen(outer.topLeft(), outer.size(),
                QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom()));
        }
        break;
    // A window manager has done with a new window when it activates it; until then the
    // frame it reports, and the place and size it has had our requests for, may still change.
    // The frame may be known only with a report after that.
    case QEvent::WindowActivate:
        activated_ = true;
        TakeOuterSize();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (outerSizePending_ && activated_)
            TakeOuterSize();
        else if (settling_ > 0 && event->spontaneous())
            KeepPlace();
        break;
    default:
        break;
    }
    return handled;
}

void TForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), color_);
}

void TForm::wheelEvent(QWheelEvent* event)
{
    if (!scrollBars_->Wheel(event))
        QWidget::wheelEvent(event);
}
