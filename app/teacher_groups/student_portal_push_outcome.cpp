#include "teacher_groups/student_portal_push_outcome.h"

QString StudentPortalPushOutcome::notice() const {
  if (!failed()) return {};
  return QStringLiteral(u"لم يكتمل تحديث بيانات الطلاب في تطبيقك على السحابة: ") + errorText +
         QStringLiteral(u" ستُعاد المحاولة عند الحفظ التالي.");
}
