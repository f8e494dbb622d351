#pragma once
// The threads of this process that are still alive, for tests that check that
// a download leaves none behind and for the end of a test program.

#include <string>
#include <vector>

namespace liveThreads {
// The name of every thread of the process that has not begun to exit. A thread
// that another has joined is already exiting, yet the kernel lists it under
// /proc/self/task until it has let go of it a moment later: counting every
// entry there would count a joined thread whenever that moment falls between
// the join and the count.
std::vector<std::string> names();
// The number of those threads.
int count();
// How many of them carry `name`.
int named(const std::string& name);
}  // namespace liveThreads
