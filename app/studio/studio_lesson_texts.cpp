#include "studio/studio_lesson_texts.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "curriculum/curriculum_map_service.h"
#include "platform/core/arabic_count.h"
#include "platform/core/number_forms.h"

namespace studio_texts {

int lessonOfUnit(const QString &gradeId, int unitNumber, int lessonNumber) {
  const QList<CurriculumLesson> lessons = CurriculumMapService::lessonsFor(gradeId, unitNumber);
  for (const CurriculumLesson &lesson : lessons)
    if (lesson.number == lessonNumber) return lessonNumber;
  return lessons.isEmpty() ? 1 : lessons.constFirst().number;
}

LessonCaption lessonCaption(const QString &gradeId, int unitNumber, int lessonNumber) {
  LessonCaption caption;
  caption.first = QStringLiteral(u"Unit %1 • Lesson %2").arg(unitNumber).arg(lessonNumber);
  const std::optional<CurriculumLesson> lesson = CurriculumMapService::lessonFor(gradeId, unitNumber, lessonNumber);
  if (!lesson) return caption;
  caption.first += QStringLiteral(" (") + lesson->pages + QStringLiteral(")");
  const QString arabic = lesson->titleAr.trimmed();
  caption.second = lesson->titleEn + QStringLiteral(u" • ") +
                   (arabic.isEmpty() ? curriculumLessonTypeCaption(lesson->type) : arabic);
  return caption;
}

int progressPercent(const CurriculumLessonProgress &progress) { return int(std::lround(progress.fraction * 100)); }

QString progressText(const QString &lead, const CurriculumLessonProgress &progress) {
  return lead + number_forms::fraction(progress.position, progress.total) +
         number_forms::percentAfter(progressPercent(progress));
}

QString shortGradeLabel(const QString &gradeId, const QString &gradeTitle) {
  static const QList<std::pair<QString, QString>> labels = {
      {QStringLiteral("prep1"), QStringLiteral(u"1 إعدادي")}, {QStringLiteral("prep2"), QStringLiteral(u"2 إعدادي")},
      {QStringLiteral("prep3"), QStringLiteral(u"3 إعدادي")}, {QStringLiteral("p4"), QStringLiteral(u"4 ابتدائي")},
      {QStringLiteral("p5"), QStringLiteral(u"5 ابتدائي")},   {QStringLiteral("p6"), QStringLiteral(u"6 ابتدائي")},
      {QStringLiteral("sec1"), QStringLiteral(u"1 ثانوي")},   {QStringLiteral("sec2_bac"), QStringLiteral(u"2 ثانوي")},
      {QStringLiteral("sec3"), QStringLiteral(u"3 ثانوي")},
  };
  for (const auto &[id, label] : labels)
    if (id == gradeId) return label;
  return gradeTitle;
}

int prepStudioWeek(const QString &gradeId, int unitNumber, int lessonNumber) {
  if (const std::optional<CurriculumLesson> lesson = CurriculumMapService::lessonFor(gradeId, unitNumber, lessonNumber))
    return lesson->teachingWeek;
  return std::clamp(2 * unitNumber - 1, 1, 12);
}

QString periodOrdinal(int period) {
  static const char *const ordinals[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th"};
  return QString::fromLatin1(ordinals[std::clamp(period, 1, 7) - 1]);
}

QString todayLine(const QString &weekdayName, int schoolPeriodsToday, int groupsToday) {
  QStringList parts;
  if (schoolPeriodsToday > 0)
    parts << arabicCount(schoolPeriodsToday, arabic_nouns::session) + QStringLiteral(u" بالمدرسة");
  if (groupsToday == 1)
    parts << QStringLiteral(u"مجموعة واحدة");
  else if (groupsToday > 1)
    parts << arabicCount(groupsToday, arabic_nouns::group);
  if (parts.isEmpty()) return weekdayName + QStringLiteral(u" • اضغط لتنظيم جدولك الأسبوعي");
  return weekdayName + QStringLiteral(u" • اليوم: ") + parts.join(QStringLiteral(u" و "));
}

}  // namespace studio_texts
