// Form1 built as the program builds it, shown and active, for tests that press its buttons.
#pragma once

#include "ShownAndActive.h"
#include "WidgetsTestApplication.h"

#include "window/Unit1.h"
#include "sorting/WorkingState.h"

#include <gtest/gtest.h>

class OpenForm1 : public testing::Test {
protected:
    void SetUp() override
    {
        WidgetsTestApplication();
        Unit1::Initialization();
        Application->CreateForm(Form1);
        ASSERT_TRUE(ShownAndActive(*Form1));
    }
    void TearDown() override
    {
        Application->DestroyForms();
        Unit1::Finalization();
    }
};
