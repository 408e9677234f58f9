#include "core/session/auth_manager.h"

#include "core/config/app_config.h"
#include "core/log/logger.h"
#include "core/log/without_secrets.h"
#include "core/utils/json_utils.h"
#include "platform/net/http.h"

namespace core {

void AuthManager::checkData(const Value& fields) {
    Http::fetch(HttpRequest::post(AppConfig::api_url1, fields),
                {Owner::process(), std::bind_front(&AuthManager::onReply, share(this))});
}

void AuthManager::onReply(const HttpResponse& reply) {
    if (!reply.ok()) {
        dispatch(CEvent(SERVER_ERROR, reply.error));
        return;
    }
    Logger::ttrace("Session check reply: " + withoutSecrets(reply.text()));
    // Silence here would leave a caller's spinner turning for ever, so an empty reply counts as a failure.
    if (reply.body.isEmpty())
        dispatch(CEvent(SERVER_ERROR, QString("the reply was empty")));
    else
        dispatch(CEvent(GET_AUTH, JSONUtils::parse(reply.text())));
}

}  // namespace core
