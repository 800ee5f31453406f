#include "platform/ui/file_saved_message.h"

#include <QFileInfo>

QString fileSavedMessage(const QString &savedPath) {
  return QStringLiteral(u"تم حفظ الملف: ") + QFileInfo(savedPath).fileName() + QStringLiteral(u" في مجلد المستندات");
}
