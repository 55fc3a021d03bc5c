// The default error display on real widgets: an error in a click handler, or one that
// escapes any event, shows the stop box captioned with the title; then the program goes on.
#include "tests/support/ModalBoxCatcher.h"
#include "tests/support/ShownAndActive.h"
#include "tests/support/WidgetsTestApplication.h"

#include "errors/Exceptions.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

// A window with a button whose handler fails the way the program's operations do, and one
// that just counts its presses. The failing handler hands its error on as the controls do.
class Window : public QWidget {
public:
    template <class Fail>
    explicit Window(Fail fail)
    {
        auto* layout = new QVBoxLayout(this);
        Failing = new QPushButton("fail", this);
        Counting = new QPushButton("count", this);
        layout->addWidget(Failing);
        layout->addWidget(Counting);
        QObject::connect(Failing, &QPushButton::clicked, [this, fail] {
            try {
                ++FailingPresses;
                fail(*this);
            } catch (...) {
                Application->HandleException(nullptr);
            }
        });
        QObject::connect(Counting, &QPushButton::clicked, [this] { ++CountingPresses; });
    }

    QPushButton* Failing;
    QPushButton* Counting;
    int FailingPresses = 0;
    int CountingPresses = 0;
};

class ErrorDisplay : public testing::Test {
protected:
    void SetUp() override { WidgetsTestApplication(); }
};

TEST_F(ErrorDisplay, HandlerErrorShowsTheStopBoxThenEverythingWorksAgain)
{
    Window window([](Window& self) {
        self.Failing->grabMouse();
        throw EInOutError(2, "File not found");
    });
    ASSERT_TRUE(ShownAndActive(window));
    window.Failing->setFocus();

    ModalBoxCatcher catcher;
    QTest::mouseClick(window.Failing, Qt::LeftButton);

    ASSERT_EQ(catcher.Seen().size(), 1u);
    const SeenBox& box = catcher.Seen()[0];
    EXPECT_EQ(box.Caption, QCoreApplication::applicationName()) << "the application's title";
    EXPECT_EQ(box.Caption, QStringLiteral("error_display_test"));
    EXPECT_EQ(box.Text, QStringLiteral("File not found."));
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_EQ(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box.Modality, Qt::ApplicationModal);
    EXPECT_EQ(box.MouseGrabber, nullptr);

    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == window.Failing; }));
    EXPECT_EQ(QApplication::activeWindow(), &window);

    QTest::mouseClick(window.Counting, Qt::LeftButton);
    EXPECT_EQ(window.CountingPresses, 1);
    QTest::keyClick(window.Failing, Qt::Key_Space);
    EXPECT_EQ(window.FailingPresses, 2);
    EXPECT_EQ(catcher.Seen().size(), 2u);
}

TEST_F(ErrorDisplay, OutOfMemoryInAHandlerIsShownAndTheProgramCarriesOn)
{
    Window window([](Window&) { throw std::bad_alloc(); });
    ASSERT_TRUE(ShownAndActive(window));

    ModalBoxCatcher catcher;
    QTest::mouseClick(window.Failing, Qt::LeftButton);

    ASSERT_EQ(catcher.Seen().size(), 1u);
    EXPECT_EQ(catcher.Seen()[0].Text, QStringLiteral("Out of memory."));
    QTest::mouseClick(window.Counting, Qt::LeftButton);
    EXPECT_EQ(window.CountingPresses, 1);
}

TEST_F(ErrorDisplay, ShowsTheMessageAsPlainTextInTheSystemCharset)
{
    // The tests run in C.UTF-8, so the system's text is read as UTF-8.
    Window window([](Window&) { throw EFOpenError("Cannot open file \"<b>C:\\term.txt</b>\". Нет файла"); });
    ASSERT_TRUE(ShownAndActive(window));

    ModalBoxCatcher catcher;
    QTest::mouseClick(window.Failing, Qt::LeftButton);

    ASSERT_EQ(catcher.Seen().size(), 1u);
    EXPECT_EQ(catcher.Seen()[0].Text, QStringLiteral("Cannot open file \"<b>C:\\term.txt</b>\". Нет файла."));
}

// Throws out of an ordinary event handler, where no control catches it.
class FailingEdit : public QLineEdit {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F2)
            throw std::runtime_error("Key handler failed");
        QLineEdit::keyPressEvent(event);
    }
};

TEST_F(ErrorDisplay, ErrorEscapingAnyEventReachesTheDisplayAndTheLoopGoesOn)
{
    FailingEdit edit;
    ASSERT_TRUE(ShownAndActive(edit));

    ModalBoxCatcher catcher;
    QTest::keyClick(&edit, Qt::Key_F2);

    ASSERT_EQ(catcher.Seen().size(), 1u);
    EXPECT_EQ(catcher.Seen()[0].Text, QStringLiteral("Key handler failed."));
    QTest::keyClicks(&edit, "ok");
    EXPECT_EQ(edit.text(), QStringLiteral("ok"));
}

} // namespace
