// Values of the teacher's account kept on this computer that other features share.
#pragma once
#include "platform/core/preference_key.h"

namespace teacher_accounts_preferences {
// The private-lesson groups as JSON text, the signed-in teacher's own. The groups feature keeps
// it; the centre schedule of the profile imports its groups, so it is declared down here.
inline const PreferenceKey<QString> groupsLedger{"teacher_groups_ledger_v1", QString(), PreferenceScope::account};
}  // namespace teacher_accounts_preferences
