// Worker threads that live only inside one call: started, joined, and their first error
// raised again in the caller's thread.
#pragma once

#include <functional>

// The cores this process may run on (its affinity mask), or fewer when its cgroups' CPU quota
// allows fewer; at least 1.
unsigned UsableCores();

// Runs work(0) … work(count - 1), each on its own thread (work(0) on the caller's; what no
// thread can be started for, the caller's thread does after it), and returns when all have
// ended; a count of 0 runs nothing. If any throws, the first error is raised here once all have.
void RunWorkers(unsigned count, const std::function<void(unsigned)>& work);
