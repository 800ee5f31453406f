#include "library/downloads_service.h"

#include <QFile>
#include <QFileInfo>

#include "platform/core/number_forms.h"
#include "platform/core/folders.h"
#include "platform/core/json.h"
#include "library/library_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "library/library_preference_keys.h"

namespace {

// The files downloaded into this computer's folder are the computer's, whoever is signed in.
QList<DownloadItem> readUsable() {
  const QString notice = preference_aside::noticeAbout(QStringLiteral(u"قائمة التنزيلات"));
  QList<DownloadItem> items;
  QStringList unreadable;
  for (const QString &entry : preference_aside::readTextList(
           {library_preferences::downloads.storedKey(), QStringLiteral("DownloadsService"), notice})) {
    try {
      const std::optional<Json> parsed = json::parse(entry);
      if (!parsed) throw std::runtime_error("not JSON");
      DownloadItem item = DownloadItem::fromJson(*parsed);
      if (QFileInfo::exists(item.filePath)) items << std::move(item);
    } catch (const std::exception &) {
      // An entry of an older or damaged form is left out of the list and kept aside; its file
      // stays on disk.
      unreadable << entry;
    }
  }
  preference_aside::keepEntriesAside({preference_aside::entriesAsideKey(library_preferences::downloads.storedKey()),
                                      QStringLiteral("DownloadsService"), notice},
                                     unreadable);
  DownloadsService::downloadsCountNotifier().set(static_cast<int>(items.size()));
  return items;
}

void writeAll(const QList<DownloadItem> &items) {
  QStringList entries;
  for (const DownloadItem &item : items) entries << json::dumpText(item.toJson());
  library_preferences::downloads.set(entries);
  DownloadsService::downloadsCountNotifier().set(static_cast<int>(items.size()));
}
}  // namespace

Observable<int> &DownloadsService::downloadsCountNotifier() {
  static Observable<int> count{0};
  return count;
}

QString DownloadsService::downloadsFolder() {
  return Folders::ensure(Folders::appData() + QStringLiteral("/downloads"));
}

QCoro::Task<QList<DownloadItem>> DownloadsService::getDownloads() { co_return readUsable(); }

QCoro::Task<QSet<QString>> DownloadsService::getDownloadedIds() {
  QSet<QString> ids;
  for (const DownloadItem &item : readUsable()) ids.insert(item.id);
  co_return ids;
}

QCoro::Task<std::optional<DownloadItem>> DownloadsService::getDownload(QString id) {
  for (const DownloadItem &item : readUsable()) {
    if (item.id == id) co_return item;
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<DownloadItem>> DownloadsService::downloadAt(QString filePath) {
  for (const DownloadItem &item : readUsable()) {
    if (item.filePath == filePath) co_return item;
  }
  co_return std::nullopt;
}

QCoro::Task<> DownloadsService::saveDownload(DownloadItem item) {
  QList<DownloadItem> items = readUsable();
  items.removeIf([&](const DownloadItem &d) { return d.id == item.id; });
  items.prepend(std::move(item));
  writeAll(items);
  co_return;
}

bool DownloadsService::isInsideDownloadsFolder(const QString &path) { return Folders::holds(downloadsFolder(), path); }

QCoro::Task<DownloadsService::Removal> DownloadsService::removeDownload(QString id) {
  QList<DownloadItem> items = readUsable();
  auto it = std::find_if(items.begin(), items.end(), [&](const DownloadItem &d) { return d.id == id; });
  if (it == items.end()) co_return Removal::notFound;
  Removal outcome = Removal::removed;
  if (isInsideDownloadsFolder(it->filePath)) {
    QFile copy(it->filePath);
    // The record goes either way; a copy the system would not delete is said, not passed off as
    // deleted.
    if (!copy.remove()) {
      qCWarning(lcLibrary).noquote() << QStringLiteral(
                                            "DownloadsService removeDownload error: the copy was not deleted: ") +
                                            copy.errorString();
      outcome = Removal::copyNotDeleted;
    }
  } else {
    qCWarning(lcLibrary).noquote() << QStringLiteral(
        "DownloadsService removeDownload error: the copy is outside the downloads folder, left in place");
    outcome = Removal::leftOutsideFolder;
  }
  items.removeIf([&](const DownloadItem &d) { return d.id == id; });
  writeAll(items);
  co_return outcome;
}

QString DownloadsService::formatBytes(qint64 bytes) { return number_forms::fileSize(bytes); }
