#include "control.h"

#include "encoding.h"
#include "http/json.h"

namespace sandbox {
namespace {

const std::string commandPrefix = "/_sandbox/";
/// Keeps a sandbox that runs for days from growing without end.
constexpr std::size_t longestRecord = 10'000;

template <class T>
std::optional<T> optionalField(const Json& object, const char* name) {
    return object.contains(name) ? std::optional(object[name].get<T>()) : std::nullopt;
}

Control::Script readScript(const Json& fields) {
    const auto body = optionalField<std::string>(fields, "body");
    const std::string drop = fields.value("drop", "");
    return {
        .status = optionalField<int>(fields, "status"),
        .body = body ? std::optional(fromBase64(*body)) : std::nullopt,
        .headers = fields.value("headers", decltype(Reply::headers)()),
        .delay = std::chrono::milliseconds(fields.value("delay", 0)),
        .hold = fields.value("hold", false),
        .holdBefore = fields.value("holdBefore", false),
        .holdAfter = optionalField<std::size_t>(fields, "holdAfter"),
        .cutAfter = optionalField<std::size_t>(fields, "cutAfter"),
        .dropBefore = drop == "before",
        .dropAfter = drop == "after",
        .times = fields.value("times", 1),
    };
}

Json describe(const Request& request) {
    return {{"method", request.method},
            {"path", request.path},
            {"query", request.query},
            {"headers", request.headers},
            {"parameters", request.parameters()},
            {"body", toBase64(request.body)}};
}

std::string pathOf(const Request& command) {
    return Json::parse(command.body).at("path");
}

}  // namespace

Control::Control(const Router& endpoints, MediaServer& media) : endpoints_(endpoints), media_(media) {
    commands_.post(commandPrefix + "script", std::bind_front(&Control::queueScript, this));
    commands_.post(commandPrefix + "release", std::bind_front(&Control::release, this));
    commands_.post(commandPrefix + "requests", std::bind_front(&Control::listRequests, this));
    commands_.post(commandPrefix + "media/address", std::bind_front(&Control::mediaAddress, this));
    commands_.post(commandPrefix + "media/kill", std::bind_front(&Control::killMedia, this));
    commands_.post(commandPrefix + "media/start", std::bind_front(&Control::startMedia, this));
}

Reply Control::answer(const Request& request) {
    if (request.path.starts_with(commandPrefix))
        return commands_.answer(request);
    const std::optional<Script> script = recordAndTakeScript(request);
    return script ? play(*script, request) : endpoints_.answer(request);
}

void Control::releaseAll() {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    released_.notify_all();
}

Reply Control::queueScript(const Request& command) {
    const Json fields = Json::parse(command.body);
    const std::string path = fields.at("path");
    Script script = readScript(fields);
    const std::lock_guard lock(mutex_);
    script.releasesBefore = releases_[path];
    if (script.times > 0)
        scripts_[path].push_back(std::move(script));
    return {};
}

Reply Control::release(const Request& command) {
    const std::lock_guard lock(mutex_);
    ++releases_[pathOf(command)];
    released_.notify_all();
    return {};
}

Reply Control::listRequests(const Request& command) {
    const std::string path = pathOf(command);
    Json list = Json::array();
    const std::lock_guard lock(mutex_);
    for (const Request& request : record_) {
        if (path.empty() || request.path == path)
            list.push_back(describe(request));
    }
    return jsonReply(list);
}

Reply Control::mediaAddress(const Request&) {
    return jsonReply({{"address", media_.address()}});
}

Reply Control::killMedia(const Request&) {
    media_.kill();
    return {};
}

Reply Control::startMedia(const Request&) {
    media_.start();
    return {};
}

std::optional<Control::Script> Control::recordAndTakeScript(const Request& request) {
    const std::lock_guard lock(mutex_);
    record_.push_back(request);
    if (record_.size() > longestRecord)
        record_.pop_front();

    const auto found = scripts_.find(request.path);
    if (found == scripts_.end() || found->second.empty())
        return std::nullopt;
    std::deque<Script>& queue = found->second;
    const Script script = queue.front();
    if (--queue.front().times == 0)
        queue.pop_front();
    return script;
}

Reply Control::play(const Script& script, const Request& request) {
    // Whatever else comes to the endpoint meanwhile is worked out from the state before this request.
    if (script.holdBefore)
        waitForRelease(request.path, script.releasesBefore);
    const bool replaced = script.status || script.body || script.dropBefore;
    Reply reply = replaced ? Reply{.status = script.status.value_or(200), .body = script.body.value_or("")}
                           : endpoints_.answer(request);
    for (const auto& header : script.headers)
        std::erase_if(reply.headers,
                      [&](auto& old) { return lowerCase(old.first) == lowerCase(header.first); });
    reply.headers.insert(reply.headers.end(), script.headers.begin(), script.headers.end());
    reply.mishaps = {
        .hangUp = script.dropBefore || script.dropAfter,
        .cutAfter = script.cutAfter,
        .pauseAfter = script.holdAfter,
        .pause = std::bind_front(&Control::waitForRelease, this, request.path, script.releasesBefore),
    };

    wait(script.delay);
    if (script.hold)
        waitForRelease(request.path, script.releasesBefore);
    return reply;
}

void Control::wait(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    released_.wait_for(lock, delay, [&] { return stopping_; });
}

void Control::waitForRelease(const std::string& path, int releasesBefore) {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [&] { return stopping_ || releases_[path] > releasesBefore; });
}

}  // namespace sandbox
