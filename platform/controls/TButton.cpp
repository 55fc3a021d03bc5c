// The push button: its click dispatch, which hands a handler's error to the application.
#include "controls/TButton.h"

#include "application/TApplication.h"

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
    try {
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
