// The exam generator's own values: the footer printed under every exam and whether the studio
// tour was seen.
#pragma once
#include "platform/core/preference_key.h"

namespace exam_generator_preferences {
inline const PreferenceKey<QString> footerMessage{"vespra_exam_footer_msg", QString(), PreferenceScope::account};
inline const PreferenceKey<bool> seenStudioTour{"vespra_seen_exam_studio_tour_v2", false};
}  // namespace exam_generator_preferences
