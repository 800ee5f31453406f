// The files the user downloaded, newest first, in the preference "vespra_downloads_list"; the
// copies live in the "downloads" folder. A record whose copy has gone is not returned.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "library/download_item.h"
#include "platform/core/observable.h"

class DownloadsService {
 public:
  static Observable<int> &downloadsCountNotifier();
  // The folder the copies go to, created when missing.
  static QString downloadsFolder();

  static QCoro::Task<QList<DownloadItem>> getDownloads();
  static QCoro::Task<QSet<QString>> getDownloadedIds();
  static QCoro::Task<std::optional<DownloadItem>> getDownload(QString id);
  // The download whose copy is the file at filePath (the path as the reader was given it).
  static QCoro::Task<std::optional<DownloadItem>> downloadAt(QString filePath);
  // Read, change and write back happen with no wait in between, so two updates never lose one.
  static QCoro::Task<> saveDownload(DownloadItem item);
  // Drops the record and deletes its copy. A copy that is not inside the downloads folder (a
  // stored list can name any path) is never deleted: the record goes, the file stays, and the
  // result says so; so it does for a copy the system refuses to delete.
  enum class Removal { removed, notFound, leftOutsideFolder, copyNotDeleted };
  static QCoro::Task<Removal> removeDownload(QString id);
  // True when path, with every link resolved, names a file inside the downloads folder.
  static bool isInsideDownloadsFolder(const QString &path);

  // "0 ميجابايت", "1.5 كيلوبايت", "5.0 ميجابايت".
  static QString formatBytes(qint64 bytes);
};
