#include "library/downloads_service.h"

#include <QFileInfo>

#include "platform/json.h"
#include "platform/preferences.h"

Observable<int> &DownloadsService::downloadsCountNotifier() {
  static Observable<int> count{0};
  return count;
}

QCoro::Task<QSet<QString>> DownloadsService::getDownloadedIds() {
  QSet<QString> ids;
  for (const QString &entry : Preferences::getStringList(QStringLiteral("vespra_downloads_list")).value_or(QStringList{})) {
    auto item = json::parse(entry);
    if (!item || !item->is_object()) continue;
    const QString path = json::string(*item, "localPath");
    if (path.isEmpty() || !QFileInfo::exists(path)) continue;
    ids.insert(json::string(*item, "id"));
  }
  downloadsCountNotifier().set(static_cast<int>(ids.size()));
  co_return ids;
}
