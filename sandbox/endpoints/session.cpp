// The session check: whether a client may play, and where the server keeps its files.

#include "endpoints/endpoints.h"
#include "http/json.h"

namespace sandbox {
namespace {

Json serverFolders(const std::string& origin) {
    return {
        {"lang_folder", origin + "/files/langs/"},     {"avatars_folder", origin + "/files/avatars/"},
        {"avatars_url", origin + "/ajax/avatar.php"},  {"selvarin_url", origin + "/usersim/upload.php"},
        {"outer_lang_file", origin + "/lang/en.json"}, {"rooms_files", origin + "/files/game_info.v2.json"},
    };
}

Reply checkSession(const Request& request) {
    Fields fields = request.parameters();
    const bool anonymous = fields["login"].empty() && fields["site_session_id"].empty();
    if (!anonymous)
        return jsonReply({{"rezult", "false"}, {"error_code", "Unknown user"}});
    return jsonReply({{"rezult", "true"}, {"flashvars", serverFolders(request.origin())}});
}

}  // namespace

void addSession(Site& site) {
    site.router.post("/ajax/auth/2.php", checkSession);
}

}  // namespace sandbox
