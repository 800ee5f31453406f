// The student's own booking requests (the signed-in account's, nobody's under the device's key),
// and the administrator PIN's wrong entries and the moment the next try is allowed: the
// computer's, whoever is signed in, so neither a restart nor a change of account shortens the wait.
#pragma once
#include "platform/core/preference_key.h"

namespace booking_preferences {
// A JSON list, as its text.
inline const PreferenceKey<QString> myBookings{"my_booking_requests_v1", QString(), PreferenceScope::account};
inline const PreferenceKey<qint64> adminPinWrongEntries{"admin_pin_wrong_entries_v1", 0};
inline const PreferenceKey<qint64> adminPinNextTryMs{"admin_pin_next_try_ms_v1", 0};
}  // namespace booking_preferences
