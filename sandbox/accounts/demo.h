// The accounts that every sandbox starts with, one for each state that a player can be in.
#pragma once

#include "accounts/accounts.h"

namespace sandbox {

/// Adds those that are missing, and renews the ban and a VIP status that has run out.
void prepareDemoAccounts(Accounts& accounts);

/// A table of them for people to read.
std::string describeDemoAccounts();

}  // namespace sandbox
