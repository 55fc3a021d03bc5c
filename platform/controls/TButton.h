// The push button control: a click, or Space or Enter while it has the focus, calls OnClick
// with the button as sender; an error that escapes the handler goes to the application's
// error display and never into Qt.
#pragma once

#include "system/TObject.h"

#include <QPushButton>

#include <functional>

// An event handler: a method that takes the sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TButton : public QPushButton, public TObject {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;

    // What a click does: calls OnClick, with the busy pointer shown while it runs, and hands
    // an error it raises to Application.
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
