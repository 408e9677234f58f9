// The files of the www folder, sent only when they are newer than the client's copy.

#include <algorithm>
#include <ctime>

#include <sys/stat.h>

#include "endpoints/endpoints.h"

namespace sandbox {
namespace {

namespace fs = std::filesystem;

constexpr const char* dateFormat = "%a, %d %b %Y %H:%M:%S GMT";

const Fields typesByExtension = {
    {".html", "text/html; charset=utf-8"},
    {".jpg", "image/jpeg"},
    {".json", "application/json"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".txt", "text/plain; charset=utf-8"},
};

std::string typeOf(const fs::path& file) {
    const auto found = typesByExtension.find(file.extension());
    return found == typesByExtension.end() ? "application/octet-stream" : found->second;
}

std::string formatDate(std::time_t time) {
    std::tm parts{};
    char text[64];
    return {text, std::strftime(text, sizeof text, dateFormat, gmtime_r(&time, &parts))};
}

std::optional<std::time_t> parseDate(const std::string& text) {
    std::tm parts{};
    // timegm reads the parts as UTC, as gmtime_r wrote them; mktime would shift the time by the
    // local zone.
    return strptime(text.c_str(), dateFormat, &parts) ? std::optional(timegm(&parts)) : std::nullopt;
}

/// The file at `path`, unless dots or links lead out of `www`.
std::optional<fs::path> locate(const fs::path& www, const std::string& path) {
    // System calls stop at a zero byte, so the file opened could differ from the path checked.
    if (path.find('\0') != path.npos)
        return std::nullopt;
    std::error_code error;
    const fs::path root = fs::canonical(www, error);
    if (error)
        return std::nullopt;
    // Joining an absolute path would discard the root, hence relative_path. canonical then
    // resolves dots and links, and fails for a missing file.
    const fs::path file = fs::canonical(root / fs::path(path).relative_path(), error);
    // Whole path components are compared, and the root must be used up: under /srv/www,
    // /srv/www/a.txt passes, but /srv/www2/a.txt stops at www2.
    if (error || std::ranges::mismatch(root, file).in1 != root.end())
        return std::nullopt;
    return file;
}

Reply download(const fs::path& www, const Request& request) {
    const std::optional<fs::path> file = locate(www, request.path);
    struct stat facts {};
    // The path "/" locates the www folder itself, so only regular files go on.
    if (!file || stat(file->c_str(), &facts) != 0 || !S_ISREG(facts.st_mode))
        return notFound();

    Reply reply{.type = typeOf(*file), .headers = {{"Last-Modified", formatDate(facts.st_mtime)}}};
    // An empty optional compares less than any time, so a date that does not parse gets the full
    // body; an equal time gets 304.
    if (parseDate(request.header("if-modified-since")) >= facts.st_mtime)
        reply.status = 304;
    else
        reply.body = readFile(*file).value();
    return reply;
}

}  // namespace

void addDownloads(Site& site) {
    site.router.get("/*", std::bind_front(download, site.www));
}

}  // namespace sandbox
