// Reading the CPU quota of this process's cgroups: where each hierarchy is mounted, which
// cgroup the process is in, and the quota of that cgroup and of every one above it.
#include "system/CpuQuota.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Fields(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator))
        fields.push_back(field);
    if (!line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

// Whole cores for `quota` microseconds a `period`, or none for no quota.
std::optional<unsigned> CoresOf(long long quota, long long period)
{
    if (quota <= 0 || period <= 0)
        return std::nullopt;
    return static_cast<unsigned>(std::max<long long>(1, (quota + period - 1) / period));
}

std::optional<long long> Number(const std::string& text)
{
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        return used > 0 ? std::optional<long long>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// "max 100000" or "200000 100000".
std::optional<unsigned> V2Quota(const std::string& folder)
{
    std::istringstream in(ReadText(folder + "/cpu.max"));
    std::string quota, period;
    if (!(in >> quota >> period) || quota == "max")
        return std::nullopt;
    const auto q = Number(quota), p = Number(period);
    return q && p ? CoresOf(*q, *p) : std::nullopt;
}

std::optional<unsigned> V1Quota(const std::string& folder)
{
    const auto q = Number(ReadText(folder + "/cpu.cfs_quota_us")), p = Number(ReadText(folder + "/cpu.cfs_period_us"));
    return q && p ? CoresOf(*q, *p) : std::nullopt;
}

struct Mount {
    std::string root;  // the hierarchy's folder that is mounted
    std::string point; // where
    bool v2;
    std::vector<std::string> controllers; // v1's, from its options
};

std::vector<Mount> CgroupMounts(const std::string& mountinfo)
{
    std::vector<Mount> mounts;
    std::istringstream lines(mountinfo);
    for (std::string line; std::getline(lines, line);) {
        // id parent major:minor root point options [optional…] - type source superoptions
        const auto dash = line.find(" - ");
        if (dash == std::string::npos)
            continue;
        std::istringstream before(line.substr(0, dash)), after(line.substr(dash + 3));
        std::string id, parent, device, root, point, type, source, superOptions;
        before >> id >> parent >> device >> root >> point;
        after >> type >> source >> superOptions;
        if (type == "cgroup2")
            mounts.push_back({root, point, true, {}});
        else if (type == "cgroup")
            mounts.push_back({root, point, false, Fields(superOptions, ',')});
    }
    return mounts;
}

// The tightest quota from the cgroup's folder up to the mount point.
template <class Read>
std::optional<unsigned> TightestUp(const Mount& mount, const std::string& cgroup, Read read)
{
    // The part of the cgroup's path below the mounted root.
    std::string below = cgroup;
    if (mount.root != "/") {
        if (below.compare(0, mount.root.size(), mount.root) != 0)
            return std::nullopt; // the cgroup is not under this mount
        below.erase(0, mount.root.size());
    }
    std::optional<unsigned> tightest;
    for (;;) {
        while (!below.empty() && below.back() == '/')
            below.pop_back();
        if (const auto cores = read(mount.point + below))
            tightest = tightest ? std::min(*tightest, *cores) : *cores;
        if (below.empty())
            break;
        const auto slash = below.rfind('/');
        below.erase(slash == std::string::npos ? 0 : slash);
    }
    return tightest;
}

} // namespace

std::optional<unsigned> CpuQuotaCores(const std::string& cgroups, const std::string& mountinfo)
{
    const auto mounts = CgroupMounts(mountinfo);
    std::optional<unsigned> tightest;
    const auto take = [&](std::optional<unsigned> cores) {
        if (cores)
            tightest = tightest ? std::min(*tightest, *cores) : *cores;
    };
    std::istringstream lines(cgroups);
    for (std::string line; std::getline(lines, line);) {
        // hierarchy-id:controllers:path; v2's is 0::path
        const auto first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        const auto listed = Fields(controllers, ',');
        const bool cpu = std::find(listed.begin(), listed.end(), "cpu") != listed.end();
        for (const Mount& mount : mounts) {
            if (controllers.empty() && mount.v2)
                take(TightestUp(mount, path, V2Quota));
            else if (cpu && !mount.v2
                && std::find(mount.controllers.begin(), mount.controllers.end(), "cpu") != mount.controllers.end())
                take(TightestUp(mount, path, V1Quota));
        }
    }
    return tightest;
}

std::optional<unsigned> CpuQuotaCores()
{
    return CpuQuotaCores(ReadText("/proc/self/cgroup"), ReadText("/proc/self/mountinfo"));
}
