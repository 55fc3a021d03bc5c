// The real window for the fault tests: presses that return the text of every error box they
// bring up, and a copy of what the controls hold.
#pragma once

#include "tests/support/ItemsOf.h"
#include "tests/support/ModalBoxCatcher.h"
#include "tests/support/OpenForm1.h"
#include "tests/support/TempFolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

using Boxes = std::vector<QString>;

// What the four controls hold.
struct Held {
    std::string Label1, Label2;
    Items ListBox1, ListBox2;
    bool operator==(const Held&) const = default;
};

inline void PrintTo(const Held& held, std::ostream* out)
{
    auto shortened = [](const std::string& text) {
        return testing::PrintToString(text.size() > 80 ? text.substr(0, 80) + "..." : text);
    };
    *out << "Label1 " << shortened(held.Label1) << ", Label2 " << shortened(held.Label2) << ", ListBox1 "
         << held.ListBox1.size() << " items, ListBox2 " << held.ListBox2.size() << " items";
}

// Readable failure messages for box texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

inline QString BoxText(const std::string& message) { return QString::fromUtf8(message + "."); }

// Ends the process with a message when a test does not get past a press: a hang is a fault
// of its own, and the message says so rather than leaving it to the run's timeout.
class HangWatch {
public:
    explicit HangWatch(unsigned seconds)
    {
        std::signal(SIGALRM, [](int) {
            const char message[] = "\nhang: a press has not returned\n";
            [[maybe_unused]] const ssize_t written = write(2, message, sizeof message - 1);
            _exit(3);
        });
        alarm(seconds);
    }
    ~HangWatch() { alarm(0); }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;
};

class WindowPresses : public OpenForm1 {
protected:
    // Clicks `button` with the mouse, lets the posted work run (labels laid out, rows shown),
    // and returns the text of every box that came up meanwhile, closed with its OK button.
    static Boxes Press(TButton* button)
    {
        ModalBoxCatcher catcher;
        button->setFocus();
        QTest::mouseClick(button, Qt::LeftButton);
        ProcessPostedEvents();
        Boxes texts;
        for (const SeenBox& box : catcher.Seen())
            texts.push_back(box.Text);
        return texts;
    }

    static Held NowHeld()
    {
        return {Form1->Label1->Caption(), Form1->Label2->Caption(), ItemsOf(*Form1->ListBox1->Items),
            ItemsOf(*Form1->ListBox2->Items)};
    }

    // The views show every item the lists hold.
    static void ExpectRowsShown()
    {
        for (TListBox* list : {Form1->ListBox1, Form1->ListBox2})
            EXPECT_EQ(list->model()->rowCount(), list->Items->Count()) << list->objectName().toStdString();
    }

    TempFolder folder_;
};
