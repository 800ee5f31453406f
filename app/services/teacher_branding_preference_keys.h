// The teacher's name, phone and school as each local tool prints them, the signed-in account's
// own. The teacher account fills them from the teacher's profile; each tool reads and edits its own.
#pragma once
#include "platform/core/preference_key.h"

namespace teacher_branding_preferences {
inline const PreferenceKey<QString> examTeacherName{"vespra_exam_teacher_name", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> examTeacherPhone{"vespra_exam_teacher_phone", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> schoolName{"vespra_exam_school_name", QString(), PreferenceScope::account};
// The name on revision sheets, certificates, fee statements and cards.
inline const PreferenceKey<QString> sheetTeacherName{"rev_sheet_teacher_name", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> sheetTeacherPhone{"rev_sheet_teacher_phone", QString(), PreferenceScope::account};
// The name and phone a teacher publishes files under.
inline const PreferenceKey<QString> publisherName{"saved_teacher_name", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> publisherPhone{"saved_teacher_phone", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> prepTeacherName{"vespra_prep_teacher_name", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> prepTeacherNameEnglish{"vespra_prep_teacher_name_en", QString(),
                                                           PreferenceScope::account};
}  // namespace teacher_branding_preferences
