// The sorted terms as the real window shows them under locales whose script or case rules
// count. The program's code page is chosen once a process, so each locale runs in a process
// of its own, which prints the rows of ListBox2.
#include "window/Unit1.h"
#include "sorting/WorkingState.h"

#include "tests/support/TempFolder.h"
#include "tests/support/WidgetsTestApplication.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// In the child: the window under `locale`, `bytes` as the terms file, Button3 pressed; the rows
// of ListBox2 go to standard error as "rows: a b c", and the process ends.
[[noreturn]] void PrintSortedRows(const char* locale, std::string_view bytes)
{
    WidgetsTestApplication(locale);
    std::string rows = "rows:";
    {
        TempFolder folder;
        folder.Write("term.txt", bytes);
        Unit1::Initialization();
        TForm1 form;
        form.show();
        if (QTest::qWaitForWindowExposed(&form)) {
            QTest::mouseClick(form.Button3, Qt::LeftButton);
            ProcessPostedEvents();
            for (int i = 0; i < form.ListBox2->model()->rowCount(); ++i)
                rows += ' ' + form.ListBox2->model()->index(i, 0).data().toString().toStdString();
        }
        Unit1::Finalization();
    }
    std::fprintf(stderr, "%s\n", rows.c_str());
    std::fflush(stderr);
    std::_Exit(0);
}

struct LocaleCase {
    const char* Locale;
    std::string_view Bytes; // in the locale's code page
    const char* Rows;
};

const LocaleCase LocaleCases[] = {
    // windows-1250; Serbian Latin puts č and ć after c, š after s, ž after z.
    {"sr_RS.UTF-8@latin",
        "\x9E"
        "ar\nzz\n\x9A"
        "al\nsz\nd\n\xE6up\n\xE8"
        "a\ncz\n"sv,
        "rows: cz ča ćup d sz šal zz žar\n"},
    {"sr_ME.UTF-8",
        "\xE8"
        "a\ncz\n"sv,
        "rows: cz ča\n"},
    // windows-1251, the page of Uzbek in Cyrillic letters.
    {"uz_UZ.UTF-8@cyrillic", "\xF3\xEB\n\xE0\xEB\xEC\xE0\n"sv, "rows: алма ул\n"},
    // windows-1254: I and ı are one letter in two cases, İ and i another.
    {"tr_TR.UTF-8", "\xDDzmir\nince\nIrmak\n\xFDrmak\n"sv, "rows: Irmak ırmak ince İzmir\n"},
    // windows-1253: a final ς is a letter of its own, and ΟΔΟΣ is οδος in capitals.
    {"el_GR.UTF-8", "\xEF\xE4\xEF\xF3\n\xCF\xC4\xCF\xD3\n\xEF\xE4\xEF\xF2\n"sv, "rows: οδοσ ΟΔΟΣ οδος\n"},
};

TEST(Form1Locale, ListBox2ShowsTheTermsInTheLocalesOrder)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, not a copy of this one
    for (const auto& c : LocaleCases)
        EXPECT_EXIT(PrintSortedRows(c.Locale, c.Bytes), testing::ExitedWithCode(0), c.Rows) << c.Locale;
}

} // namespace
