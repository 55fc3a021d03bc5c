// The accessibility factory for the label and the form.
#include "controls/ControlsAccessibility.h"

#include "controls/TLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<TLabel*>(widget())->ShownText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* ControlsFactory(const QString& className, QObject* object)
{
    // Buttons and lists: Qt's own push-button and list-view descriptions fit them as they are
    // (a list's, from Qt 6.5, with the selection interface that reports its selected row).
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TLabel"))
        return new LabelAccessible(static_cast<TLabel*>(object));
    // A window, named by its caption (Qt would call a plain widget a client area).
    if (className == QLatin1String("TForm") && static_cast<QWidget*>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallControlsAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ControlsFactory);
        return true;
    }();
    (void)installed;
}
