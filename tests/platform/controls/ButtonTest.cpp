// The button: a mouse click, Space or Enter calls OnClick with the button as sender; an
// error raised in the handler goes to the application's error box, not into Qt; the busy
// pointer shows while a handler runs.
#include "controls/TButton.h"

#include "errors/Exceptions.h"

#include "tests/support/WidgetsTestApplication.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A shown window with two buttons. Only `button` has a handler, which notes each sender; tests
// that need another behaviour replace it.
class Button : public WidgetsTest {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        button.setGeometry(10, 10, 121, 41);
        other.setGeometry(10, 60, 121, 41);
        button.OnClick = [this](TObject* Sender) { senders.push_back(Sender); };
        window.show();
        // A failed ASSERT here keeps the test body from running, so no input is sent to a window
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The window must be declared before the buttons. Members are destroyed in reverse order, so
    // the buttons leave their parent first; otherwise the window would delete children that are
    // not on the heap.
    QWidget window;
    TButton button{&window};
    TButton other{&window};
    std::vector<TObject*> senders;
};

TEST_F(Button, MouseClickSpaceAndEnterCallOnClickWithTheButton)
{
    QTest::mouseClick(&button, Qt::LeftButton);
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_Return);
    // The Enter key of the number pad has a key code of its own, apart from Return.
    QTest::keyClick(&button, Qt::Key_Enter, Qt::KeypadModifier);
    // One mouse click and three keys make four calls.
    EXPECT_EQ(senders, std::vector<TObject*>(4, &button));
}

TEST_F(Button, IsNeitherDefaultNorCancel)
{
    // Enter and Escape on another control click nothing.
    other.setFocus();
    // `other` has no handler, so an entry in `senders` could come only from `button`.
    QTest::keyClick(&other, Qt::Key_Return);
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_TRUE(senders.empty());
    EXPECT_FALSE(button.isDefault());
    EXPECT_FALSE(button.autoDefault());
}

TEST_F(Button, AnErrorInTheHandlerIsShownByTheApplicationAndTheButtonGoesOn)
{
    button.OnClick = [this](TObject* Sender) {
        senders.push_back(Sender);
        throw EInOutError(2, "File not found");
    };
    QString shown;
    QTimer closer;
    // The error box is modal, so the click below does not return until the box is closed. The
    // timer runs in the box's own event loop, and keeps firing until it finds one to close.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    closer.start(5);

    QTest::mouseClick(&button, Qt::LeftButton);
    // The application adds the full stop to the exception's text.
    EXPECT_EQ(shown, "File not found.");
    // Cleared so that the second click has to bring up a box of its own.
    shown.clear();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(shown, "File not found.");
    EXPECT_EQ(senders.size(), 2u);
}

// The shape of the pointer the application puts over all its windows; none when it has none.
std::optional<Qt::CursorShape> OverridePointer()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

TEST_F(Button, ShowsTheBusyPointerWhileTheHandlerRunsAndNotAfter)
{
    std::optional<Qt::CursorShape> during;
    // The pointer is read inside the handler because it is gone again once the click returns.
    button.OnClick = [&](TObject*) { during = OverridePointer(); };
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(OverridePointer(), std::nullopt);
}

TEST_F(Button, TakesTheBusyPointerAwayBeforeTheErrorBoxOpens)
{
    std::optional<Qt::CursorShape> during;
    button.OnClick = [&](TObject*) {
        during = OverridePointer();
        throw EInOutError(2, "File not found");
    };
    bool boxSeen = false;
    // Starts as a shape that no check expects, so the comparison with no pointer passes only if
    // the timer really looked while the box was open.
    std::optional<Qt::CursorShape> withBox = Qt::BlankCursor;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxSeen = true;
            withBox = OverridePointer();
            box->accept();
        }
    });
    closer.start(5);

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(withBox, std::nullopt);
    EXPECT_EQ(OverridePointer(), std::nullopt);
}

} // namespace
