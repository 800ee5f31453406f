/*
 * Turns a teacher's document into the entry students browse when booking, and works on lists of
 * such entries. entryFromTeacher decides whether a teacher is listed at all and settles every
 * fallback, so the later steps use the entry's fields without going back to the document. filtered
 * narrows and orders a list, governorates and find look things up in it, and packages and
 * scheduleLabels build the choices for one teacher. toMap writes a flat form with its own keys,
 * which entryFromTeacher does not read back.
 */
#include "booking/booking_teacher_entry.h"

#include <algorithm>
#include <stdexcept>

#include "booking/marketplace_text.h"
#include "teacher_accounts/teacher_app_settings.h"
#include "teacher_accounts/teacher_review_figures.h"

namespace booking_teacher {

namespace {
namespace setting = teacher_app_settings;

// Missing, null and blank all come out as empty text, which is what the fallback chains below test
// for.
QString trimmed(const Json &map, const char *key) {
  if (!map.is_object() || !map.contains(key) || map.at(key).is_null()) return {};
  return json::asText(map.at(key)).trimmed();
}

// Anything but an array gives an empty list. Blank items are dropped; order and duplicates stay.
QStringList cleanList(const Json &map, const char *key) {
  QStringList out;
  if (!map.is_object() || !map.contains(key) || !map.at(key).is_array()) return out;
  for (const Json &item : map.at(key)) {
    const QString text = json::asText(item).trimmed();
    if (!text.isEmpty()) out.append(text);
  }
  return out;
}

Json listMap(const QStringList &list) {
  // Begun as an array so that an empty list is written as [] and not as null.
  Json out = Json::array();
  for (const QString &text : list) out.push_back(json::toStd(text));
  return out;
}

bool isTrue(const Json &map, const char *key) {
  // Only the boolean true passes; a text "true" or the number 1 does not.
  return map.is_object() && map.contains(key) && map.at(key).is_boolean() && map.at(key).get<bool>();
}

QString firstPresent(const Json &map, std::initializer_list<const char *> keys) {
  for (const char *key : keys) {
    // The first key that exists decides, even when its text is blank; the later names are then not
    // tried.
    if (map.contains(key)) return json::asText(map.at(key)).trimmed();
  }
  return {};
}
}  // namespace

// In school order, from the fourth primary year to the third secondary year.
const QStringList &gradeTitles() {
  static const QStringList titles = {QStringLiteral(u"الصف الرابع الابتدائي"), QStringLiteral(u"الصف الخامس الابتدائي"),
                                     QStringLiteral(u"الصف السادس الابتدائي"), QStringLiteral(u"الصف الأول الإعدادي"),
                                     QStringLiteral(u"الصف الثاني الإعدادي"),  QStringLiteral(u"الصف الثالث الإعدادي"),
                                     QStringLiteral(u"الصف الأول الثانوي"),    QStringLiteral(u"الصف الثاني الثانوي"),
                                     QStringLiteral(u"الصف الثالث الثانوي")};
  return titles;
}

std::optional<BookingTeacherEntry> entryFromTeacher(const QString &uid, const Json &teacher) {
  if (!teacher.is_object()) return std::nullopt;
  // A missing or malformed config becomes an empty object, which then fails the switches below, so
  // such a teacher is not listed.
  const Json config =
      teacher.contains("appConfig") && teacher.at("appConfig").is_object() ? teacher.at("appConfig") : Json::object();
  if (!isTrue(config, setting::enabled.key) || !isTrue(config, setting::showBooking.key)) return std::nullopt;
  // The app's own name comes first, then the claimed name, then the display name. A teacher with
  // none of them gets no entry.
  QString name = trimmed(config, setting::appName.key);
  if (name.isEmpty()) name = trimmed(teacher, "claimedTeacherName");
  if (name.isEmpty()) name = trimmed(teacher, "displayName");
  if (name.isEmpty()) return std::nullopt;
  const QString slug = trimmed(teacher, "appSlug");
  const QString tagline = trimmed(config, setting::tagline.key);
  const QString whatsapp = trimmed(teacher, "whatsapp");
  BookingTeacherEntry e;
  e.uid = uid;
  e.slug = slug.isEmpty() ? uid : slug;
  e.name = name;
  e.photoUrl = teacher.contains("photoUrl") && !teacher.at("photoUrl").is_null() ? json::asText(teacher.at("photoUrl"))
                                                                                 : QString();
  e.coverUrl = trimmed(teacher, "coverUrl");
  e.isVerified = isTrue(teacher, "isVerified");
  e.governorate = trimmed(teacher, "governorate");
  e.schoolName = trimmed(teacher, "schoolName");
  e.teachingLocations = trimmed(teacher, "teachingLocations");
  e.bio = trimmed(teacher, "bio");
  // Reads e.bio, so it has to stay below the line that fills it.
  e.tagline = tagline.isEmpty() ? e.bio : tagline;
  e.introVideoUrl = trimmed(config, setting::introVideoUrl.key);
  e.experienceYears = trimmed(config, setting::experienceYears.key);
  e.qualifications = trimmed(config, setting::qualifications.key);
  e.sessionDuration = trimmed(config, setting::sessionDuration.key);
  e.responseSpeed = trimmed(config, setting::responseSpeed.key);
  e.curriculumTracks = cleanList(config, setting::curriculumTracks.key);
  e.photos = cleanList(teacher, "photos");
  // The phone number stands in when no WhatsApp number is given.
  e.whatsapp = whatsapp.isEmpty() ? trimmed(teacher, "phone") : whatsapp;
  // A missing or null colour takes the setting's default; a blank text is kept as it is.
  e.themeColor = config.contains(setting::themeColor.key) && !config.at(setting::themeColor.key).is_null()
                     ? json::asText(config.at(setting::themeColor.key))
                     : setting::themeColor.fallbackText();
  // Here only a missing key takes the default. A null or blank mode stays empty, and an empty mode
  // passes both mode filters and gets both kinds of unpriced package.
  e.teachingMode = config.contains(setting::teachingMode.key) ? trimmed(config, setting::teachingMode.key)
                                                              : setting::teachingMode.fallbackText();
  e.sessionPriceOnline = trimmed(config, setting::sessionPriceOnline.key);
  e.monthlyPriceCenter = trimmed(config, setting::monthlyPriceCenter.key);
  e.enabledGrades = cleanList(config, setting::enabledGrades.key);
  // "schedules" wins whenever the key exists, even if it is empty or not a list; "centerSchedules"
  // is read only when it is absent.
  const char *scheduleKey = teacher.contains("schedules") ? "schedules" : "centerSchedules";
  if (teacher.contains(scheduleKey) && teacher.at(scheduleKey).is_array()) {
    for (const Json &item : teacher.at(scheduleKey)) {
      if (item.is_object()) e.schedules.append(item);
    }
  }
  // The figures its verified reviews moved, never what the teacher's own device wrote.
  const teacher_review_figures::Figures figures = teacher_review_figures::of(teacher);
  e.ratingAvg = figures.average;
  e.ratingCount = figures.count;
  return e;
}

// Verified teachers come first whatever their rating, so a verified 3.0 stands before an
// unverified 5.0. The sort is stable: equal entries keep the order they came in.
void sortRecommended(QList<BookingTeacherEntry> &entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const BookingTeacherEntry &a, const BookingTeacherEntry &b) {
    if (a.isVerified != b.isVerified) return a.isVerified;
    return a.ratingAvg > b.ratingAvg;
  });
}

// An amount of 0 or less counts as no price. Online 150 and monthly 400 give 150; online 0 and
// monthly 400 give 400.
int minPrice(const BookingTeacherEntry &entry) {
  const int online = marketplace_text::parseEgpAmount(entry.sessionPriceOnline);
  const int monthly = marketplace_text::parseEgpAmount(entry.monthlyPriceCenter);
  if (online > 0 && monthly > 0) return std::min(online, monthly);
  if (online > 0) return online;
  if (monthly > 0) return monthly;
  return 999999;
}

QList<BookingTeacherEntry> filtered(const QList<BookingTeacherEntry> &entries, const Filter &filter) {
  using marketplace_text::normAr;
  // The filter's texts and the entries' texts both go through normAr before they are compared;
  // folding only one side would lose matches.
  const QString g = normAr(filter.grade);
  QString gShort = g;
  static const QString gradeWord = normAr(QStringLiteral(u"الصف"));
  // Drops the leading word for "grade" and the space after it, so a teacher's grade written
  // without that word still matches. The word is folded too, because it is compared with folded
  // text.
  if (gShort.startsWith(gradeWord + QLatin1Char(' '))) gShort = gShort.mid(gradeWord.size() + 1);
  const QString v = normAr(filter.governorate);
  const QString q = normAr(filter.query);
  QList<BookingTeacherEntry> out;
  for (const BookingTeacherEntry &e : entries) {
    const QString &mode = e.teachingMode;
    // Only the opposite mode is excluded, so a teacher with any other mode passes both filters,
    // and a filter mode other than these two excludes nobody.
    if (filter.mode == QLatin1String("online") && mode == QLatin1String("in_person")) continue;
    if (filter.mode == QLatin1String("in_person") && mode == QLatin1String("online")) continue;
    // The governorate must match as a whole, unlike the grade and the query, which match inside a
    // longer text.
    if (!v.isEmpty() && normAr(e.governorate) != v) continue;
    const QStringList &grades = e.enabledGrades;
    // A teacher who lists no grades is kept for every grade.
    if (!g.isEmpty() && !grades.isEmpty()) {
      const bool any = std::any_of(grades.begin(), grades.end(), [&](const QString &grade) {
        const QString folded = normAr(grade);
        return folded.contains(gShort) || folded.contains(g);
      });
      if (!any) continue;
    }
    if (!q.isEmpty()) {
      // The fields are joined into one text and the query is sought as one unbroken run, so its
      // words must stand together in that order.
      const QStringList parts = {e.name, e.governorate, e.schoolName, e.teachingLocations, e.tagline, e.bio};
      if (!normAr(parts.join(QLatin1Char(' '))).contains(q)) continue;
    }
    out.append(e);
  }
  if (filter.sort == QLatin1String("rating")) {
    std::stable_sort(out.begin(), out.end(), [](const BookingTeacherEntry &a, const BookingTeacherEntry &b) {
      // Equal averages are settled by the number of ratings: 4.8 from 30 stands before 4.8 from 5.
      if (a.ratingAvg != b.ratingAvg) return a.ratingAvg > b.ratingAvg;
      return a.ratingCount > b.ratingCount;
    });
  } else if (filter.sort == QLatin1String("price_low")) {
    std::stable_sort(out.begin(), out.end(), [](const BookingTeacherEntry &a, const BookingTeacherEntry &b) {
      return minPrice(a) < minPrice(b);
    });
  } else {
    // Any other sort value, an empty one included, gives the recommended order.
    sortRecommended(out);
  }
  return out;
}

QStringList governorates(const QList<BookingTeacherEntry> &entries) {
  QStringList out;
  for (const BookingTeacherEntry &e : entries) {
    const QString &value = e.governorate;
    // Values are compared as stored, without normAr, and each is listed once.
    if (!value.isEmpty() && !out.contains(value)) out.append(value);
  }
  // QString's own comparison goes by character code, not by the rules of a locale.
  std::sort(out.begin(), out.end());
  return out;
}

const BookingTeacherEntry *find(const QList<BookingTeacherEntry> &entries, const QString &uid) {
  for (const BookingTeacherEntry &e : entries) {
    // The pointer leads into the caller's list, so it holds only while that list lives and is not
    // changed. With duplicate uids the first entry is returned.
    if (e.uid == uid) return &e;
  }
  return nullptr;
}

// A price text always yields its package, whatever the mode; the mode only decides whether a
// missing price gets an unpriced one. An online teacher with a session price and no monthly price
// therefore gets two packages: the session and the trial.
QList<Package> packages(const BookingTeacherEntry &entry) {
  const QString &online = entry.sessionPriceOnline;
  const QString &monthly = entry.monthlyPriceCenter;
  const QString &mode = entry.teachingMode;
  QList<Package> list;
  if (!online.isEmpty()) {
    // The label shows the price as the teacher wrote it, while the amount is the number parsed
    // from it.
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
  // Added for every teacher and always last, so the list is never empty. Its price of 0 carries no
  // fee in amountsFor.
  list.append({0, QStringLiteral(u"حصة تجريبية / استفسار عن المواعيد")});
  return list;
}

QStringList scheduleLabels(const BookingTeacherEntry &entry) {
  QStringList labels;
  for (const Json &item : entry.schedules) {
    const QString place = firstPresent(item, {"centerName", "center", "location"});
    const QString days = firstPresent(item, {"days", "day"});
    const QString time = firstPresent(item, {"time", "hours"});
    const QString grade = firstPresent(item, {"grade"});
    QStringList parts;
    // Days, time and place come in this order whatever the order of the keys, and empty ones leave
    // no stray separator. With a grade the label reads "days • time • place • (grade)".
    for (const QString &part : {days, time, place}) {
      if (!part.isEmpty()) parts.append(part);
    }
    if (!grade.isEmpty()) parts.append(QLatin1Char('(') + grade + QLatin1Char(')'));
    const QString label = parts.join(QStringLiteral(" • ")).trimmed();
    if (!label.isEmpty() && !labels.contains(label)) labels.append(label);
    // Counts the labels kept, so blank and repeated schedules do not use up the six places.
    if (labels.size() >= 6) break;
  }
  return labels;
}

}  // namespace booking_teacher

Json BookingTeacherEntry::toMap() const {
  Json schedulesMap = Json::array();
  for (const Json &item : schedules) schedulesMap.push_back(item);
  // Every inner pair starts with a text, which is what makes the JSON library build an object here
  // and not an array.
  return Json{{"uid", json::toStd(uid)},
              {"slug", json::toStd(slug)},
              {"name", json::toStd(name)},
              {"photoUrl", json::toStd(photoUrl)},
              {"coverUrl", json::toStd(coverUrl)},
              {"isVerified", isVerified},
              {"governorate", json::toStd(governorate)},
              {"schoolName", json::toStd(schoolName)},
              {"teachingLocations", json::toStd(teachingLocations)},
              {"bio", json::toStd(bio)},
              {"tagline", json::toStd(tagline)},
              {"introVideoUrl", json::toStd(introVideoUrl)},
              {"experienceYears", json::toStd(experienceYears)},
              {"qualifications", json::toStd(qualifications)},
              {"sessionDuration", json::toStd(sessionDuration)},
              {"responseSpeed", json::toStd(responseSpeed)},
              {"curriculumTracks", booking_teacher::listMap(curriculumTracks)},
              {"photos", booking_teacher::listMap(photos)},
              {"whatsapp", json::toStd(whatsapp)},
              {"themeColor", json::toStd(themeColor)},
              {"teachingMode", json::toStd(teachingMode)},
              {"sessionPriceOnline", json::toStd(sessionPriceOnline)},
              {"monthlyPriceCenter", json::toStd(monthlyPriceCenter)},
              {"enabledGrades", booking_teacher::listMap(enabledGrades)},
              {"schedules", schedulesMap},
              {"ratingAvg", ratingAvg},
              {"ratingCount", ratingCount}};
}
