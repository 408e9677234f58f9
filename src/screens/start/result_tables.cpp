/*
 * Builds the four tables that turn result codes into translated texts. Three of them share
 * accountTexts, while registration has its own set. The tables hold finished strings, so
 * populateApiError has to run again after a language file has loaded.
 */
#include "screens/start/result_tables.h"

#include "account/api/api_reply.h"
#include "i18n/lang_obj_new.h"

namespace screens {
namespace {

using enum ApiReply::Code;
using Texts = AppConfig::ResultTexts;

/// Sign-in codes that have no message to translate.
constexpr int UNTRANSLATED_CODES[] = {UNKNOWN_PLATFORM, 15};

Texts registrationTexts() {
    return {{SUCCESS, trans(LangObjNew::and_apireg_ok)},
            {WRONG_SIGNATURE, trans(LangObjNew::and_api_programerror)},
            {SERVER_ERROR, trans(LangObjNew::and_api_servererror)},
            {PARAMETER_ERROR, trans(LangObjNew::and_api_wrongparam)},
            {LOGIN_EXISTS, trans(LangObjNew::and_api_duplicateuser)},
            {EMAIL_EXISTS, trans(LangObjNew::and_api_duplicatemail)}};
}

/// What all operations on an existing account have in common.
Texts accountTexts(const QString& success) {
    return {{SUCCESS, success},
            {WRONG_SIGNATURE, trans(LangObjNew::and_api_wronsign)},
            {SERVER_ERROR, trans(LangObjNew::and_api_servererror)},
            {PARAMETER_ERROR, trans(LangObjNew::and_api_wrongparam)},
            {USER_NOT_FOUND, trans(LangObjNew::and_api_usernotfind)},
            {USER_BLOCKED, trans(LangObjNew::and_api_userblocked)}};
}

// Extends the common table with codes that only the sign-in table explains.
Texts signInTexts() {
    Texts texts = accountTexts("");
    texts[WRONG_PASSWORD] = trans(LangObjNew::and_api_wronglogin);
    texts[TRANSACTION_EXISTS] = trans(LangObjNew::and_api_transactionexists);
    texts[PURCHASE_FAILED] = trans(LangObjNew::and_api_addbalancefailed);
    // populateApiError replaces the whole table, so the texts of these codes are carried over from
    // the current LOGIN_INFO; otherwise they would be lost at the first rebuild. A code that the
    // old table lacks stays absent.
    for (const int code : UNTRANSLATED_CODES) {
        if (AppConfig::LOGIN_INFO.contains(code))
            texts[code] = AppConfig::LOGIN_INFO.value(code);
    }
    return texts;
}

}  // namespace

void populateApiError() {
    AppConfig::REG_INFO = registrationTexts();
    // signInTexts reads the old LOGIN_INFO, and its result is complete before the assignment
    // replaces that table.
    AppConfig::LOGIN_INFO = signInTexts();
    AppConfig::REMIND_INFO = accountTexts(trans(LangObjNew::and_api_sendreminderok));
    AppConfig::PASSWORD_INFO = accountTexts(trans(LangObjNew::and_api_passwordchangeok));
}

}  // namespace screens
