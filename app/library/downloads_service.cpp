#include "library/downloads_service.h"

#include <QFileInfo>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/preferences.h"

Observable<int> &DownloadsService::downloadsCountNotifier() {
  static Observable<int> count{0};
  return count;
}

QCoro::Task<QSet<QString>> DownloadsService::getDownloadedIds() {
  QSet<QString> ids;
  for (const QString &entry : Preferences::getStringList(QStringLiteral("vespra_downloads_list")).value_or(QStringList{})) {
    QString reason = QStringLiteral("not an object");
    auto item = json::parse(entry, &reason);
    if (!item || !item->is_object()) {
      logging::error(QStringLiteral("DownloadsService"), QStringLiteral("getDownloadedIds"),
                     QStringLiteral("an unreadable entry was skipped: ") + reason);
      continue;
    }
    const QString path = json::string(*item, "localPath");
    const QString id = json::string(*item, "id");
    if (id.isEmpty() || path.isEmpty() || !QFileInfo::exists(path)) continue;
    ids.insert(id);
  }
  downloadsCountNotifier().set(static_cast<int>(ids.size()));
  co_return ids;
}
