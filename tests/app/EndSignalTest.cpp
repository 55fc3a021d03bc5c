// SIGTERM and SIGHUP through the main block with the real window: whenever the signal comes
// (the program idle, a long sort running, an error box open), the program ends through its
// usual end steps with exit code 0, and a press that runs goes on to its end first.
#include "app/MainBlock.h"
#include "tests/support/ManyTerms.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WidgetsTestApplication.h"
#include "window/Unit1.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <string>
#include <thread>

namespace {

struct EndSignal {
    const char* name;
    int signal;
};

const EndSignal EndSignalCases[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};

class EndSignals : public ::testing::TestWithParam<EndSignal> {
protected:
    void SetUp() override { WidgetsTestApplication(); }

    // Runs `step` from inside the event loop, once.
    static void Later(std::function<void()> step) { QTimer::singleShot(0, &WidgetsTestApplication(), std::move(step)); }

    TempFolder folder_;
};

void PrintTo(const EndSignal& end, std::ostream* out) { *out << end.name; }

TEST_P(EndSignals, WhileIdleEndWithZeroAfterTheWindowIsDestroyed)
{
    Later([] { std::raise(GetParam().signal); });

    EXPECT_EQ(MainBlock(Form1), 0);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_P(EndSignals, DuringALongSortEndWithZeroOnceTheSortHasAddedEveryTerm)
{
    constexpr int Terms = 500'000;
    folder_.Write("term.txt", ManyTerms(Terms));
    std::atomic<bool> pressing = false;
    std::atomic<bool> sent = false;
    bool sentDuringThePress = false;
    int added = -1;
    std::thread sender([&] {
        while (!pressing)
            std::this_thread::yield();
        kill(getpid(), GetParam().signal);
        sent = true;
    });
    Later([&] {
        pressing = true;
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        sentDuringThePress = sent;
        added = Form1->ListBox2->Items->Count();
    });

    EXPECT_EQ(MainBlock(Form1), 0);
    sender.join();
    EXPECT_TRUE(sentDuringThePress) << "the sort was over before the signal came";
    EXPECT_EQ(added, Terms);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_P(EndSignals, WhileAnErrorBoxIsOpenEndWithZeroAndTheBoxGoes)
{
    QString boxText;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || !boxText.isEmpty())
            return;
        boxText = box->text(); // left open: the signal is what ends it
        std::raise(GetParam().signal);
    });
    watch.start();
    Later([] { QTest::mouseClick(Form1->Button1, Qt::LeftButton); }); // no alphabet.txt

    EXPECT_EQ(MainBlock(Form1), 0);
    EXPECT_EQ(boxText, QStringLiteral("File not found."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignals, ::testing::ValuesIn(EndSignalCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
