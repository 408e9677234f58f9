#include "app/read_settings.h"

#include <QMap>
#include <QRegularExpression>

#include "app/prelude.h"
#include "app/startup_error.h"
#include "platform/net/url.h"

namespace app {
namespace {

using core::Settings;

bool isHost(const QString& text) {
    static const QRegularExpression pattern(
        R"(\A(?:\w[\w-]*(?:\.[\w-]+)*|\[[0-9A-Fa-f:]+\])(?::(\d{1,5}))?\z)");
    const auto match = pattern.match(text);
    const QString port = match.captured(1);
    return match.hasMatch() && (port.isEmpty() || (port.toInt() >= 1 && port.toInt() <= 65535));
}

bool isBase64(const QString& text) {
    return bool(QByteArray::fromBase64Encoding(text.toUtf8(), QByteArray::AbortOnBase64DecodingErrors));
}

bool isIdleLimit(const QString& text) {
    bool ok = false;
    const int seconds = text.toInt(&ok);
    return ok && seconds >= 1 && seconds <= 3600;
}

bool isCamera(const QString& text) {
    return QStringList{"device", "pattern", "denied", "none"}.contains(text);
}

struct Form {
    bool (*accepts)(const QString&);
    const char* description;
};

constexpr Form TEXT{[](const QString&) { return true; }, "a text"};
constexpr Form HOST{isHost, "a host, written as name or name:port"};
constexpr Form HOST_OR_EMPTY{[](const QString& text) { return text.isEmpty() || isHost(text); },
                             HOST.description};
constexpr Form PUBLIC_KEY{isBase64, "a public key in Base64"};
constexpr Form CAMERA{isCamera, "device, pattern, denied or none"};
constexpr Form ADDRESS{isWebAddress, "an http or https address"};
constexpr Form SECONDS{isIdleLimit, "a whole number of seconds from 1 to 3600"};

struct Setting {
    const char* name;
    QString Settings::*field;
    Form form;
};

// Each also has a line in settings.cmake.
constexpr Setting SETTINGS[] = {
    {"TIRRASOL_WEB_HOST", &Settings::webHost, HOST},
    {"TIRRASOL_VIDEO_HOST", &Settings::videoHost, HOST},
    {"TIRRASOL_PHOTO_HOST", &Settings::photoHost, HOST},
    {"TIRRASOL_CONTENT_HOST", &Settings::contentHost, HOST},
    {"TIRRASOL_CA_FILE", &Settings::caFile, TEXT},
    {"TIRRASOL_KEY_CODE", &Settings::keyCode, TEXT},
    {"TIRRASOL_MODULE_KEY", &Settings::moduleKey, PUBLIC_KEY},
    {"TIRRASOL_BILLING_KEY", &Settings::billingKey, PUBLIC_KEY},
    {"TIRRASOL_BILLING_HOST", &Settings::billingHost, HOST_OR_EMPTY},
    {"TIRRASOL_STORE_PAGE", &Settings::storePage, ADDRESS},
    {"TIRRASOL_REV_CODE", &Settings::revCode, TEXT},
    {"TIRRASOL_ATTRIBUTION_CODE", &Settings::attributionCode, TEXT},
    {"TIRRASOL_CAMERA", &Settings::camera, CAMERA},
    {"TIRRASOL_DATA_DIR", &Settings::dataDir, TEXT},
    {"TIRRASOL_PROBE_URL", &Settings::probeUrl, ADDRESS},
    // How long a request may receive nothing before it fails. Only tests and the driver's users shorten it,
    // so as not to wait a minute for each server that never answers.
    {"TIRRASOL_HTTP_IDLE_LIMIT", &Settings::httpIdleLimit, SECONDS},
    // The social networks, which the social sign-in reads: the hosts for the providers' addresses, and the
    // application's registration with each network for its SocialConfig record.
    {"TIRRASOL_VK_OAUTH_HOST", &Settings::vkOAuthHost, HOST},
    {"TIRRASOL_VK_API_HOST", &Settings::vkApiHost, HOST},
    {"TIRRASOL_VK_APP_ID", &Settings::vkAppId, TEXT},
    {"TIRRASOL_OK_HOST", &Settings::okHost, HOST},
    {"TIRRASOL_OK_API_HOST", &Settings::okApiHost, HOST},
    {"TIRRASOL_OK_APP_ID", &Settings::okAppId, TEXT},
    {"TIRRASOL_OK_APP_KEY", &Settings::okAppKey, TEXT},
    {"TIRRASOL_OK_SECRET", &Settings::okSecret, TEXT},
    {"TIRRASOL_MAILRU_OAUTH_HOST", &Settings::mailruOAuthHost, HOST},
    {"TIRRASOL_MAILRU_API_HOST", &Settings::mailruApiHost, HOST},
    {"TIRRASOL_MAILRU_APP_ID", &Settings::mailruAppId, TEXT},
    {"TIRRASOL_MAILRU_SECRET", &Settings::mailruSecret, TEXT},
    {"TIRRASOL_GOOGLE_ACCOUNTS_HOST", &Settings::googleAccountsHost, HOST},
    {"TIRRASOL_GOOGLE_APIS_HOST", &Settings::googleApisHost, HOST},
    {"TIRRASOL_GOOGLE_CLIENT_ID", &Settings::googleClientId, TEXT},
    {"TIRRASOL_TWITTER_API_HOST", &Settings::twitterApiHost, HOST},
    {"TIRRASOL_TWITTER_KEY", &Settings::twitterKey, TEXT},
    {"TIRRASOL_TWITTER_SECRET", &Settings::twitterSecret, TEXT},
    {"TIRRASOL_FACEBOOK_APP_ID", &Settings::facebookAppId, TEXT},
};

}  // namespace

Settings readSettings() {
    const QMap<QString, QString> builtIn = {
#include "built_in_settings.inc"
    };

    Settings settings;
    for (const auto& [name, field, form] : SETTINGS) {
        settings.*field = qEnvironmentVariable(name, builtIn.value(name));
        if (!form.accepts(settings.*field))
            throw StartupError(QString("%1 must be %2").arg(name, form.description));
    }
    return settings;
}

}  // namespace app
