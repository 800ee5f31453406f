#include "platform/core/preference_aside.h"

#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace preference_aside {
QString asideKey(const QString &key) { return key + QStringLiteral(".unreadable"); }

void keepAside(const QString &key, const QString &reader, const QString &reason) {
  if (const auto text = Preferences::getString(key)) {
    Preferences::setString(asideKey(key), *text);
  } else if (const auto list = Preferences::getStringList(key)) {
    Preferences::setStringList(asideKey(key), *list);
  }
  Preferences::remove(key);
  logging::line(reader + QStringLiteral(" error: ") + key + QStringLiteral(" kept aside, ") + reason);
}
}  // namespace preference_aside
