#include "academy/academy_directory.h"

#include <algorithm>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/query.h"
#include "academy/academy_log.h"
#include "platform/core/json.h"
#include "teacher_accounts/teacher_app_config_record.h"
#include "teacher_accounts/teacher_review_figures.h"

namespace {
QString dirText(const Json &map, const char *key) {
  if (!map.is_object() || !map.contains(key) || map.at(key).is_null()) return {};
  return json::asText(map.at(key));
}

// Listed unless the teacher turned the app, or its place in the directory, off.
bool listed(const TeacherAppConfig &settings) {
  return settings.storedFlag(teacher_app_settings::enabled).value_or(true) &&
         settings.storedFlag(teacher_app_settings::showInDirectory).value_or(true);
}

AcademyDirectoryEntry dirEntryOf(const QString &id, const Json &teacher, const TeacherAppConfig &settings) {
  namespace setting = teacher_app_settings;
  AcademyDirectoryEntry e;
  e.slug = dirText(teacher, "appSlug").trimmed();
  if (e.slug.isEmpty()) e.slug = id;
  e.name = settings.storedText(setting::appName).trimmed();
  if (e.name.isEmpty()) e.name = dirText(teacher, "claimedTeacherName").trimmed();
  if (e.name.isEmpty()) e.name = dirText(teacher, "displayName").trimmed();
  e.photoUrl = dirText(teacher, "photoUrl");
  e.isVerified =
      teacher.contains("isVerified") && teacher.at("isVerified").is_boolean() && teacher.at("isVerified").get<bool>();
  e.governorate = dirText(teacher, "governorate");
  e.schoolName = dirText(teacher, "schoolName");
  // A tagline stored empty stays empty: the teacher cleared it, rather than never wrote one.
  e.tagline = settings.stores(setting::tagline) ? settings.storedText(setting::tagline) : dirText(teacher, "bio");
  e.themeColor = settings.stores(setting::themeColor) ? settings.storedText(setting::themeColor)
                                                      : setting::themeColor.fallbackText();
  e.teachingMode = settings.stores(setting::teachingMode) ? settings.storedText(setting::teachingMode)
                                                          : setting::teachingMode.fallbackText();
  // The figures its verified reviews moved, never what the teacher's own device wrote.
  const teacher_review_figures::Figures figures = teacher_review_figures::of(teacher);
  e.ratingAvg = figures.average;
  e.ratingCount = figures.count;
  return e;
}
}  // namespace

namespace academy_directory {

QCoro::Task<QList<AcademyDirectoryEntry>> load() {
  QList<AcademyDirectoryEntry> entries;
  try {
    const QuerySnapshot found =
        co_await Cloud::documents().collection(QStringLiteral("teachers")).limit(kReadLimit).get();
    for (const DocumentSnapshot &doc : found.docs) {
      const TeacherAppConfig settings =
          TeacherAppConfig::fromMap(doc.data.contains("appConfig") ? doc.data.at("appConfig") : Json());
      if (!listed(settings)) continue;
      AcademyDirectoryEntry entry = dirEntryOf(doc.id, doc.data, settings);
      if (entry.name.isEmpty()) continue;
      entries.push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const AcademyDirectoryEntry &a, const AcademyDirectoryEntry &b) {
                       if (a.isVerified != b.isVerified) return a.isVerified;
                       return a.ratingAvg > b.ratingAvg;
                     });
  } catch (const std::exception &e) {
    qCWarning(lcAcademy).noquote() << "AcademyPortal.loadTeachersDirectory error:" << QString::fromUtf8(e.what());
    entries.clear();
  }
  co_return entries;
}

QList<AcademyDirectoryEntry> filter(const QList<AcademyDirectoryEntry> &entries, const QString &mode,
                                    const QString &search) {
  const QString wanted = search.trimmed().toLower();
  QList<AcademyDirectoryEntry> out;
  for (const AcademyDirectoryEntry &e : entries) {
    if (mode == QLatin1String("online") && e.teachingMode == QLatin1String("in_person")) continue;
    if (mode == QLatin1String("in_person") && e.teachingMode == QLatin1String("online")) continue;
    if (!wanted.isEmpty()) {
      const QString haystack =
          (e.name + QLatin1Char(' ') + e.governorate + QLatin1Char(' ') + e.schoolName + QLatin1Char(' ') + e.tagline)
              .toLower();
      if (!haystack.contains(wanted)) continue;
    }
    out.push_back(e);
    if (out.size() == kShownLimit) break;
  }
  return out;
}

QString modeLabel(const QString &mode) {
  if (mode == QLatin1String("online")) return QStringLiteral(u"أونلاين");
  if (mode == QLatin1String("in_person")) return QStringLiteral(u"حضوري / سنتر");
  return QStringLiteral(u"أونلاين وحضوري");
}

}  // namespace academy_directory
