// The texts of the error displays: the "." rule, the start-up error text, what is taken
// from each kind of exception, and the default application title.
#include "application/ErrorMessage.h"
#include "application/Executable.h"
#include "application/StartupError.h"
#include "errors/Exceptions.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

// Both members are zero-terminated literals, so a message with a zero byte inside cannot be
// written in this table; ErrorBoxPeriodBytes covers those with std::string.
struct PeriodCase {
    const char* Message;
    const char* Shown;
};

class ErrorBoxPeriod : public testing::TestWithParam<PeriodCase> {};

TEST_P(ErrorBoxPeriod, AppendsOnlyAfterALastByteAboveThePeriod)
{
    EXPECT_EQ(ErrorBoxText(GetParam().Message), GetParam().Shown);
}

// The rule compares the last byte with "." (0x2E). "/" (0x2F) and "0" (0x30) lie just above it and
// get a period, while "-" (0x2D), ")" and "!" lie below and do not. The bytes 0xC0 and 0xFF must
// count as unsigned: as signed chars they would be negative and get no period.
INSTANTIATE_TEST_SUITE_P(Table, ErrorBoxPeriod,
    testing::Values(PeriodCase{"", ""}, PeriodCase{"File not found", "File not found."}, PeriodCase{"Done.", "Done."},
        PeriodCase{".", "."}, PeriodCase{"Why?", "Why?."}, PeriodCase{"Path:", "Path:."},
        PeriodCase{"I/O error 32", "I/O error 32."}, PeriodCase{"0", "0."}, PeriodCase{"/", "/."},
        PeriodCase{"Stop!", "Stop!"}, PeriodCase{"(see above)", "(see above)"}, PeriodCase{"trailing ", "trailing "},
        PeriodCase{"a-", "a-"}, PeriodCase{"\xC0", "\xC0."}, // Cyrillic capital A
        PeriodCase{"\xFF", "\xFF."}),                        // Cyrillic small ya
    [](const auto& info) { return CaseName(info.param.Message); });

TEST(ErrorBoxPeriodBytes, LooksAtTheLastByteEvenAfterAByteZero)
{
    using namespace std::string_literals;
    // The s suffix keeps the full length of three bytes; as a plain C string the text would end at
    // the zero and only "a" would be tested.
    EXPECT_EQ(ErrorBoxText("a\0b"s), "a\0b."s);
    // Here the last byte is the zero itself, which is below ".", so nothing is added.
    EXPECT_EQ(ErrorBoxText("a\0"s), "a\0"s);
}

TEST(StartupErrorText, FillsClassModuleAddressAndMessage)
{
    EXPECT_EQ(StartupErrorText("EInOutError", "stringsort", 0, "File not found"),
        "Exception EInOutError in module stringsort at 00000000.\r\nFile not found.\r\n");
    // The address is padded to eight digits and written in capitals: 0x4A3bc becomes 0004A3BC.
    EXPECT_EQ(StartupErrorText("EFOpenError", "stringsort", 0x4A3bc, "Done."),
        "Exception EFOpenError in module stringsort at 0004A3BC.\r\nDone.\r\n");
}

TEST(StartupErrorText, AddsThePeriodUnlessTheMessageIsEmptyOrEndsInOne)
{
    // An empty message still gets its own line end, so the text closes with two line breaks in a
    // row.
    EXPECT_EQ(StartupErrorText("E", "m", 0, ""), "Exception E in module m at 00000000.\r\n\r\n");
    // This rule differs from ErrorBoxText, which leaves "Stop!" and a closing bracket alone; here
    // only an empty message or a final period prevents the addition.
    EXPECT_EQ(StartupErrorText("E", "m", 0, "Stop!"), "Exception E in module m at 00000000.\r\nStop!.\r\n");
    EXPECT_EQ(StartupErrorText("E", "m", 0, "(x)"), "Exception E in module m at 00000000.\r\n(x).\r\n");
}

// DescribeCurrentError takes no argument and reads the exception being handled, so it has to be
// called inside the catch block. If `raise` returns normally, the placeholder class name makes the
// caller's first check fail.
template <class Throw>
ErrorDescription DescribeThrown(Throw raise)
{
    try {
        raise();
    } catch (...) {
        return DescribeCurrentError();
    }
    return {"nothing thrown", ""};
}

TEST(DescribeCurrentError, TakesClassAndMessageOfEachKindOfError)
{
    const auto fileError = DescribeThrown([] { throw EFOpenError("Cannot open file \"C:\\term.txt\". No such file"); });
    EXPECT_EQ(fileError.ClassName, "EFOpenError");
    EXPECT_EQ(fileError.Message, "Cannot open file \"C:\\term.txt\". No such file");

    const auto ioError = DescribeThrown([] { throw EInOutError(2, "File not found"); });
    EXPECT_EQ(ioError.ClassName, "EInOutError");
    EXPECT_EQ(ioError.Message, "File not found");

    const auto memory = DescribeThrown([] { throw std::bad_alloc(); });
    EXPECT_EQ(memory.ClassName, "std::bad_alloc");
    // The message is a fixed text, not what the exception's own what() returns.
    EXPECT_EQ(memory.Message, "Out of memory");

    const auto standard = DescribeThrown([] { throw std::runtime_error("broken"); });
    EXPECT_EQ(standard.ClassName, "std::runtime_error");
    EXPECT_EQ(standard.Message, "broken");

    // An int has no what() to ask, so the type's name serves as the class and is also built into
    // the message.
    const auto unknown = DescribeThrown([] { throw 42; });
    EXPECT_EQ(unknown.ClassName, "int");
    EXPECT_EQ(unknown.Message, "Unknown error of type int");
}

struct TitleCase {
    const char* ExecutablePath;
    const char* Title;
};

// Named in test listings by the path, not the case's bytes.
void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.ExecutablePath; }

class DefaultTitleRule : public testing::TestWithParam<TitleCase> {};

TEST_P(DefaultTitleRule, FileNameCutAtFirstDotRestInLowerCase)
{
    EXPECT_EQ(DefaultTitle(QString::fromUtf8(GetParam().ExecutablePath)), QString::fromUtf8(GetParam().Title));
}

// "StringSort.v2.bin" tells the first dot from the last: cutting at the last would leave
// "Stringsort.v2". A name that starts with a dot leaves nothing. The first letter keeps its case,
// so "éCOLE" gives "école", not "École", and the lowering works on characters beyond ASCII.
INSTANTIATE_TEST_SUITE_P(Table, DefaultTitleRule,
    testing::Values(TitleCase{"/usr/bin/stringsort", "stringsort"}, TitleCase{"/opt/x/STRINGSORT.EXE", "Stringsort"},
        TitleCase{"/opt/x/StringSort.v2.bin", "Stringsort"}, TitleCase{"stringsort", "stringsort"},
        TitleCase{"/home/u/.hidden", ""}, TitleCase{"/home/u/ПРОГРАММА", "Программа"},
        TitleCase{"/home/u/éCOLE", "école"}),
    [](const auto& info) { return CaseName(info.param.ExecutablePath); });

} // namespace
