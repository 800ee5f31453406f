#include "platform/core/config.h"

#include <QCoreApplication>
#include <QFile>

#include "platform/core/log.h"

namespace {
std::optional<Json> &loaded() {
  static std::optional<Json> settings;
  return settings;
}

Json readSettingsFile() {
  QString path = qEnvironmentVariable("TARNAVELO_CONFIG");
  if (path.isEmpty()) {
    path = QCoreApplication::applicationDirPath() + QStringLiteral("/data/tarnavelo-config.json");
  }
  QFile file(path);
  if (!file.exists()) return Json::object();
  if (!file.open(QIODevice::ReadOnly)) {
    logging::error(QStringLiteral("Config"), QStringLiteral("read"), file.errorString());
    return Json::object();
  }
  QString reason = QStringLiteral("the top level is not an object");
  auto parsed = json::parse(file.readAll(), &reason);
  if (!parsed || !parsed->is_object()) {
    logging::error(QStringLiteral("Config"), QStringLiteral("read"), QStringLiteral("not a JSON object (%1): ").arg(reason) + path);
    return Json::object();
  }
  return *parsed;
}

const Json &settings() {
  if (!loaded()) loaded() = readSettingsFile();
  return *loaded();
}
}  // namespace

QString Config::value(const QString &key) {
  QString envName = QStringLiteral("TARNAVELO_") + key.toUpper().replace(QLatin1Char('.'), QLatin1Char('_'));
  if (qEnvironmentVariableIsSet(envName.toLatin1().constData())) return qEnvironmentVariable(envName.toLatin1().constData());
  const Json *node = &settings();
  for (const QString &part : key.split(QLatin1Char('.'))) {
    if (!node->is_object()) return {};
    auto it = node->find(json::toStd(part));
    if (it == node->end()) return {};
    node = &*it;
  }
  return node->is_object() || node->is_array() ? json::dumpText(*node) : json::asText(*node);
}

QString Config::cloudBackend() {
  const QString backend = value(QStringLiteral("cloud.backend")).trimmed().toLower();
  return backend.isEmpty() ? QStringLiteral("embedded") : backend;
}

void Config::setForTesting(const Json &s) { loaded() = s; }

void Config::resetForTesting() { loaded().reset(); }
