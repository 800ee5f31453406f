#include "platform/ui/file_saved_message.h"

#include <QFileInfo>

#include "platform/core/bidi_text.h"
#include "platform/core/workspace_files.h"

QString fileSavedMessage(const QString &savedPath) {
  // The name on its own: a name of words and brackets ("Report (2).pdf") keeps its order.
  return QStringLiteral(u"تم حفظ الملف: ") + bidi::isolateOwnDirection(QFileInfo(savedPath).fileName()) +
         QStringLiteral(u" في مجلد المستندات") + savedBesideNote(savedPath);
}

QString savedBesideNote(const QString &savedPath) {
  const std::optional<QString> taken = WorkspaceFiles::nameTakenBeforeSaving(savedPath);
  if (!taken) return {};
  return QStringLiteral(u" (الاسم «") + bidi::isolateOwnDirection(*taken) +
         QStringLiteral(u"» لملف سابق، فحُفظ بجانبه باسم جديد دون استبداله)");
}
