#include "state_folder.h"

#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sandbox {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return std::nullopt;
    const std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

StateFolder::StateFolder(const fs::path& folder) : folder_(fs::absolute(folder)) {
    std::error_code error;
    fs::create_directories(folder_, error);
    lock_ = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_ < 0)
        throw std::runtime_error("cannot use " + folder.string() + " as the state folder");
    if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        close(lock_);
        throw std::runtime_error("another sandbox is using " + folder.string());
    }
}

StateFolder::~StateFolder() {
    close(lock_);
}

void StateFolder::write(const std::string& name, const std::string& content) const {
    const fs::path draft = path(name + ".new");
    std::ofstream out(draft, std::ios::binary);
    out << content;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path(name).string());
    fs::rename(draft, path(name));
}

void StateFolder::remove(const std::string& name) const {
    fs::remove(path(name));
}

std::string StateFolder::keep(const std::string& name, const std::function<std::string()>& make) const {
    if (auto kept = readFile(path(name)))
        return *kept;
    std::string made = make();
    write(name, made);
    return made;
}

}  // namespace sandbox
