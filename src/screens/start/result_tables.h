// What the user is told for each result code of the account API, in the current language.
#pragma once

#include "screens/prelude.h"

namespace screens {

/// Rebuilds `AppConfig::REG_INFO`, `LOGIN_INFO`, `REMIND_INFO` and `PASSWORD_INFO`.
void populateApiError();

}  // namespace screens
