// The texts of errors that concern the profile and the servers' replies.
#pragma once

namespace core {

struct ErrorsInfo {
    static constexpr auto unknownAge = "Error: age has not set in your profile";
    static constexpr auto wrongJson = "Error JSON: wrong json format";
    static constexpr auto incorrectJson = "Error JSON: incorrect json format from server";
};

}  // namespace core
