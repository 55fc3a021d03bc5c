// The program's main block after the platform's start: the working state at its start
// values, the main window built and run, then the end steps.
#pragma once

#include "application/PlatformApplication.h"
#include "application/StartupError.h"
#include "application/TApplication.h"
#include "sorting/WorkingState.h"

// Returns the process's exit code: 0 when the main window has closed, 1 when start-up failed
// (after the "Application Error" box). The end steps are the same either way.
template <class TMainForm>
int MainBlock(TMainForm*& MainForm)
{
    int exitCode = 0;
    try {
        Unit1::Initialization();
        Application->Initialize();
        Application->CreateForm(MainForm);
        Application->Run();
    } catch (...) {
        // Before the event loop runs an error cannot reach the application object.
        ShowStartupError();
        exitCode = 1;
    }
    // The windows and their controls go first, then the unit's working state.
    Application->DestroyForms();
    Unit1::Finalization();
    return exitCode;
}
