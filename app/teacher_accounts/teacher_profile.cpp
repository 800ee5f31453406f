/*
 * Converts a teacher profile between its record and its JSON forms. Reading goes through
 * fromCacheMap, which fills defaults for missing fields, accepts createdAt as a timestamp or as
 * ISO text, and throws on a text or yes/no field of the wrong kind. Writing starts from toMap, and
 * toCacheJson changes only the creation time. Null and empty strings are kept apart on the whole
 * way, because they are stored and replaced differently.
 */
#include "teacher_accounts/teacher_profile.h"

#include <QRegularExpression>

#include "platform/cloud/snapshot.h"
#include "platform/core/clock.h"

namespace {

// A non-null empty string, so that a stored "" stays an empty text and not none.
QString textOf(const std::string &value) {
  QString text = QString::fromStdString(value);
  return text.isNull() ? QString(0, QChar()) : text;
}

// A missing or null field gives the null string, stored text a non-null one, and any other kind
// throws with the field's name.
QString optionalText(const Json &map, const char *key) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return {};
  if (!it->is_string()) {
    throw TeacherProfileFormatError(std::string("teacher profile field ") + key + " is not text");
  }
  return textOf(it->get<std::string>());
}

bool flag(const Json &map, const char *key, bool fallback) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return fallback;
  if (!it->is_boolean()) {
    throw TeacherProfileFormatError(std::string("teacher profile field ") + key + " is not a yes/no value");
  }
  return it->get<bool>();
}

Json textOrNull(const QString &text) { return text.isNull() ? Json(nullptr) : Json(json::toStd(text)); }

// Local or zoned ISO-8601 with up to six fraction digits; nullopt when the text is no date.
std::optional<Timestamp> parseIsoMicros(const QString &text) {
  // Splits the text into the part before the first dot, the fraction digits and the rest, such as
  // a zone.
  static const QRegularExpression fraction(QStringLiteral("^([^.]+)\\.(\\d{1,9})(.*)$"));
  QString whole = text.trimmed();
  qint64 micros = 0;
  if (const auto m = fraction.match(whole); m.hasMatch()) {
    // Cut or padded to six digits: .5 becomes 500000 and .1234567 becomes 123456.
    micros = m.captured(2).left(6).leftJustified(6, QLatin1Char('0')).toLongLong();
    whole = m.captured(1) + m.captured(3);
  }
  const QDateTime when = QDateTime::fromString(whole, Qt::ISODate);
  if (!when.isValid()) return std::nullopt;
  // The fraction was taken out before Qt read the text, so the whole seconds and the microseconds
  // add up without counting it twice.
  return Timestamp::fromMicros(when.toSecsSinceEpoch() * 1000000 + micros);
}

// Unlike the text fields this never rejects a wrong kind: a missing or unreadable time becomes the
// present moment, so such a record gets a new time on each read.
Timestamp readCreatedAt(const Json &map) {
  const auto it = map.find("createdAt");
  if (it == map.end()) return Timestamp::now();
  if (const auto stamp = Timestamp::fromJson(*it)) return *stamp;
  if (it->is_string()) {
    if (const auto parsed = parseIsoMicros(QString::fromStdString(it->get<std::string>()))) return *parsed;
  }
  return Timestamp::now();
}

QString isoLocalMicros(const Timestamp &when) {
  const qint64 micros = when.microsSinceEpoch();
  // The remainder of a negative number is negative in C++, so times before 1970 need the second
  // step: -1 gives 999, not -1.
  const qint64 subMilli = ((micros % 1000) + 1000) % 1000;
  QString text = Clock::isoLocal(when.toDateTime());
  // The digits below a millisecond follow directly on the text and are padded to three, so 42 is
  // added as 042.
  if (subMilli != 0) text += QStringLiteral("%1").arg(subMilli, 3, 10, QLatin1Char('0'));
  return text;
}

template <typename T>
void replace(T &field, const std::optional<T> &change) {
  if (change) field = *change;
}

// A null string counts as no change, so copyWith can empty a text but cannot turn it back into
// none.
void replaceText(QString &field, const std::optional<QString> &change) {
  if (change && !change->isNull()) field = *change;
}

}  // namespace

QString TeacherProfile::defaultDisplayName() { return QStringLiteral(u"معلم"); }

TeacherProfile TeacherProfile::fromCacheMap(const QString &uid, const Json &input) {
  // Input that is not an object reads as an empty map and yields a profile of defaults.
  const Json map = input.is_object() ? input : Json::object();
  TeacherProfile p;
  p.uid = uid;
  p.createdAt = readCreatedAt(map);

  if (const auto it = map.find("photos"); it != map.end() && it->is_array()) {
    for (const Json &photo : *it) {
      // An entry that is not text is kept as its JSON text, so the list keeps its length;
      // schedules below drop entries that are not objects.
      p.photos << (photo.is_string() ? textOf(photo.get<std::string>()) : json::dumpText(photo));
    }
  }
  if (const auto it = map.find("centerSchedules"); it != map.end() && it->is_array()) {
    for (const Json &entry : *it) {
      if (entry.is_object()) p.centerSchedules << entry;
    }
  }
  if (const auto it = map.find("appConfig"); it != map.end() && it->is_object()) p.appConfig = *it;

  p.displayName = optionalText(map, "displayName");
  // Only a missing or null name gets the default; a stored empty name stays empty.
  if (p.displayName.isNull()) p.displayName = defaultDisplayName();
  p.email = optionalText(map, "email");
  // The e-mail has no "none" state: a missing one becomes empty text, which toMap writes as "" and
  // not as null.
  if (p.email.isNull()) p.email = QString(0, QChar());
  p.photoUrl = optionalText(map, "photoUrl");
  p.phone = optionalText(map, "phone");
  p.whatsapp = optionalText(map, "whatsapp");
  p.telegram = optionalText(map, "telegram");
  p.facebook = optionalText(map, "facebook");
  p.youtube = optionalText(map, "youtube");
  p.bio = optionalText(map, "bio");
  p.teachingLocations = optionalText(map, "teachingLocations");
  p.governorate = optionalText(map, "governorate");
  p.claimedTeacherName = optionalText(map, "claimedTeacherName");
  p.examHeaderNameEn = optionalText(map, "examHeaderNameEn");
  p.schoolName = optionalText(map, "schoolName");
  p.coverUrl = optionalText(map, "coverUrl");
  p.appSlug = optionalText(map, "appSlug");

  p.isVerified = flag(map, "isVerified", false);
  p.allowReviews = flag(map, "allowReviews", true);
  p.allowContact = flag(map, "allowContact", true);
  // Kept for reading only. Fields found only here are not written back by toMap.
  p.raw = map;
  return p;
}

TeacherProfile TeacherProfile::fromDoc(const DocumentSnapshot &doc) { return fromCacheMap(doc.id, doc.data); }

Json TeacherProfile::toMap() const {
  Json photoList = Json::array();
  for (const QString &photo : photos) photoList.push_back(json::toStd(photo));
  Json schedules = Json::array();
  for (const Json &entry : centerSchedules) schedules.push_back(entry);

  Json map = Json::object();
  map["uid"] = json::toStd(uid);
  map["displayName"] = json::toStd(displayName);
  map["email"] = json::toStd(email);
  map["photoUrl"] = textOrNull(photoUrl);
  map["phone"] = textOrNull(phone);
  map["whatsapp"] = textOrNull(whatsapp);
  map["telegram"] = textOrNull(telegram);
  map["facebook"] = textOrNull(facebook);
  map["youtube"] = textOrNull(youtube);
  map["bio"] = textOrNull(bio);
  map["teachingLocations"] = textOrNull(teachingLocations);
  map["governorate"] = textOrNull(governorate);
  map["claimedTeacherName"] = textOrNull(claimedTeacherName);
  map["examHeaderNameEn"] = textOrNull(examHeaderNameEn);
  map["schoolName"] = textOrNull(schoolName);
  map["isVerified"] = isVerified;
  map["createdAt"] = createdAt.toJson();
  map["coverUrl"] = textOrNull(coverUrl);
  map["allowReviews"] = allowReviews;
  map["allowContact"] = allowContact;
  map["photos"] = photoList;
  map["centerSchedules"] = schedules;
  // Left out rather than written as null, unlike the other optional texts.
  if (!appSlug.isNull()) map["appSlug"] = json::toStd(appSlug);
  if (appConfig) map["appConfig"] = *appConfig;
  return map;
}

Json TeacherProfile::toCacheJson() const {
  Json map = toMap();
  // Replaces the timestamp with text that readCreatedAt parses back, microseconds included.
  map["createdAt"] = json::toStd(isoLocalMicros(createdAt));
  return map;
}

TeacherProfile TeacherProfile::copyWith(const TeacherProfileChanges &c) const {
  // The copy takes raw along unchanged, so after a change raw still shows the values that were
  // read.
  TeacherProfile p = *this;
  replace(p.allowContact, c.allowContact);
  replace(p.allowReviews, c.allowReviews);
  // A JSON null counts as no change, so a config once held can be replaced but not removed here.
  if (c.appConfig && !c.appConfig->is_null()) p.appConfig = *c.appConfig;
  replaceText(p.appSlug, c.appSlug);
  replaceText(p.bio, c.bio);
  // Lists are replaced whole, not merged; an empty list clears the schedules.
  replace(p.centerSchedules, c.centerSchedules);
  replaceText(p.coverUrl, c.coverUrl);
  replaceText(p.displayName, c.displayName);
  replaceText(p.examHeaderNameEn, c.examHeaderNameEn);
  replaceText(p.facebook, c.facebook);
  replaceText(p.governorate, c.governorate);
  replaceText(p.phone, c.phone);
  replaceText(p.photoUrl, c.photoUrl);
  replace(p.photos, c.photos);
  replaceText(p.schoolName, c.schoolName);
  replaceText(p.teachingLocations, c.teachingLocations);
  replaceText(p.telegram, c.telegram);
  replaceText(p.whatsapp, c.whatsapp);
  return p;
}
