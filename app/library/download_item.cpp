#include "library/download_item.h"

#include <stdexcept>

#include "platform/core/clock.h"

namespace {
QString textField(const Json &o, const char *key) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not text");
  return json::toQ(it->get<std::string>());
}
}  // namespace

DownloadItem DownloadItem::fromJson(const Json &o) {
  if (!o.is_object()) throw std::runtime_error("not an object");
  DownloadItem item;
  item.id = textField(o, "id");
  item.title = textField(o, "title");
  item.filePath = textField(o, "filePath");
  if (auto it = o.find("publicUri"); it != o.end() && !it->is_null()) item.publicUri = textField(o, "publicUri");
  item.fileSize = textField(o, "fileSize");
  const QDateTime when = QDateTime::fromString(textField(o, "downloadedAt"), Qt::ISODateWithMs);
  item.downloadedAt = when.isValid() ? when : Clock::now();
  item.imageUrl = textField(o, "imageUrl");
  item.grade = textField(o, "grade");
  item.term = textField(o, "term");
  item.kind = textField(o, "kind");
  item.articleUrl = textField(o, "articleUrl");
  return item;
}

Json DownloadItem::toJson() const {
  Json o = Json::object();
  o["id"] = json::toStd(id);
  o["title"] = json::toStd(title);
  o["filePath"] = json::toStd(filePath);
  o["publicUri"] = publicUri ? Json(json::toStd(*publicUri)) : Json(nullptr);
  o["fileSize"] = json::toStd(fileSize);
  o["downloadedAt"] = json::toStd(downloadedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
  o["imageUrl"] = json::toStd(imageUrl);
  o["grade"] = json::toStd(grade);
  o["term"] = json::toStd(term);
  o["kind"] = json::toStd(kind);
  o["articleUrl"] = json::toStd(articleUrl);
  return o;
}
