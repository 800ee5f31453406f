#include "curriculum/curriculum_content_file.h"

#include <QFile>

#include "curriculum/curriculum_log.h"

namespace curriculum_content {

std::optional<Json> readJsonFile(const QString &resourcePath, const QString &service) {
  QFile file(resourcePath);
  if (!file.open(QIODevice::ReadOnly)) {
    qCWarning(lcCurriculum).noquote() << QStringLiteral("%1.%2 error:").arg(service, QStringLiteral("load"))
                                      << QStringLiteral("missing ") + resourcePath;
    return std::nullopt;
  }
  auto parsed = json::parse(file.readAll());
  if (!parsed)
    qCWarning(lcCurriculum).noquote() << QStringLiteral("%1.%2 error:").arg(service, QStringLiteral("load"))
                                      << QStringLiteral("malformed ") + resourcePath;
  return parsed;
}

}  // namespace curriculum_content
