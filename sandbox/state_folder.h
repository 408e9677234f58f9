// The folder in which the sandbox keeps everything that outlasts a run.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sandbox {

/// The content of a regular file, or nothing if it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& file);

class StateFolder {
public:
    /// Makes the folder if need be and locks it; throws if another sandbox is using it.
    explicit StateFolder(const std::filesystem::path& folder);
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;
    ~StateFolder();

    /// An absolute path.
    std::filesystem::path path(const std::string& name) const { return folder_ / name; }

    /// Replaces a file in one step, so that no reader sees half of it.
    void write(const std::string& name, const std::string& content) const;
    void remove(const std::string& name) const;
    /// The content of a file, which `make` supplies the first time.
    std::string keep(const std::string& name, const std::function<std::string()>& make) const;

private:
    std::filesystem::path folder_;
    int lock_ = -1;
};

}  // namespace sandbox
