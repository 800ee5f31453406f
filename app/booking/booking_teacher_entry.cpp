#include "booking/booking_teacher_entry.h"

#include <algorithm>
#include <stdexcept>

#include "booking/marketplace_text.h"
#include "teacher_accounts/teacher_app_settings.h"
#include "teacher_accounts/teacher_review_figures.h"

namespace booking_teacher {

namespace {
namespace setting = teacher_app_settings;

QString trimmed(const Json &map, const char *key) {
  if (!map.is_object() || !map.contains(key) || map.at(key).is_null()) return {};
  return json::asText(map.at(key)).trimmed();
}

Json cleanList(const Json &map, const char *key) {
  Json out = Json::array();
  if (!map.is_object() || !map.contains(key) || !map.at(key).is_array()) return out;
  for (const Json &item : map.at(key)) {
    const QString text = json::asText(item).trimmed();
    if (!text.isEmpty()) out.push_back(json::toStd(text));
  }
  return out;
}

bool isTrue(const Json &map, const char *key) {
  return map.is_object() && map.contains(key) && map.at(key).is_boolean() && map.at(key).get<bool>();
}

QString entryText(const Json &entry, const char *key) { return json::string(entry, key).trimmed(); }

QString firstPresent(const Json &map, std::initializer_list<const char *> keys) {
  for (const char *key : keys) {
    if (map.contains(key)) return json::asText(map.at(key)).trimmed();
  }
  return {};
}
}  // namespace

const QStringList &gradeTitles() {
  static const QStringList titles = {QStringLiteral(u"الصف الرابع الابتدائي"), QStringLiteral(u"الصف الخامس الابتدائي"),
                                     QStringLiteral(u"الصف السادس الابتدائي"), QStringLiteral(u"الصف الأول الإعدادي"),
                                     QStringLiteral(u"الصف الثاني الإعدادي"),  QStringLiteral(u"الصف الثالث الإعدادي"),
                                     QStringLiteral(u"الصف الأول الثانوي"),    QStringLiteral(u"الصف الثاني الثانوي"),
                                     QStringLiteral(u"الصف الثالث الثانوي")};
  return titles;
}

std::optional<Json> entryFromTeacher(const QString &uid, const Json &teacher) {
  if (!teacher.is_object()) return std::nullopt;
  const Json config =
      teacher.contains("appConfig") && teacher.at("appConfig").is_object() ? teacher.at("appConfig") : Json::object();
  if (!isTrue(config, setting::enabled.key) || !isTrue(config, setting::showBooking.key)) return std::nullopt;
  QString name = trimmed(config, setting::appName.key);
  if (name.isEmpty()) name = trimmed(teacher, "claimedTeacherName");
  if (name.isEmpty()) name = trimmed(teacher, "displayName");
  if (name.isEmpty()) return std::nullopt;
  const QString slug = trimmed(teacher, "appSlug");
  const QString tagline = trimmed(config, setting::tagline.key);
  const QString whatsapp = trimmed(teacher, "whatsapp");
  const QString mode = trimmed(config, setting::teachingMode.key);
  Json e = Json::object();
  e["uid"] = json::toStd(uid);
  e["slug"] = json::toStd(slug.isEmpty() ? uid : slug);
  e["name"] = json::toStd(name);
  e["photoUrl"] = json::toStd(teacher.contains("photoUrl") && !teacher.at("photoUrl").is_null()
                                  ? json::asText(teacher.at("photoUrl"))
                                  : QString());
  e["coverUrl"] = json::toStd(trimmed(teacher, "coverUrl"));
  e["isVerified"] = isTrue(teacher, "isVerified");
  e["governorate"] = json::toStd(trimmed(teacher, "governorate"));
  e["schoolName"] = json::toStd(trimmed(teacher, "schoolName"));
  e["teachingLocations"] = json::toStd(trimmed(teacher, "teachingLocations"));
  e["bio"] = json::toStd(trimmed(teacher, "bio"));
  e["tagline"] = json::toStd(tagline.isEmpty() ? trimmed(teacher, "bio") : tagline);
  for (const char *key : {"introVideoUrl", "experienceYears", "qualifications", "sessionDuration", "responseSpeed"}) {
    e[key] = json::toStd(trimmed(config, key));
  }
  e["curriculumTracks"] = cleanList(config, setting::curriculumTracks.key);
  e["photos"] = cleanList(teacher, "photos");
  e["whatsapp"] = json::toStd(whatsapp.isEmpty() ? trimmed(teacher, "phone") : whatsapp);
  e["themeColor"] =
      json::toStd(config.contains(setting::themeColor.key) && !config.at(setting::themeColor.key).is_null()
                      ? json::asText(config.at(setting::themeColor.key))
                      : setting::themeColor.fallbackText());
  e["teachingMode"] =
      json::toStd(config.contains(setting::teachingMode.key) ? mode : setting::teachingMode.fallbackText());
  e["sessionPriceOnline"] = json::toStd(trimmed(config, setting::sessionPriceOnline.key));
  e["monthlyPriceCenter"] = json::toStd(trimmed(config, setting::monthlyPriceCenter.key));
  e["enabledGrades"] = cleanList(config, setting::enabledGrades.key);
  Json schedules = Json::array();
  const char *scheduleKey = teacher.contains("schedules") ? "schedules" : "centerSchedules";
  if (teacher.contains(scheduleKey) && teacher.at(scheduleKey).is_array()) {
    for (const Json &item : teacher.at(scheduleKey)) {
      if (item.is_object()) schedules.push_back(item);
    }
  }
  e["schedules"] = schedules;
  // The figures its verified reviews moved, never what the teacher's own device wrote.
  const teacher_review_figures::Figures figures = teacher_review_figures::of(teacher);
  e["ratingAvg"] = figures.average;
  e["ratingCount"] = figures.count;
  return e;
}

void sortRecommended(QList<Json> &entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const Json &a, const Json &b) {
    const bool va = json::boolean(a, "isVerified"), vb = json::boolean(b, "isVerified");
    if (va != vb) return va;
    return json::number(a, "ratingAvg") > json::number(b, "ratingAvg");
  });
}

int minPrice(const Json &entry) {
  const int online = marketplace_text::parseEgpAmount(entryText(entry, "sessionPriceOnline"));
  const int monthly = marketplace_text::parseEgpAmount(entryText(entry, "monthlyPriceCenter"));
  if (online > 0 && monthly > 0) return std::min(online, monthly);
  if (online > 0) return online;
  if (monthly > 0) return monthly;
  return 999999;
}

QList<Json> filtered(const QList<Json> &entries, const Filter &filter) {
  using marketplace_text::normAr;
  const QString g = normAr(filter.grade);
  QString gShort = g;
  static const QString gradeWord = normAr(QStringLiteral(u"الصف"));
  if (gShort.startsWith(gradeWord + QLatin1Char(' '))) gShort = gShort.mid(gradeWord.size() + 1);
  const QString v = normAr(filter.governorate);
  const QString q = normAr(filter.query);
  QList<Json> out;
  for (const Json &e : entries) {
    const QString mode = entryText(e, "teachingMode");
    if (filter.mode == QLatin1String("online") && mode == QLatin1String("in_person")) continue;
    if (filter.mode == QLatin1String("in_person") && mode == QLatin1String("online")) continue;
    if (!v.isEmpty() && normAr(entryText(e, "governorate")) != v) continue;
    const QStringList grades = json::stringList(e, "enabledGrades");
    if (!g.isEmpty() && !grades.isEmpty()) {
      const bool any = std::any_of(grades.begin(), grades.end(), [&](const QString &grade) {
        const QString folded = normAr(grade);
        return folded.contains(gShort) || folded.contains(g);
      });
      if (!any) continue;
    }
    if (!q.isEmpty()) {
      const QStringList parts = {entryText(e, "name"),       entryText(e, "governorate"),
                                 entryText(e, "schoolName"), entryText(e, "teachingLocations"),
                                 entryText(e, "tagline"),    entryText(e, "bio")};
      if (!normAr(parts.join(QLatin1Char(' '))).contains(q)) continue;
    }
    out.append(e);
  }
  if (filter.sort == QLatin1String("rating")) {
    std::stable_sort(out.begin(), out.end(), [](const Json &a, const Json &b) {
      const double ra = json::number(a, "ratingAvg"), rb = json::number(b, "ratingAvg");
      if (ra != rb) return ra > rb;
      return json::integer(a, "ratingCount") > json::integer(b, "ratingCount");
    });
  } else if (filter.sort == QLatin1String("price_low")) {
    std::stable_sort(out.begin(), out.end(), [](const Json &a, const Json &b) { return minPrice(a) < minPrice(b); });
  } else {
    sortRecommended(out);
  }
  return out;
}

QStringList governorates(const QList<Json> &entries) {
  QStringList out;
  for (const Json &e : entries) {
    const QString value = entryText(e, "governorate");
    if (!value.isEmpty() && !out.contains(value)) out.append(value);
  }
  std::sort(out.begin(), out.end());
  return out;
}

QList<Package> packages(const Json &entry) {
  const QString online = entryText(entry, "sessionPriceOnline");
  const QString monthly = entryText(entry, "monthlyPriceCenter");
  QString mode = entryText(entry, "teachingMode");
  if (!entry.contains("teachingMode")) mode = QStringLiteral("both");
  QList<Package> list;
  if (!online.isEmpty()) {
    list.append(
        {marketplace_text::parseEgpAmount(online), QStringLiteral(u"حصة أونلاين (") + online + QLatin1Char(')')});
  } else if (mode != QLatin1String("in_person")) {
    list.append({0, QStringLiteral(u"حصة فردية / مجموعة أونلاين")});
  }
  if (!monthly.isEmpty()) {
    list.append({marketplace_text::parseEgpAmount(monthly),
                 QStringLiteral(u"اشتراك مجموعة شهري (") + monthly + QLatin1Char(')')});
  } else if (mode != QLatin1String("online")) {
    list.append({0, QStringLiteral(u"انضمام لمجموعة بالسنتر")});
  }
  list.append({0, QStringLiteral(u"حصة تجريبية / استفسار عن المواعيد")});
  return list;
}

QStringList scheduleLabels(const Json &entry) {
  QStringList labels;
  if (!entry.contains("schedules") || !entry.at("schedules").is_array()) return labels;
  for (const Json &item : entry.at("schedules")) {
    if (!item.is_object()) continue;
    const QString place = firstPresent(item, {"centerName", "center", "location"});
    const QString days = firstPresent(item, {"days", "day"});
    const QString time = firstPresent(item, {"time", "hours"});
    const QString grade = firstPresent(item, {"grade"});
    QStringList parts;
    for (const QString &part : {days, time, place}) {
      if (!part.isEmpty()) parts.append(part);
    }
    if (!grade.isEmpty()) parts.append(QLatin1Char('(') + grade + QLatin1Char(')'));
    const QString label = parts.join(QStringLiteral(" • ")).trimmed();
    if (!label.isEmpty() && !labels.contains(label)) labels.append(label);
    if (labels.size() >= 6) break;
  }
  return labels;
}

}  // namespace booking_teacher
