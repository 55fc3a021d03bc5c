// The platform's start for tests of real widgets: one PlatformApplication (so Application
// exists for the controls' error dispatch), made on first use and kept to the end of the
// process, with windows-1251 as the program's code page whatever the machine's locale, or the
// page and collation of `locale` when the first call names one.
#pragma once

#include "application/PlatformApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

inline PlatformApplication& WidgetsTestApplication(const char* locale = "C.UTF-8")
{
    static int argc = 1;
    static char name[] = "stringsort";
    static char* argv[] = {name, nullptr};
    // A locale without a language gives windows-1251; it must be set before the code page
    // is first asked for.
    static const bool localeSet = setenv("LC_ALL", locale, 1) == 0;
    (void)localeSet;
    // Left to the end of the process on purpose: Qt must outlive every test's widgets.
    static auto* application = new PlatformApplication(argc, argv);
    return *application;
}

// Lets the posted work run: items and captions reach the view, bars follow the controls.
inline void ProcessPostedEvents()
{
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
}

// A test whose fixture may hold widgets: the application is there before they are made.
class WidgetsTest : public testing::Test {
protected:
    WidgetsTest() { WidgetsTestApplication(); }
};
