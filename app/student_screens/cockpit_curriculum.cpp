#include "student_screens/cockpit_curriculum.h"

#include <QDate>
#include <QHash>

#include "platform/core/clock.h"

namespace {
std::shared_ptr<const CockpitCurriculum> &installed() {
  static std::shared_ptr<const CockpitCurriculum> curriculum = std::make_shared<CockpitCurriculum>();
  return curriculum;
}

const QHash<QString, QString> &gradeTitles() {
  static const QHash<QString, QString> titles = {{QStringLiteral("p4"), QStringLiteral(u"الصف الرابع الابتدائي")},
                                                 {QStringLiteral("p5"), QStringLiteral(u"الصف الخامس الابتدائي")},
                                                 {QStringLiteral("p6"), QStringLiteral(u"الصف السادس الابتدائي")},
                                                 {QStringLiteral("prep1"), QStringLiteral(u"الصف الأول الإعدادي")},
                                                 {QStringLiteral("prep2"), QStringLiteral(u"الصف الثاني الإعدادي")},
                                                 {QStringLiteral("prep3"), QStringLiteral(u"الصف الثالث الإعدادي")},
                                                 {QStringLiteral("sec1"), QStringLiteral(u"الصف الأول الثانوي")},
                                                 {QStringLiteral("sec2_bac"), QStringLiteral(u"الصف الثاني الثانوي")},
                                                 {QStringLiteral("sec3"), QStringLiteral(u"الصف الثالث الثانوي")}};
  return titles;
}
}  // namespace

QStringList CockpitCurriculum::gradeIds() const {
  return {QStringLiteral("prep1"), QStringLiteral("prep2"),    QStringLiteral("prep3"),
          QStringLiteral("p4"),    QStringLiteral("p5"),       QStringLiteral("p6"),
          QStringLiteral("sec1"),  QStringLiteral("sec2_bac"), QStringLiteral("sec3")};
}

QString CockpitCurriculum::gradeTitle(const QString &grade) const { return gradeTitles().value(grade, grade); }

int CockpitCurriculum::currentWeek() const { return academicWeek(Clock::now().date()); }

CockpitPosition CockpitCurriculum::recommended(const QString &) const { return {}; }

QList<int> CockpitCurriculum::units(const QString &) const { return {}; }

QList<CockpitLesson> CockpitCurriculum::lessons(const QString &, int) const { return {}; }

std::optional<CockpitLesson> CockpitCurriculum::lessonAt(const QString &grade, int unit, int lesson) const {
  const QList<CockpitLesson> all = lessons(grade, unit);
  for (const CockpitLesson &l : all) {
    if (l.number == lesson) return l;
  }
  if (all.isEmpty()) return std::nullopt;
  return all.front();
}

CockpitProgress CockpitCurriculum::progress(const QString &, int, int) const { return {}; }

std::optional<CockpitPosition> CockpitCurriculum::next(const QString &, int, int) const { return std::nullopt; }

std::optional<CockpitPosition> CockpitCurriculum::previous(const QString &, int, int) const { return std::nullopt; }

const CockpitCurriculum &CockpitCurriculum::current() { return *installed(); }

void CockpitCurriculum::install(std::shared_ptr<const CockpitCurriculum> curriculum) {
  installed() = curriculum ? std::move(curriculum) : std::make_shared<CockpitCurriculum>();
}

int CockpitCurriculum::academicWeek(const QDate &today) {
  const int year = today.year();
  const QDate termOne(today.month() >= 9 ? year : year - 1, 9, 20);
  const QDate termTwo(today.month() >= 9 ? year + 1 : year, 2, 8);
  const QDate start = today >= termTwo ? termTwo : termOne;
  const qint64 days = start.daysTo(today);
  if (days < 0) return 1;
  return static_cast<int>(std::clamp<qint64>(days / 7 + 1, 1, 12));
}

QString CockpitCurriculum::curriculumGradeFor(const QString &id) {
  static const QHash<QString, QString> named = {
      {QStringLiteral("m1"), QStringLiteral("prep1")},    {QStringLiteral("m2"), QStringLiteral("prep2")},
      {QStringLiteral("m3"), QStringLiteral("prep3")},    {QStringLiteral("s1"), QStringLiteral("sec1")},
      {QStringLiteral("s2"), QStringLiteral("sec2_bac")}, {QStringLiteral("s3"), QStringLiteral("sec3")},
      {QStringLiteral("primary4"), QStringLiteral("p4")}, {QStringLiteral("primary5"), QStringLiteral("p5")},
      {QStringLiteral("primary6"), QStringLiteral("p6")}, {QStringLiteral("sec2"), QStringLiteral("sec2_bac")}};
  QString trimmed = id.trimmed();
  if (named.contains(trimmed)) return named.value(trimmed);
  if (gradeTitles().contains(trimmed)) return trimmed;
  return QStringLiteral("prep3");
}

QString CockpitCurriculum::shortLabel(const QString &grade) {
  static const QHash<QString, QString> labels = {
      {QStringLiteral("p4"), QStringLiteral(u"4 ابتدائي")},   {QStringLiteral("p5"), QStringLiteral(u"5 ابتدائي")},
      {QStringLiteral("p6"), QStringLiteral(u"6 ابتدائي")},   {QStringLiteral("prep1"), QStringLiteral(u"1 إعدادي")},
      {QStringLiteral("prep2"), QStringLiteral(u"2 إعدادي")}, {QStringLiteral("prep3"), QStringLiteral(u"3 إعدادي")},
      {QStringLiteral("sec1"), QStringLiteral(u"1 ثانوي")},   {QStringLiteral("sec2_bac"), QStringLiteral(u"2 ثانوي")},
      {QStringLiteral("sec3"), QStringLiteral(u"3 ثانوي")}};
  return labels.value(grade, CockpitCurriculum().gradeTitle(grade));
}
