// The worksheet tools' own values: the revision sheet's subtitle and footer and the certificates'
// institution (the signed-in teacher's), and the device's cache of AI-enriched revision sheets.
#pragma once
#include "platform/core/preference_key.h"

namespace worksheets_preferences {
inline const PreferenceKey<QString> sheetSubtitle{"rev_sheet_teacher_subtitle", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> sheetFooter{"rev_sheet_footer_note", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> certificateInstitution{"cert_institution_name", QString(),
                                                           PreferenceScope::account};
// Followed by "<grade>_u<unit>": the enriched sheet as JSON text.
inline const PreferenceFamily<QString> aiCapsule{"unit_rev_ai_capsule_v1_", QString()};
}  // namespace worksheets_preferences
