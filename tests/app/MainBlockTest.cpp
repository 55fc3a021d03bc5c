// The main block with stand-in main windows: the window variable while it is built, the
// start-up error box and exit code 1, and the end with exit code 0 after a close or SIGTERM.
#include "app/MainBlock.h"
#include "tests/support/ModalBoxCatcher.h"
#include "tests/support/WidgetsTestApplication.h"

#include "errors/Exceptions.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Fails while it is being built, as a window whose layout cannot be read would.
class FailingForm : public QWidget {
public:
    // Defined below the variable, because the body compares FailingForm1 with `this` and needs it
    // declared first.
    FailingForm();
};
FailingForm* FailingForm1 = nullptr;
bool FailingFormWasStoredWhileBuilt = false;

FailingForm::FailingForm()
{
    // Noted before the throw, since nothing after it would run. It is true only if the variable is
    // assigned before the constructor body starts.
    FailingFormWasStoredWhileBuilt = FailingForm1 == this;
    throw EInOutError(2, "File not found");
}

// Refuses the first `Refusals` close requests, then closes; notes its own end.
class PlainForm : public QWidget {
public:
    PlainForm();
    ~PlainForm() override { ++Destroyed; }

    // The counters are static because MainBlock creates and destroys the window itself: the test
    // has no object to ask beforehand, and none is left afterwards.
    static inline int Refusals = 0;
    static inline int CloseRequests = 0;
    static inline int Destroyed = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The count rises on each request, refused or not. With Refusals at 1, the first request
        // compares 0 < 1 and is ignored; the second compares 1 < 1 and stays accepted, as a close
        // event is by default.
        if (CloseRequests++ < Refusals)
            event->ignore();
    }
};
PlainForm* PlainForm1 = nullptr;
bool PlainFormWasStoredWhileBuilt = false;

PlainForm::PlainForm() { PlainFormWasStoredWhileBuilt = PlainForm1 == this; }

class MainBlockRun : public testing::Test {
protected:
    // The counters outlive each test, so they are zeroed here; a test that wants refusals sets
    // them after this.
    void SetUp() override
    {
        WidgetsTestApplication();
        PlainForm::Refusals = PlainForm::CloseRequests = PlainForm::Destroyed = 0;
    }

    // Runs `step` from inside the event loop, once per call, in order.
    static void Later(std::function<void()> step) { QTimer::singleShot(0, &WidgetsTestApplication(), std::move(step)); }
};

TEST_F(MainBlockRun, StartUpErrorShowsTheApplicationErrorBoxAndEndsWithOne)
{
    // The catcher must exist before MainBlock is called, because the box comes up during that
    // call.
    ModalBoxCatcher catcher;
    const int exitCode = MainBlock(FailingForm1);

    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(catcher.Seen().size(), 1u);
    const SeenBox& box = catcher.Seen()[0];
    EXPECT_EQ(box.Caption, QStringLiteral("Application Error"));
    EXPECT_EQ(box.Text,
        QStringLiteral("Exception EInOutError in module main_block_test at 00000000.\r\nFile not found.\r\n"));
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_EQ(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(FailingFormWasStoredWhileBuilt);
    // Together with the flag above, this shows that the variable was set during construction and
    // cleared again after the failure.
    EXPECT_EQ(FailingForm1, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(MainBlockRun, ClosingTheMainWindowEndsWithZeroAfterDestroyingIt)
{
    bool shownAsMain = false;
    // Queued before MainBlock, which does not return until the loop ends. The window is examined
    // inside the step because it no longer exists once MainBlock is back.
    Later([&] {
        QWidget* main = Application->MainForm();
        shownAsMain = main == PlainForm1 && main->isVisible();
        main->close();
    });

    EXPECT_EQ(MainBlock(PlainForm1), 0);
    EXPECT_TRUE(PlainFormWasStoredWhileBuilt);
    EXPECT_TRUE(shownAsMain);
    EXPECT_EQ(PlainForm::Destroyed, 1);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(MainBlockRun, TheFirstFormCreatedIsTheMainOneAndGetsItsSystemWindowAtOnce)
{
    PlainForm* first = nullptr;
    PlainForm* second = nullptr;
    Application->CreateForm(first);
    Application->CreateForm(second);

    EXPECT_EQ(Application->MainForm(), first);
    // This attribute tells whether the native window exists, which is separate from being shown:
    // the first form has one while still hidden, the second has none yet.
    EXPECT_TRUE(first->testAttribute(Qt::WA_WState_Created));
    EXPECT_FALSE(second->testAttribute(Qt::WA_WState_Created));
    EXPECT_FALSE(first->isVisible());

    Application->DestroyForms();
    // Both pointers dangle after DestroyForms, so the check goes through the static counter.
    EXPECT_EQ(PlainForm::Destroyed, 2);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(MainBlockRun, ARefusedCloseKeepsTheLoopRunning)
{
    PlainForm::Refusals = 1;
    bool stillOpenAfterRefusal = false;
    Later([] { Application->MainForm()->close(); });
    // Runs after the refused close. Were the loop to end on that first request, this step would
    // not set the flag, and the request count would stay at 1.
    Later([&] {
        stillOpenAfterRefusal = Application->MainForm()->isVisible();
        Application->MainForm()->close();
    });

    EXPECT_EQ(MainBlock(PlainForm1), 0);
    EXPECT_TRUE(stillOpenAfterRefusal);
    EXPECT_EQ(PlainForm::CloseRequests, 2);
    EXPECT_EQ(PlainForm::Destroyed, 1);
}

TEST_F(MainBlockRun, TerminationSignalEndsThroughTheSameEndSteps)
{
    // Raised from within the loop, so that it arrives while MainBlock is running. The default
    // action of SIGTERM would kill the test process, leaving no exit code to compare.
    Later([] { std::raise(SIGTERM); });

    EXPECT_EQ(MainBlock(PlainForm1), 0);
    // Shows that the signal leads to an orderly end in which the window's destructor runs.
    EXPECT_EQ(PlainForm::Destroyed, 1);
}

} // namespace
