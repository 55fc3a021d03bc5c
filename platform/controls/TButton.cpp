// The push button: its click dispatch, which hands a handler's error to the application.
#include "controls/TButton.h"

#include "application/TApplication.h"

#include <QApplication>
#include <QKeyEvent>

#include <exception>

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
    // A handler may run for seconds without the event loop: the busy pointer shows meanwhile
    // over all the program's windows, and is gone before an error box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        OnClick(this);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        // The platform's start creates Application before any window exists.
        if (Application == nullptr)
            std::terminate();
        Application->HandleException(this);
        return;
    }
    QApplication::restoreOverrideCursor();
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
