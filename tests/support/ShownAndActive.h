// Shows a window and makes it the active one, as a user's click on it would, for tests that
// send it keys and clicks: ASSERT_TRUE(ShownAndActive(window)).
#pragma once

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

inline testing::AssertionResult ShownAndActive(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return testing::AssertionFailure() << "the window was never exposed";
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return testing::AssertionFailure() << "the window never became active";
    return testing::AssertionSuccess();
}
