// The one message every save into the workspace folder shows, whoever saved the file.
#pragma once
#include <QString>

// "تم حفظ الملف: " + the file's name + " في مجلد المستندات", followed by the note below.
QString fileSavedMessage(const QString &savedPath);
// When another file already had the name asked for and this one went beside it: a sentence
// naming both, to follow any message that names the saved file; empty otherwise.
QString savedBesideNote(const QString &savedPath);
