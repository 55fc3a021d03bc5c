// The application object: title, main window, event loop and the default error display.
#pragma once

#include "system/AnsiString.h"
#include "system/TObject.h"

#include <exception>

class TApplication : public TObject {
public:
    // Shows the error that is being handled (call it from inside a catch block) in the
    // default error box, then returns so the event loop goes on. Never throws.
    void HandleException(TObject* Sender);

    // (The rest of the class: Initialize, CreateForm, Run, Title — see TApplication.cpp.)
};

extern TApplication* Application;
