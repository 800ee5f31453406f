// The preparation studio's own print settings, the signed-in teacher's.
#pragma once
#include "platform/core/preference_key.h"

namespace classroom_prep_preferences {
inline const PreferenceKey<QString> directorateName{"vespra_prep_directorate_name", QString(),
                                                    PreferenceScope::account};
// The font family's and the print theme's stored names, and the font scale.
inline const PreferenceKey<QString> fontFamily{"vespra_prep_font_family", QString(), PreferenceScope::account};
inline const PreferenceKey<double> fontScale{"vespra_prep_font_scale", 1.0, PreferenceScope::account};
inline const PreferenceKey<QString> printTheme{"vespra_prep_print_theme", QString(), PreferenceScope::account};
}  // namespace classroom_prep_preferences
