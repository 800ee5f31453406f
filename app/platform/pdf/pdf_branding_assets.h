// The pictures PDF headers carry (the teacher's photo, the app icon), the teacher's
// initials for a monogram, and sharing a finished PDF as a PNG of its first page.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QString>
#include <optional>

class PdfBrandingAssets {
 public:
  // The monogram when the teacher has no name.
  static QString defaultMonogram() { return QStringLiteral("TV"); }

  // From "data:image...;base64,..." text or an http(s) address (4 s for the whole request).
  // Each trimmed source is looked up once per process, failures included.
  static QCoro::Task<std::optional<QImage>> loadTeacherPhoto(std::optional<QString> source);

  // "assets/images/icon.png", kept once it loaded; a failure is tried again next time.
  static QCoro::Task<std::optional<QImage>> loadAppIcon();

  static QString teacherInitials(const QString &teacherName);

  // Page 1 of the PDF as PNG bytes; nullopt on any failure.
  static QCoro::Task<std::optional<QByteArray>> rasterizeFirstPagePng(QByteArray pdfBytes, qreal dpi);

  // Saves page 1 as a PNG into the workspace "Exports" folder, named after the title, copies
  // the caption to the clipboard and reveals the picture; when no PNG can be made, shares the
  // PDF itself under pdfFileName through the printing service. The saved path, or nullopt
  // when both failed.
  static QCoro::Task<std::optional<QString>> sharePdfFirstPageAsPng(QString caption, QString pdfFileName,
                                                                    QByteArray pdfBytes, QString title, qreal dpi);

  // The picture's file name: the title with the characters file systems refuse replaced,
  // ".png" added; "Tarnavelo_Card_" and the time without a title.
  static QString pngFileName(const QString &title);

  static void resetForTesting();
};
