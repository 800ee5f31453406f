#include "platform/core/preference_aside.h"

#include <algorithm>

#include "platform/core/core_log.h"
#include "platform/core/preferences.h"

namespace preference_aside {
QString asideKey(const QString &key) { return keptAside.of(key); }

QString entriesAsideKey(const QString &key) { return keptAside.of(key, QStringLiteral("_entries")); }

namespace {
// The first aside key that is free or already holds this very value.
QString placeAside(const QString &key, bool *alreadyKept) {
  QString slot = asideKey(key);
  for (int n = 2; Preferences::containsKey(slot); ++n) {
    if (Preferences::holdsSameValue(slot, key)) {
      *alreadyKept = true;
      return slot;
    }
    slot = keptAside.of(key, QLatin1Char('.') + QString::number(n));
  }
  *alreadyKept = false;
  return slot;
}

std::optional<Json> storedValue(const QString &key) {
  const std::optional<QByteArray> stored = Preferences::storedJson(key);
  return stored ? json::parse(*stored) : std::nullopt;
}
}  // namespace

bool keepAside(const Reader &reader, const QString &reason) {
  if (!Preferences::containsKey(reader.key)) return false;
  bool alreadyKept = false;
  const QString slot = placeAside(reader.key, &alreadyKept);
  if (!alreadyKept && !Preferences::copyValue(reader.key, slot)) return false;  // a lost side file: nothing to keep
  Preferences::remove(reader.key);
  // A parser's reason may quote the damaged value itself, which can be megabytes long.
  constexpr qsizetype kLongestReason = 200;
  qCWarning(lcPlatformCore).noquote() << reader.name + QStringLiteral(" error: ") + reader.key +
                                             QStringLiteral(" kept aside as ") + slot + QStringLiteral(", ") +
                                             reason.left(kLongestReason);
  if (!alreadyKept && !reader.notice.isEmpty()) Preferences::tellUser(reader.notice);
  return true;
}

bool keepEntriesAside(const Reader &reader, const QStringList &texts) {
  if (texts.isEmpty()) return false;
  QStringList aside = readTextList({reader.key, reader.name, {}});
  const qsizetype before = aside.size();
  for (const QString &text : texts)
    if (!aside.contains(text)) aside.append(text);
  qCWarning(lcPlatformCore).noquote()
      << reader.name + QStringLiteral(" error: %1 unreadable entries kept aside").arg(texts.size());
  if (aside.size() == before) return false;
  Preferences::setStringList(reader.key, aside);
  if (!reader.notice.isEmpty()) Preferences::tellUser(reader.notice);
  return true;
}

QString noticeAbout(const QString &what) {
  return QStringLiteral(u"تعذرت قراءة بيانات %1 المحفوظة على هذا الجهاز؛ حُفظت نسخة منها جانباً كما هي ولم تُحذف.")
      .arg(what);
}

QStringList readTextList(const Reader &reader) {
  if (const std::optional<QStringList> list = Preferences::getStringList(reader.key)) return *list;
  if (!Preferences::containsKey(reader.key)) return {};
  QStringList texts;
  // A text holds no entries (and may be megabytes long): only another kind of value is read whole.
  const bool text = Preferences::getString(reader.key).has_value();
  if (const std::optional<Json> value = text ? std::nullopt : storedValue(reader.key); value && value->is_array()) {
    for (const Json &entry : *value)
      if (entry.is_string()) texts << json::toQ(entry.get<std::string>());
  }
  keepAside(reader, QStringLiteral("not a list of texts"));
  if (!texts.isEmpty()) Preferences::setStringList(reader.key, texts);
  return texts;
}

std::optional<qint64> readWholeNumber(const Reader &reader) {
  const std::optional<qint64> number = Preferences::getInt(reader.key);
  if (!number && Preferences::containsKey(reader.key)) keepAside(reader, QStringLiteral("not a whole number"));
  return number;
}

std::optional<qint64> readWholeNumber(const Reader &reader, qint64 least, qint64 most) {
  const std::optional<qint64> number = readWholeNumber(reader);
  if (!number || (*number >= least && *number <= most)) return number;
  keepAside(reader, QStringLiteral("%1 is outside %2..%3").arg(*number).arg(least).arg(most));
  return std::nullopt;
}

std::optional<qint64> readNearestWithin(const Reader &reader, qint64 least, qint64 most) {
  const std::optional<qint64> number = readWholeNumber(reader);
  if (!number || (*number >= least && *number <= most)) return number;
  const qint64 nearest = std::clamp(*number, least, most);
  keepAside(reader, QStringLiteral("%1 is outside %2..%3, read as %4").arg(*number).arg(least).arg(most).arg(nearest));
  Preferences::setInt(reader.key, nearest);
  return nearest;
}

std::optional<QString> readText(const Reader &reader) {
  std::optional<QString> text = Preferences::getString(reader.key);
  if (!text && Preferences::containsKey(reader.key)) keepAside(reader, QStringLiteral("not a text"));
  return text;
}

JsonText readJsonText(const Reader &reader) {
  if (const std::optional<QString> text = Preferences::getString(reader.key)) {
    if (text->trimmed().isEmpty()) return {};
    QString reason;
    std::optional<Json> value = json::parse(*text, &reason);
    if (!value) {
      keepAside(reader, reason);
      return {std::nullopt, true};
    }
    if (value->is_null()) return {};
    return {std::move(value), false};
  }
  if (!Preferences::containsKey(reader.key)) return {};
  std::optional<Json> value = storedValue(reader.key);
  if (!keepAside(reader, QStringLiteral("stored as JSON rather than as its text"))) return {};
  if (value && (value->is_array() || value->is_object())) return {std::move(value), true};
  return {std::nullopt, true};
}
}  // namespace preference_aside
