// One downloaded library file, as kept in the preference "vespra_downloads_list".
#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/core/json.h"

struct DownloadItem {
  QString id;
  QString title;
  QString filePath;
  std::optional<QString> publicUri;
  QString fileSize;
  QDateTime downloadedAt;
  QString imageUrl;
  QString grade;
  QString term;
  QString kind;
  QString articleUrl;

  // Missing or null texts read as empty ("publicUri" stays absent); an unreadable time reads as
  // now. Throws std::runtime_error when a key holds neither text nor null.
  static DownloadItem fromJson(const Json &object);
  Json toJson() const;
};
