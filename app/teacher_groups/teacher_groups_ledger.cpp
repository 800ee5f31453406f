#include "teacher_groups/teacher_groups_ledger.h"

#include <QStringList>

QString TeacherGroupsLedger::keptAsideNotice() const {
  if (wholeKeptAside)
    return QStringLiteral(u"تعذرت قراءة سجل المجموعات المحفوظ؛ حُفظت نسخته النصية جانباً ولم تُحذف، وبدأ السجل من جديد.");
  QStringList notices;
  if (storedFormKeptAside)
    notices << QStringLiteral(u"كان سجل المجموعات محفوظاً بصيغة غير صيغته؛ قُرئت مجموعاته وحُفظت نسخته الأصلية جانباً.");
  if (keptAside > 0)
    notices << QStringLiteral(
                   u"تعذرت قراءة %1 من المجموعات أو الطلاب المحفوظين كلها أو بعض قيمها؛ حُفظت نسختها النصية جانباً ولم "
                   u"تُحذف.")
                   .arg(keptAside);
  if (duplicatesKeptAside > 0)
    notices << QStringLiteral(
                   u"وُجدت في سجل المجموعات %1 من المجموعات بمعرّف مجموعة سبقتها؛ بقيت الأولى في القائمة، وحُفظت نسخة "
                   u"المكررة النصية جانباً كما هي ولم تُحذف.")
                   .arg(duplicatesKeptAside);
  return notices.join(QLatin1Char('\n'));
}
