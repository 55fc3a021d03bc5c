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
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QVariant>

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
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull())
        return;
    outerSizePending_ = false;
    // Unless someone else has resized the window in the meantime.
    if (size() == outerSize_)
        resize(outerSize_ - frame);
    else if (size() != fittedSize_)
        return;
    // The frame may have taken it past the screen's edge. On the first showing, the Show
    // event keeps it on the screen itself, once.
    if (placed_)
        FitOnScreen();
}

void TForm::FitOnScreen()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QRect outer = frameGeometry();
    const QSize fitted = outer.size().boundedTo(area.size());
    if (fitted != outer.size()) {
        fittedSize_ = size() - (outer.size() - fitted);
        resize(fittedSize_);
    }
    const QPoint place(std::clamp(outer.x(), area.left(), area.left() + area.width() - fitted.width()),
        std::clamp(outer.y(), area.top(), area.top() + area.height() - fitted.height()));
    if (place != outer.topLeft())
        move(place); // a window's place is that of its frame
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
            FitOnScreen();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        TakeOuterSize();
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
