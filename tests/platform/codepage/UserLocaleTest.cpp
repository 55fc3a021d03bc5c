// The user's locale set category by category: an uninstalled character type keeps the
// language of the system's messages and the other categories as the environment names them.
#include "codepage/UserLocale.h"
#include "strings/SystemErrorText.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct LocaleCase {
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Environment;
    const char* Ctype;
    const char* Collate;
    const char* Messages;
    const char* NotFound; // the system's text for ENOENT
};

const char* const German = "Datei oder Verzeichnis nicht gefunden";
const char* const English = "No such file or directory";

const LocaleCase LocaleCases[] = {
    {"AllInstalled", {{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", German},
    {"CtypeNotInstalled", {{"LANG", "de_DE.UTF-8"}, {"LC_CTYPE", "ru_RU.UTF-8"}}, "C.UTF-8", "de_DE.UTF-8",
        "de_DE.UTF-8", German},
    {"MessagesNotInstalled", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "xx_NOWHERE.UTF-8"}}, "de_DE.UTF-8",
        "de_DE.UTF-8", "C", English},
    {"CollateNotInstalledCtypeGiven",
        {{"LANG", "de_DE.UTF-8"}, {"LC_COLLATE", "sv_SE.UTF-8"}, {"LC_CTYPE", "de_DE.UTF-8"}}, "de_DE.UTF-8", "C",
        "de_DE.UTF-8", German},
    {"AllOverriddenByAMissingOne", {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}, "C.UTF-8", "C", "C", English},
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.Name; }

class UserLocale : public testing::TestWithParam<LocaleCase> {
protected:
    // A German locale of the test's own, and no other but the system's own C.UTF-8, whatever
    // the machine has installed.
    static void SetUpTestSuite()
    {
        folder_ = new TempFolder;
        const std::string command
            = "localedef -i de_DE -f UTF-8 " + (folder_->Path() / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
        built_ = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    static TempFolder* folder_;
    static bool built_;
};

TempFolder* UserLocale::folder_ = nullptr;
bool UserLocale::built_ = false;

// What a child process with `environment` sees after SetUserLocale: the categories' names and
// the system's text for ENOENT, one a line.
std::string InChild(const LocaleCase& c, const std::string& locales)
{
    int answer[2];
    if (pipe(answer) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        for (const char* name : {"LC_ALL", "LANG", "LANGUAGE", "LC_CTYPE", "LC_COLLATE", "LC_MESSAGES"})
            unsetenv(name);
        setenv("LOCPATH", locales.c_str(), 1);
        for (const auto& [name, value] : c.Environment)
            setenv(name, value, 1);
        SetUserLocale();
        std::string seen;
        for (const int category : {LC_CTYPE, LC_COLLATE, LC_MESSAGES})
            seen += std::string(std::setlocale(category, nullptr)) + "\n";
        seen += SystemErrorText(ENOENT);
        const bool written = write(answer[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size());
        _exit(written ? 0 : 1);
    }
    close(answer[1]);
    std::string seen;
    char buffer[256];
    for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<std::size_t>(n));
    close(answer[0]);
    waitpid(child, nullptr, 0);
    return seen;
}

TEST_P(UserLocale, EachCategoryThatIsInstalledIsSet)
{
    if (!built_)
        GTEST_SKIP() << "localedef could not build de_DE.UTF-8 (the locales package holds its sources)";
    if (access("/usr/share/locale/de/LC_MESSAGES/libc.mo", R_OK) != 0)
        GTEST_SKIP() << "the C library's German messages are not installed (libc-l10n)";
    const LocaleCase& c = GetParam();
    const std::string locales = folder_->Path().string() + ":/usr/lib/locale";
    EXPECT_EQ(InChild(c, locales), std::string(c.Ctype) + "\n" + c.Collate + "\n" + c.Messages + "\n" + c.NotFound);
}

INSTANTIATE_TEST_SUITE_P(Table, UserLocale, testing::ValuesIn(LocaleCases),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
