// The entry point, by method name, through which screens save PDFs and images, open saved
// files and copy share texts. It is answered inside the app by the platform's file facility
// (WorkspaceFiles): saved files land in the workspace folder ("PDFs", "Exports").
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
  // Hands a text to the desktop's sharing ("shareArticle"), which copies it and says so.
  static QCoro::Task<> shareText(QString text);

  // The file facility's one file-name rule (WorkspaceFiles::cleanFileName): refused characters
  // become "_" and the extension (".pdf" or ".png") is added unless the name ends with it.
  static QString sanitizeFileName(const QString &name, const QString &extension);

  static void resetForTesting();
};
