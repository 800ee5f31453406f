#include "student_screens/cockpit_curriculum_map.h"

#include "curriculum/curriculum_map_service.h"

namespace {
QString kindLabel(CurriculumLessonType type) {
  switch (type) {
    case CurriculumLessonType::readingAndVocab:
      return QStringLiteral(u"قراءة ومفردات");
    case CurriculumLessonType::listeningAndGrammar:
      return QStringLiteral(u"استماع وقواعد");
    case CurriculumLessonType::reading:
      return QStringLiteral(u"قراءة وتدريبات");
    case CurriculumLessonType::story:
      return QStringLiteral(u"القصة المقررة");
    case CurriculumLessonType::writing:
      return QStringLiteral(u"مهارة الكتابة");
    case CurriculumLessonType::speakingAndProject:
      return QStringLiteral(u"تحدث ومشروع");
    case CurriculumLessonType::review:
      break;
  }
  return QStringLiteral(u"مراجعة وتقييم");
}

CockpitLesson cockpitLesson(const CurriculumLesson &lesson) {
  return {lesson.number,  lesson.pages,           lesson.titleEn,
          lesson.titleAr, kindLabel(lesson.type), lesson.objectives.value(0)};
}

std::optional<CockpitPosition> position(const std::optional<CurriculumLessonRef> &ref) {
  if (!ref) return std::nullopt;
  return CockpitPosition{ref->unitNumber, ref->lessonNumber};
}
}  // namespace

QStringList CockpitCurriculumMap::gradeIds() const {
  QStringList ids;
  for (const CurriculumGradeMap &map : CurriculumMapService::allGradeMaps()) ids << map.gradeId;
  return ids;
}

QString CockpitCurriculumMap::gradeTitle(const QString &grade) const {
  const QString title = CurriculumMapService::gradeMapFor(grade).titleAr;
  return title.isEmpty() ? CockpitCurriculum::gradeTitle(grade) : title;
}

int CockpitCurriculumMap::currentWeek() const { return CurriculumMapService::currentAcademicWeek(); }

CockpitPosition CockpitCurriculumMap::recommended(const QString &grade) const {
  const CurriculumRecommendedLesson lesson = CurriculumMapService::recommendedLessonFor(grade);
  return {lesson.unitNumber, lesson.lessonNumber};
}

QList<int> CockpitCurriculumMap::units(const QString &grade) const {
  QList<int> numbers;
  for (const CurriculumUnitMap &unit : CurriculumMapService::unitsFor(grade)) numbers << unit.number;
  return numbers;
}

QList<CockpitLesson> CockpitCurriculumMap::lessons(const QString &grade, int unit) const {
  QList<CockpitLesson> out;
  for (const CurriculumLesson &lesson : CurriculumMapService::lessonsFor(grade, unit)) out << cockpitLesson(lesson);
  return out;
}

std::optional<CockpitLesson> CockpitCurriculumMap::lessonAt(const QString &grade, int unit, int lesson) const {
  const auto found = CurriculumMapService::lessonFor(grade, unit, lesson);
  if (!found) return std::nullopt;
  return cockpitLesson(*found);
}

CockpitProgress CockpitCurriculumMap::progress(const QString &grade, int unit, int lesson) const {
  const CurriculumLessonProgress p = CurriculumMapService::lessonProgress(grade, unit, lesson);
  return {p.position, p.fraction, p.total};
}

std::optional<CockpitPosition> CockpitCurriculumMap::next(const QString &grade, int unit, int lesson) const {
  return position(CurriculumMapService::nextSequentialLesson(grade, unit, lesson));
}

std::optional<CockpitPosition> CockpitCurriculumMap::previous(const QString &grade, int unit, int lesson) const {
  return position(CurriculumMapService::previousSequentialLesson(grade, unit, lesson));
}
