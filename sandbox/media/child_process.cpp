#include "media/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sandbox {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// Programs such as nginx live here, and a user's path may lack them.
constexpr const char* systemFolders[] = {"/usr/local/sbin", "/usr/local/bin", "/usr/sbin", "/usr/bin"};

int openOrThrow(const fs::path& file, int flags) {
    const int descriptor = open(file.c_str(), flags | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw std::runtime_error("cannot open " + file.string());
    return descriptor;
}

/// Between fork and exec only calls that are safe in a child of a threaded program may run.
[[noreturn]] void becomeProgram(pid_t parent, const char* program, char* const* arguments, int input,
                                int output, int errors) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    close_range(STDERR_FILENO + 1, ~0U, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    execv(program, arguments);
    _exit(127);
}

}  // namespace

fs::path findProgram(const std::string& name) {
    std::vector<fs::path> folders;
    if (const char* path = std::getenv("PATH")) {
        for (std::string_view rest = path; !rest.empty();) {
            const std::size_t colon = std::min(rest.find(':'), rest.size());
            folders.emplace_back(rest.substr(0, colon));
            rest.remove_prefix(std::min(colon + 1, rest.size()));
        }
    }
    folders.insert(folders.end(), std::begin(systemFolders), std::end(systemFolders));
    for (const fs::path& folder : folders) {
        if (!folder.empty() && access((folder / name).c_str(), X_OK) == 0)
            return folder / name;
    }
    throw std::runtime_error("cannot find the program " + name);
}

ChildProcess::ChildProcess(const std::vector<std::string>& command, const fs::path& log, bool readOutput) {
    const std::string program = findProgram(command.at(0));
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    const int input = openOrThrow("/dev/null", O_RDONLY);
    const int errors = openOrThrow(log, O_WRONLY | O_CREAT | O_APPEND);
    int pipeEnds[2] = {-1, errors};
    const bool piped = !readOutput || pipe2(pipeEnds, O_CLOEXEC) == 0;

    const pid_t parent = getpid();
    if (piped)
        pid_ = fork();
    if (pid_ == 0)
        becomeProgram(parent, program.c_str(), arguments.data(), input, pipeEnds[1], errors);
    const std::string fault = std::strerror(errno);
    close(input);
    close(errors);
    if (readOutput && piped)
        close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (pid_ < 0) {
        kill();
        throw std::runtime_error("cannot start " + program + ": " + fault);
    }
}

ChildProcess::~ChildProcess() {
    kill();
}

bool ChildProcess::running() {
    if (pid_ <= 0)
        return false;
    if (waitpid(pid_, nullptr, WNOHANG) == 0)
        return true;
    // Reaped: the number may soon belong to another process, which must never be killed in its place.
    pid_ = -1;
    return false;
}

bool ChildProcess::waitForOutput(const std::string& text, std::chrono::milliseconds patience) {
    const Clock::time_point deadline = Clock::now() + patience;
    while (seen_.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{.fd = output_, .events = POLLIN};
        if (output_ < 0 || left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0)
            return false;
        char chunk[4096];
        const ssize_t got = read(output_, chunk, sizeof chunk);
        if (got <= 0)
            return false;
        seen_.append(chunk, got);
    }
    return true;
}

void ChildProcess::kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (output_ >= 0) {
        close(output_);
        output_ = -1;
    }
}

}  // namespace sandbox
