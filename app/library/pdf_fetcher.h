// Turns a library file's links into a local file that really holds a PDF: a fresh copy from
// the preview cache (kept 7 days), a copy shipped with the app, else the first candidate link
// that yields a PDF, learning new candidates from the pages it meets. Only http and https
// addresses on public hosts are requested; what is not a PDF is never kept as the file.
#pragma once
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "library/post.h"

class PdfFetcher {
 public:
  // "<application data>/pdf_previews", created when missing; kept across runs.
  static QString previewCacheFolder();
  // The cache file of a file: the FNV-1a hash of "<id>|<fileUrl or articleUrl>" plus ".pdf".
  static QString cacheFilePath(const Post &post);
  // The local PDF; progress goes from 0 to 1 per attempt. Throws std::runtime_error with an
  // Arabic message when no candidate yields a PDF, and a UserFacingError saying so when the disk
  // is full.
  static QCoro::Task<QString> obtainPdf(Post post, std::function<void(double)> onProgress);

  // A link that may lead to a PDF, resolved against the base: Drive links become direct
  // downloads, other hosts need ".pdf" in the path's end or the query.
  static std::optional<QUrl> candidate(const QString &raw, const QUrl &base);
  static bool isPdf(const QString &path);
  // True when path names a copy in the preview cache.
  static bool isPreviewCopy(const QString &path);
  // Deletes a copy in the preview cache (one the reader found damaged), so the next opening
  // fetches the file again; any other path is left alone and answers false.
  static bool removePreviewCopy(const QString &path);
  // The title without the characters file systems refuse, ".." and control characters, at
  // most 80 units, "vespra_file" when nothing is left; ".pdf" appended.
  static QString safeName(const QString &title);
  // The bundled copy of a catalogue file shipped in the asset bundle, when there is one.
  static std::optional<QString> bundledCopy(const Post &post);
};
