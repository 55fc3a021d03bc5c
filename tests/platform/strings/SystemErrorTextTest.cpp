// The system's error texts as messages quote them.
#include "strings/SystemErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(SystemErrorText, LosesTrailingSpacesControlCharactersAndPeriods)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"No such file or directory", "No such file or directory"},
        {"Access is denied.\r\n", "Access is denied"},
        {"Busy. . \t\x7F", "Busy"},
        {"e.g. one. two", "e.g. one. two"},
        {" ...\n", ""},
        {"", ""},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(TrimSystemText(text), trimmed) << text;
}

TEST(SystemErrorText, IsTheSystemsTextForTheCode)
{
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemErrorText(EISDIR), "Is a directory");
}

} // namespace
