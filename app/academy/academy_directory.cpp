#include "academy/academy_directory.h"

#include <algorithm>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/query.h"
#include "academy/academy_log.h"
#include "platform/core/json.h"
#include "teacher_accounts/teacher_review_figures.h"

namespace {
QString dirText(const Json &map, const char *key) {
  if (!map.is_object() || !map.contains(key) || map.at(key).is_null()) return {};
  return json::asText(map.at(key));
}

bool isFalse(const Json &map, const char *key) {
  return map.contains(key) && map.at(key).is_boolean() && !map.at(key).get<bool>();
}

AcademyDirectoryEntry dirEntryOf(const QString &id, const Json &teacher, const Json &config) {
  AcademyDirectoryEntry e;
  e.slug = dirText(teacher, "appSlug").trimmed();
  if (e.slug.isEmpty()) e.slug = id;
  e.name = dirText(config, "appName").trimmed();
  if (e.name.isEmpty()) e.name = dirText(teacher, "claimedTeacherName").trimmed();
  if (e.name.isEmpty()) e.name = dirText(teacher, "displayName").trimmed();
  e.photoUrl = dirText(teacher, "photoUrl");
  e.isVerified =
      teacher.contains("isVerified") && teacher.at("isVerified").is_boolean() && teacher.at("isVerified").get<bool>();
  e.governorate = dirText(teacher, "governorate");
  e.schoolName = dirText(teacher, "schoolName");
  e.tagline = config.contains("tagline") && !config.at("tagline").is_null() ? dirText(config, "tagline")
                                                                            : dirText(teacher, "bio");
  e.themeColor = config.contains("themeColor") ? dirText(config, "themeColor") : QStringLiteral("#0B2C59");
  e.teachingMode = config.contains("teachingMode") ? dirText(config, "teachingMode") : QStringLiteral("both");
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
      const Json config = doc.data.contains("appConfig") && doc.data.at("appConfig").is_object()
                              ? doc.data.at("appConfig")
                              : Json::object();
      if (isFalse(config, "enabled") || isFalse(config, "showInDirectory")) continue;
      AcademyDirectoryEntry entry = dirEntryOf(doc.id, doc.data, config);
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
