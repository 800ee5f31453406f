#include "platform/core/config.h"

#include <QCoreApplication>
#include <QFile>

#include "platform/core/core_log.h"

namespace {
std::optional<Json> &loaded() {
  static std::optional<Json> settings;
  return settings;
}

// Set when a settings file was there but could not be used.
bool &fileUnusable() {
  static bool unusable = false;
  return unusable;
}

Json unusable(const QString &reason) {
  qCWarning(lcPlatformCore).noquote() << "Config.read error:" << reason;
  fileUnusable() = true;
  return Json::object();
}

Json readSettingsFile() {
  const QString path = Config::filePath();
  QFile file(path);
  if (!file.exists()) return Json::object();
  if (!file.open(QIODevice::ReadOnly)) return unusable(file.errorString());
  QString reason = QStringLiteral("the top level is not an object");
  auto parsed = json::parse(file.readAll(), &reason);
  if (!parsed || !parsed->is_object()) return unusable(QStringLiteral("not a JSON object (%1): ").arg(reason) + path);
  return *parsed;
}

const Json &settings() {
  if (!loaded()) {
    fileUnusable() = false;
    loaded() = readSettingsFile();
  }
  return *loaded();
}
}  // namespace

QString Config::filePath() {
  const QString named = qEnvironmentVariable("TARNAVELO_CONFIG");
  return named.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/data/tarnavelo-config.json")
                         : named;
}

bool Config::fileUnreadable() {
  settings();
  return fileUnusable();
}

QString Config::value(const QString &key) {
  QString envName = QStringLiteral("TARNAVELO_") + key.toUpper().replace(QLatin1Char('.'), QLatin1Char('_'));
  if (qEnvironmentVariableIsSet(envName.toLatin1().constData()))
    return qEnvironmentVariable(envName.toLatin1().constData());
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

void Config::setForTesting(const Json &s) {
  loaded() = s;
  fileUnusable() = false;
}

void Config::resetForTesting() { loaded().reset(); }
