// A pids cgroup (v2, or else v1) that holds a process at the number of tasks it has, so that
// no new thread can start in it: as a container's or a user's process limit does. Where none is
// mounted, root mounts one for the hold's life.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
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
        if (TryHierarchies(PidsHierarchies()))
            return;
        // A clean machine or root may have no hierarchy mounted; root can mount one of its own.
        if (geteuid() == 0 && TryHierarchies(OwnHierarchy()))
            return;
        // A user's process limit (RLIMIT_NPROC) is no stand-in: it is weighed against every task
        // of the user, so other processes ending let the held one start threads again, and
        // nothing counts its refusals to show that it held.
        reason_ += geteuid() == 0 ? "no pids cgroup could be used"
                                  : "no pids cgroup is writable, and only root could mount one";
        reason_ += " (RLIMIT_NPROC is not used: it counts all of the user's tasks, not the program's)";
    }
    ~ThreadHold()
    {
        using thread_hold::WriteText;
        if (!group_.empty()) {
            WriteText(parent_ / "cgroup.procs", std::to_string(pid_)); // fails once it has ended
            std::error_code ignored;
            std::filesystem::remove(group_, ignored);
        }
        if (!mounted_.empty()) {
            umount2(mounted_.c_str(), MNT_DETACH);
            rmdir(mounted_.c_str());
        }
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
    using Hierarchies = std::vector<std::pair<std::filesystem::path, std::string>>;

    bool TryHierarchies(const Hierarchies& hierarchies)
    {
        using namespace thread_hold;
        for (const auto& [root, kind] : hierarchies) {
            const std::filesystem::path group = root / ("stringsort-hold-" + std::to_string(getpid()));
            std::error_code error;
            std::filesystem::create_directory(group, error);
            if (error || !std::filesystem::exists(group / "pids.max")) {
                std::filesystem::remove(group, error);
                reason_ += kind + " at " + root.string() + " has no pids controller to use; ";
                continue;
            }
            if (WriteText(group / "pids.max", std::to_string(ThreadsOf(pid_)))
                && WriteText(group / "cgroup.procs", std::to_string(pid_))) {
                group_ = group;
                parent_ = root;
                // The count again, now that nothing more can start: a thread begun meanwhile counts.
                WriteText(group / "pids.max", std::to_string(ThreadsOf(pid_)));
                return true;
            }
            std::filesystem::remove(group, error);
            reason_ += "could not move the program into " + group.string() + "; ";
        }
        return false;
    }

    // The pids hierarchy (v1, or else the v2 one) mounted on a folder of its own, in a mount
    // namespace of this thread's own, so that the mount is seen nowhere else and goes with the
    // test even if it never gets to unmount it.
    Hierarchies OwnHierarchy()
    {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            reason_ += "no mount namespace of its own to mount a pids hierarchy in; ";
            return {};
        }
        std::string folder = (std::filesystem::temp_directory_path() / "stringsort-pids-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr)
            return {};
        if (mount("none", folder.c_str(), "cgroup", 0, "pids") == 0) {
            mounted_ = folder;
            return {{folder, "cgroup v1 mounted here"}};
        }
        if (mount("none", folder.c_str(), "cgroup2", 0, nullptr) == 0) {
            mounted_ = folder;
            return {{folder, "cgroup2 mounted here"}};
        }
        reason_ += "neither a v1 pids nor a cgroup2 hierarchy could be mounted; ";
        rmdir(folder.c_str());
        return {};
    }

    static Hierarchies PidsHierarchies()
    {
        Hierarchies found;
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
    std::string mounted_;
    std::string reason_;
};
