#include "curriculum/curriculum_content_file.h"

#include <QFile>

#include "platform/core/log.h"

namespace curriculum_content {

std::optional<Json> readJsonFile(const QString &resourcePath, const QString &service) {
  QFile file(resourcePath);
  if (!file.open(QIODevice::ReadOnly)) {
    logging::error(service, QStringLiteral("load"), QStringLiteral("missing ") + resourcePath);
    return std::nullopt;
  }
  auto parsed = json::parse(file.readAll());
  if (!parsed) logging::error(service, QStringLiteral("load"), QStringLiteral("malformed ") + resourcePath);
  return parsed;
}

}  // namespace curriculum_content
