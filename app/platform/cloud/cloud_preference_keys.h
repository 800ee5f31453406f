// The cloud sign-in kept between runs.
#pragma once
#include "platform/core/preference_key.h"

namespace cloud_preferences {
// The signed-in session (tokens and user) as JSON text.
inline const PreferenceKey<QString> firebaseSession{"cloud.firebase.session", QString()};
}  // namespace cloud_preferences
