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
  // Read, change and write back happen with no wait in between, so two updates never lose one.
  static QCoro::Task<> saveDownload(DownloadItem item);
  static QCoro::Task<> removeDownload(QString id);

  // "0 ميجابايت", "1.5 كيلوبايت", "5.0 ميجابايت".
  static QString formatBytes(qint64 bytes);
};
