// The files the user downloaded, recorded in the preference "vespra_downloads_list".
#pragma once
#include <QCoroTask>
#include <QSet>
#include <QString>

#include "platform/ui/observable.h"

class DownloadsService {
 public:
  static Observable<int> &downloadsCountNotifier();
  // Ids of the recorded downloads whose file still exists.
  static QCoro::Task<QSet<QString>> getDownloadedIds();
};
