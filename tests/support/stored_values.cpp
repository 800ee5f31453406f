#include "support/stored_values.h"

#include <QFile>

#include "platform/core/folders.h"
#include "platform/core/json.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"

namespace stored_values {
void storeRaw(const QString &key, const QByteArray &json) {
  const nlohmann::json value = json::parseSorted(json).value();
  if (value.is_string()) {
    Preferences::setString(key, json::toQ(value.get<std::string>()));
    return;
  }
  Preferences::flush();
  const QString path = Preferences::filePath();
  QFile file(path);
  nlohmann::json all = nlohmann::json::object();
  if (file.open(QIODevice::ReadOnly)) {
    all = json::parseSorted(file.readAll()).value_or(nlohmann::json::object());
    file.close();
  }
  all[json::toStd(key)] = value;
  Folders::ensure(Folders::appData());
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(QByteArray::fromStdString(all.dump()));
  file.close();
  Preferences::resetForTesting();
}

QList<QByteArray> asideCopies(const QString &key) {
  QList<QByteArray> copies;
  QString slot = preference_aside::asideKey(key);
  for (int n = 2; Preferences::containsKey(slot); ++n) {
    const std::optional<QString> text = Preferences::getString(slot);
    copies << (text ? text->toUtf8() : Preferences::storedJson(slot).value_or(QByteArray()));
    slot = preference_aside::asideKey(key) + QLatin1Char('.') + QString::number(n);
  }
  return copies;
}
}  // namespace stored_values
