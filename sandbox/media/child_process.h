// A program that the sandbox runs beside itself, and that never outlives it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace sandbox {

/// The child gets nothing of the sandbox's open files and signal mask. The kernel kills it when the thread
/// that started it ends, which covers a sandbox that is killed; so start children from a thread that lasts.
class ChildProcess {
public:
    /// Runs `command` (a program found on the path, then its arguments) with no input, its error output
    /// appended to `log`, and its standard output there too unless `readOutput`.
    ChildProcess(const std::vector<std::string>& command, const std::filesystem::path& log, bool readOutput);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    /// Kills it.
    ~ChildProcess();

    pid_t pid() const { return pid_; }
    bool running();
    /// Whether its standard output shows `text` within `patience`; false as soon as the output ends.
    bool waitForOutput(const std::string& text, std::chrono::milliseconds patience);
    /// At once (SIGKILL), and waits until it has gone.
    void kill();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string seen_;
};

/// The full path of a program on the path or in the system's folders.
std::filesystem::path findProgram(const std::string& name);

}  // namespace sandbox
