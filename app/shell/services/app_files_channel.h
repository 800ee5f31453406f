// The one place screens save PDFs and images, open saved files and copy share texts. It is
// answered inside the app: saved files land in the workspace folder ("PDFs", "Exports").
//
// Methods: "getInitialLink", "savePdf", "openFile", "shareImage", "shareArticle",
// "openPlayStore". Arguments are a map with text keys; "bytes" is a QByteArray (or a list of
// integers).
#pragma once
#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class AppFilesChannel {
 public:
  static QCoro::Task<QVariant> invokeMethod(QString method, QVariant arguments = {});

  // Replaces the characters Windows forbids in file names by "_" and adds the extension
  // (".pdf" or ".png") unless the name already ends with it; an empty name becomes
  // "Tarnavelo_File".
  static QString sanitizeFileName(const QString &name, const QString &extension);

  static void resetForTesting();
};
