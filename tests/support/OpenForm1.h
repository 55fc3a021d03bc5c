// Form1 built as the program builds it, shown and active, for tests that press its buttons.
#pragma once

#include "WidgetsTestApplication.h"

#include "Unit1.h"
#include "WorkingState.h"

#include <QTest>

#include <gtest/gtest.h>

class OpenForm1 : public testing::Test {
protected:
    void SetUp() override
    {
        WidgetsTestApplication();
        Unit1::Initialization();
        Application->CreateForm(Form1);
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
    void TearDown() override
    {
        Application->DestroyForms();
        Unit1::Finalization();
    }
};
