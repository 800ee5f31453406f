// The one message every save into the workspace folder shows, whoever saved the file.
#pragma once
#include <QString>

// "تم حفظ الملف: " + the file's name + " في مجلد المستندات".
QString fileSavedMessage(const QString &savedPath);
