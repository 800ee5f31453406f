#include "platform/ui/file_saved_message.h"

#include <QFileInfo>

#include "platform/core/bidi_text.h"
#include "platform/core/workspace_files.h"

QString fileSavedMessage(const QString &savedPath) {
  return QStringLiteral(u"تم حفظ الملف: ") + QFileInfo(savedPath).fileName() + QStringLiteral(u" في مجلد المستندات") +
         savedBesideNote(savedPath);
}

QString savedBesideNote(const QString &savedPath) {
  const std::optional<QString> taken = WorkspaceFiles::nameTakenBeforeSaving(savedPath);
  if (!taken) return {};
  return QStringLiteral(u" (الاسم «") + bidi::isolateLeftToRight(*taken) +
         QStringLiteral(u"» لملف سابق، فحُفظ بجانبه باسم جديد دون استبداله)");
}
