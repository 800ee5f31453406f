// The teachers' academies a student can browse at the bottom of the portal's join view: up to
// 60 teacher profiles read once, those switched off or hidden left out, verified teachers first
// and then the best rated; filtered by teaching mode and a search of name, place and tagline.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>

struct AcademyDirectoryEntry {
  QString slug;  // the appSlug, else the document id
  QString name;
  QString photoUrl;
  bool isVerified = false;
  QString governorate;
  QString schoolName;
  QString tagline;
  QString themeColor;
  QString teachingMode;
  double ratingAvg = 0;
  int ratingCount = 0;
};

namespace academy_directory {
inline constexpr int kReadLimit = 60;
inline constexpr int kShownLimit = 25;
// Never throws: empty on any failure.
QCoro::Task<QList<AcademyDirectoryEntry>> load();
// mode: "all", "online" or "in_person"; at most 25 entries, in order.
QList<AcademyDirectoryEntry> filter(const QList<AcademyDirectoryEntry> &entries, const QString &mode,
                                    const QString &search);
// "أونلاين", "حضوري / سنتر" or "أونلاين وحضوري".
QString modeLabel(const QString &mode);
}  // namespace academy_directory
