// The push button: its click dispatch, which hands a handler's error to the application.
#include "controls/TButton.h"

#include "application/TApplication.h"

#include <QApplication>
#include <QKeyEvent>

#include <exception>

namespace {

// The busy pointer over all the program's windows for as long as one lives.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    // Neither a default nor a cancel button: Enter clicks only the button that has the focus.
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this, &TButton::Click);
}

void TButton::Click()
{
    if (!OnClick)
        return;
    // A handler may run for seconds without the event loop: the busy pointer shows meanwhile.
    // It lives in the try block, so it is gone before an error box opens.
    try {
        const BusyPointer busy;
        OnClick(this);
    } catch (...) {
        // The platform's start creates Application before any window exists.
        if (Application == nullptr)
            std::terminate();
        Application->HandleException(this);
    }
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
