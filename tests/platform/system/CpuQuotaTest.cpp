// The core count follows a cgroup CPU quota: read from cgroup files laid out as the kernel lays
// them out, and from a real cgroup with a quota where this machine lets the test make one.
#include "system/CpuQuota.h"
#include "system/Workers.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct File {
    const char* Path; // under the folder that stands for the cgroup mounts
    const char* Text;
};

struct QuotaCase {
    const char* Name;
    const char* Cgroups; // /proc/self/cgroup
    std::vector<File> Files;
    std::optional<unsigned> Cores;
};

// The mounts as a machine with both hierarchies has them, under @ (the temporary folder).
const char* const Mounts = "36 27 0:32 / @ rw - tmpfs tmpfs rw\n"
                           "37 36 0:33 / @/cpu rw,relatime - cgroup cgroup rw,cpu,cpuacct\n"
                           "38 36 0:34 / @/memory rw,relatime - cgroup cgroup rw,memory\n"
                           "46 36 0:42 / @/unified rw,relatime shared:5 - cgroup2 cgroup2 rw\n";

const QuotaCase QuotaCases[] = {
    {"V2QuotaOfTwoAndAHalfCores", "0::/ci/job\n", {{"unified/ci/job/cpu.max", "250000 100000\n"}}, 3u},
    {"V2NoQuota", "0::/ci/job\n", {{"unified/ci/job/cpu.max", "max 100000\n"}}, std::nullopt},
    {"V2TightestAbove", "0::/ci/job\n",
        {{"unified/ci/cpu.max", "100000 100000\n"}, {"unified/ci/job/cpu.max", "400000 100000\n"}}, 1u},
    {"V1QuotaOfTwoCores", "4:memory:/ci\n3:cpu,cpuacct:/ci\n0::/\n",
        {{"cpu/ci/cpu.cfs_quota_us", "200000\n"}, {"cpu/ci/cpu.cfs_period_us", "100000\n"},
            {"cpu/cpu.cfs_quota_us", "-1\n"}, {"cpu/cpu.cfs_period_us", "100000\n"}},
        2u},
    {"V1NoQuota", "3:cpu,cpuacct:/\n", {{"cpu/cpu.cfs_quota_us", "-1\n"}, {"cpu/cpu.cfs_period_us", "100000\n"}},
        std::nullopt},
    {"BelowOneCoreIsOne", "0::/\n", {{"unified/cpu.max", "5000 100000\n"}}, 1u},
    {"NoFilesNoQuota", "0::/gone\n3:cpu,cpuacct:/gone\n", {}, std::nullopt},
};

class QuotaFiles : public testing::TestWithParam<QuotaCase> {};

TEST_P(QuotaFiles, GiveTheTightestQuotaInWholeCores)
{
    const QuotaCase& c = GetParam();
    TempFolder folder;
    for (const File& file : c.Files) {
        const auto path = folder.Path() / file.Path;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << file.Text;
    }
    std::string mounts = Mounts;
    for (std::size_t at; (at = mounts.find('@')) != std::string::npos;)
        mounts.replace(at, 1, folder.Path().string());
    EXPECT_EQ(CpuQuotaCores(c.Cgroups, mounts), c.Cores);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuotaFiles, testing::ValuesIn(QuotaCases),
    [](const auto& info) { return std::string(info.param.Name); });

unsigned AffinityCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<unsigned>(CPU_COUNT(&set)) : 0;
}

// A cgroup v1 of the cpu controller, made for the test and removed after it, with this process
// in it for as long as it lives.
class QuotaCgroup {
public:
    explicit QuotaCgroup(long long quota)
    {
        const std::filesystem::path root = "/sys/fs/cgroup/cpu";
        const auto path = root / ("stringsort-test-" + std::to_string(getpid()));
        std::error_code error;
        if (!std::filesystem::create_directory(path, error))
            return;
        path_ = path;
        if (!Write(path_ / "cpu.cfs_period_us", "100000") || !Write(path_ / "cpu.cfs_quota_us", std::to_string(quota))
            || !Write(path_ / "cgroup.procs", std::to_string(getpid())))
            return;
        joined_ = true;
    }
    ~QuotaCgroup()
    {
        if (joined_)
            Write("/sys/fs/cgroup/cpu/cgroup.procs", std::to_string(getpid()));
        if (!path_.empty())
            rmdir(path_.c_str());
    }
    QuotaCgroup(const QuotaCgroup&) = delete;
    QuotaCgroup& operator=(const QuotaCgroup&) = delete;

    bool Joined() const { return joined_; }

private:
    static bool Write(const std::filesystem::path& file, const std::string& text)
    {
        std::ofstream out(file);
        out << text << std::flush;
        return static_cast<bool>(out);
    }

    std::filesystem::path path_;
    bool joined_ = false;
};

TEST(CpuQuota, UsableCoresAreTheQuotasWhenItIsTighterThanTheAffinity)
{
    if (AffinityCores() < 3)
        GTEST_SKIP() << "a quota of two cores is no tighter than this process's " << AffinityCores() << " cores";
    if (access("/sys/fs/cgroup/cpu/cgroup.procs", W_OK) != 0)
        GTEST_SKIP() << "no writable cgroup v1 cpu hierarchy at /sys/fs/cgroup/cpu to make a quota in";
    QuotaCgroup cgroup(200000);
    if (!cgroup.Joined())
        GTEST_SKIP() << "this process could not be put in a cgroup with a quota";
    EXPECT_EQ(CpuQuotaCores(), 2u);
    EXPECT_EQ(UsableCores(), 2u); // the first call: nothing was read before the quota was set
}

} // namespace
