#include "teacher_groups/teacher_groups_ledger.h"

QString TeacherGroupsLedger::keptAsideNotice() const {
  if (wholeKeptAside)
    return QStringLiteral(u"تعذرت قراءة سجل المجموعات المحفوظ؛ حُفظت نسخته النصية جانباً ولم تُحذف، وبدأ السجل من جديد.");
  if (keptAside > 0)
    return QStringLiteral(u"تعذرت قراءة %1 من المجموعات أو الطلاب المحفوظين؛ حُفظت نسختها النصية جانباً ولم تُحذف.")
        .arg(keptAside);
  return {};
}
