// A pids cgroup (v2, or else v1) that holds a process at the number of tasks it has, so that
// no new thread can start in it: as a container's or a user's process limit does.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace thread_hold {

inline int ThreadsOf(pid_t pid)
{
    int count = 0;
    for ([[maybe_unused]] const auto& task :
        std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task"))
        ++count;
    return count;
}

inline std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

} // namespace thread_hold

class ThreadHold {
public:
    explicit ThreadHold(pid_t pid) : pid_(pid)
    {
        using namespace thread_hold;
        for (const auto& [root, kind] : PidsHierarchies()) {
            const std::filesystem::path group = root / ("stringsort-hold-" + std::to_string(getpid()));
            std::error_code error;
            std::filesystem::create_directory(group, error);
            if (error || !std::filesystem::exists(group / "pids.max")) {
                std::filesystem::remove(group, error);
                reason_ += kind + " at " + root.string() + " has no pids controller to use; ";
                continue;
            }
            if (WriteText(group / "pids.max", std::to_string(ThreadsOf(pid)))
                && WriteText(group / "cgroup.procs", std::to_string(pid))) {
                group_ = group;
                parent_ = root;
                // The count again, now that nothing more can start: a thread begun meanwhile counts.
                WriteText(group / "pids.max", std::to_string(ThreadsOf(pid)));
                return;
            }
            std::filesystem::remove(group, error);
            reason_ += "could not move the program into " + group.string() + "; ";
        }
        if (reason_.empty())
            reason_ = "no pids cgroup hierarchy is mounted";
    }
    ~ThreadHold()
    {
        using thread_hold::WriteText;
        if (group_.empty())
            return;
        WriteText(parent_ / "cgroup.procs", std::to_string(pid_)); // fails once it has ended
        std::error_code ignored;
        std::filesystem::remove(group_, ignored);
    }
    ThreadHold(const ThreadHold&) = delete;
    ThreadHold& operator=(const ThreadHold&) = delete;

    bool Ok() const { return !group_.empty(); }
    const std::string& Reason() const { return reason_; }
    // How often a new task was refused.
    long Refusals() const
    {
        std::istringstream events(thread_hold::ReadText(group_ / "pids.events"));
        std::string name;
        long count = 0;
        while (events >> name >> count)
            if (name == "max")
                return count;
        return -1;
    }

private:
    static std::vector<std::pair<std::filesystem::path, std::string>> PidsHierarchies()
    {
        std::vector<std::pair<std::filesystem::path, std::string>> found;
        std::istringstream mounts(thread_hold::ReadText("/proc/self/mounts"));
        for (std::string line; std::getline(mounts, line);) {
            std::istringstream fields(line);
            std::string device, point, type, options;
            fields >> device >> point >> type >> options;
            if (type == "cgroup2")
                found.insert(found.begin(), {point, "cgroup2"});
            else if (type == "cgroup" && ("," + options + ",").find(",pids,") != std::string::npos)
                found.emplace_back(point, "cgroup v1");
        }
        return found;
    }

    pid_t pid_;
    std::filesystem::path group_;
    std::filesystem::path parent_;
    std::string reason_;
};
