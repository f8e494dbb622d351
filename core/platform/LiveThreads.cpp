#include "LiveThreads.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace liveThreads {
namespace {

// PF_EXITING of the task flags: set as the thread starts to exit, after its
// last user code has run and before the kernel wakes a thread joining it.
constexpr unsigned long TASK_EXITING = 0x4;

bool readFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The flags are the seventh field after the name, which stands in parentheses
// and may itself hold blanks and parentheses.
bool exiting(const std::string& stat) {
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return true;
    std::istringstream fields(stat.substr(close + 1));
    unsigned long flags = 0;
    std::string field;
    for (int i = 0; i < 6; ++i)
        if (!(fields >> field)) return true;
    if (!(fields >> flags)) return true;
    return (flags & TASK_EXITING) != 0;
}

}  // namespace

std::vector<std::string> names() {
    std::vector<std::string> result;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::string stat;
        std::string name;
        // A thread gone since the listing has no files left to read.
        if (!readFile(task.path() / "stat", stat) || exiting(stat) || !readFile(task.path() / "comm", name)) continue;
        while (!name.empty() && name.back() == '\n') name.pop_back();
        result.push_back(name);
    }
    return result;
}

int count() { return static_cast<int>(names().size()); }

int named(const std::string& name) {
    const auto all = names();
    return static_cast<int>(std::count(all.begin(), all.end(), name));
}

}  // namespace liveThreads
