// Clicks that come while a long press runs wait in the queue: once the press is over each of
// them runs, in the order they came, and none is lost.
#include "tests/support/ManyTerms.h"
#include "WindowPresses.h"

#include <QMouseEvent>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// What one click had done once its handler was over.
struct AfterClick {
    std::string Button, Label1, Label2;
    int ListBox1 = 0, ListBox2 = 0;
    bool operator==(const AfterClick&) const = default;
};

void PrintTo(const AfterClick& after, std::ostream* out)
{
    *out << after.Button << ": Label1 \"" << after.Label1 << "\", Label2 \"" << after.Label2 << "\", " << after.ListBox1
         << " and " << after.ListBox2 << " items";
}

// A press and a release in the middle of `button`, as the window system queues them.
std::vector<std::unique_ptr<QMouseEvent>> ClickOf(TButton* button)
{
    const QPointF local(button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(local);
    std::vector<std::unique_ptr<QMouseEvent>> events;
    events.push_back(std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier));
    events.push_back(std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier));
    return events;
}

using QueuedClicks = WindowPresses;

TEST_F(QueuedClicks, EachRunsAfterTheLongPressInTheOrderTheyCame)
{
    constexpr int Terms = 500'000;
    folder_.Write("alphabet.txt", "cba\n");
    folder_.Write("term.txt", ManyTerms(Terms));

    std::vector<AfterClick> done;
    std::atomic<bool> pressing = false;
    for (TButton* button : {Form1->Button1, Form1->Button6, Form1->Button2, Form1->Button3}) {
        // After the button's own handler, which was connected first.
        QObject::connect(button, &QAbstractButton::clicked, button, [&done, &pressing, button] {
            pressing = false;
            done.push_back({button->objectName().toStdString(), Form1->Label1->Caption(), Form1->Label2->Caption(),
                Form1->ListBox1->Items->Count(), Form1->ListBox2->Items->Count()});
        });
    }

    // Made here, posted from another thread while the sort runs, as a user's clicks come in.
    std::vector<std::pair<TButton*, std::unique_ptr<QMouseEvent>>> queued;
    for (TButton* button : {Form1->Button1, Form1->Button6, Form1->Button1, Form1->Button2, Form1->Button6})
        for (auto& event : ClickOf(button))
            queued.emplace_back(button, std::move(event));
    std::atomic<bool> postedDuringThePress = false;
    std::thread user([&] {
        while (!pressing)
            std::this_thread::yield();
        for (auto& [button, event] : queued)
            QCoreApplication::postEvent(button, event.release());
        postedDuringThePress = pressing.load();
    });

    pressing = true;
    const Boxes boxes = Press(Form1->Button3);
    user.join();
    ASSERT_TRUE(postedDuringThePress) << "the sort was over before the clicks came";
    EXPECT_EQ(boxes, Boxes{});

    const std::vector<AfterClick> expected = {
        {"Button3", "", "", 0, Terms},
        {"Button1", "cba", "", 0, Terms},
        {"Button6", "cba", "abc", 0, Terms},
        {"Button1", "cbacba", "abc", 0, Terms},
        {"Button2", "cbacba", "abc", Terms, Terms},
        {"Button6", "cbacba", "aabbcc", Terms, Terms},
    };
    EXPECT_EQ(done, expected);
    ExpectRowsShown();
}

} // namespace
