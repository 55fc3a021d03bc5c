// The cores a cgroup's CPU quota lets this process keep busy: containers and CI runners often
// allow fewer than the affinity mask shows.
#pragma once

#include <optional>
#include <string>

// The whole cores (rounded up) of the tightest CPU quota on this process's cgroup and its
// ancestors, cgroup v2 (cpu.max) and v1 (cpu.cfs_quota_us over cpu.cfs_period_us) alike; none
// when no quota is set or none can be read.
std::optional<unsigned> CpuQuotaCores();

// The same, read from a /proc/<pid>/cgroup and a /proc/<pid>/mountinfo of these texts, the
// cgroup files themselves under the mount points they name.
std::optional<unsigned> CpuQuotaCores(const std::string& cgroups, const std::string& mountinfo);
