/*
 * Parses a reply, strips the secret fields from the tree, and only then writes it out and cuts it,
 * since a text cut first would no longer parse.
 */
#include "core/log/without_secrets.h"

#include <QRegularExpression>

#include "core/log/cut_for_log.h"
#include "core/utils/json_utils.h"
#include "platform/base/json.h"

namespace core {
namespace {

// Matches anywhere in the name and in either case, so "monkey" goes too because of its "key". Only
// "sid" and "sig" must be the whole name.
bool namesSecret(const QString& key) {
    static const QRegularExpression pattern(
        "sess|userid|cookie|token|pass|pwd|secret|signature|key|hash|md5|verifier|^si[dg]$",
        QRegularExpression::CaseInsensitiveOption);
    return key.contains(pattern);
}

// The copy of the Value shares its record, so removals reach the caller's tree.
void removeSecrets(Value value) {
    for (const Value& item : value.items())
        removeSecrets(item);
    for (const auto& [key, field] : value.fields()) {
        if (namesSecret(key))
            value.remove(key);
        else
            removeSecrets(field);
    }
}

}  // namespace

QString withoutSecrets(const QString& replyText) {
    const Value reply = JSONUtils::parse(replyText);
    if (!reply.isRecord() && !reply.isList())
        return QString("(%1 characters)").arg(replyText.size());
    removeSecrets(reply);
    return cutForLog(QString::fromUtf8(toJson(reply)));
}

}  // namespace core
