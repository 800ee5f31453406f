// The term-1 textbook of each grade as a constant table: units, lessons, pages, objectives,
// vocabulary, language focus, skills, lesson kind and the teaching week (1-12) of each lesson.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class CurriculumLessonType {
  reading,
  listeningAndGrammar,
  readingAndVocab,
  story,
  writing,
  speakingAndProject,
  review
};

// The content files name a kind by its enumerator ("listeningAndGrammar").
std::optional<CurriculumLessonType> curriculumLessonTypeFromName(const QString &name);
QString curriculumLessonTypeName(CurriculumLessonType type);
// The kind in Arabic, as the studio and the preparation studio caption a lesson.
QString curriculumLessonTypeCaption(CurriculumLessonType type);

struct CurriculumLesson {
  int number = 1;
  QString titleEn;
  QString titleAr;
  QString pages;
  QStringList objectives;
  QStringList vocabulary;
  QStringList languageFocus;
  QStringList skills;
  CurriculumLessonType type = CurriculumLessonType::reading;
  int teachingWeek = 1;
};

struct CurriculumUnitMap {
  int number = 1;
  QString titleEn;
  QString titleAr;
  QString pages;
  QStringList lifeSkills;
  QStringList values;
  QList<CurriculumLesson> lessons;
};

struct CurriculumGradeMap {
  QString gradeId;
  QString titleAr;
  QString titleEn;
  QString bookTitle;
  QString academicYear;
  bool hasOfficialAssessmentBook = false;
  QString assessmentNoticeAr;
  QList<CurriculumUnitMap> units;
};

// A place in the teaching order.
struct CurriculumLessonRef {
  int lessonNumber = 1;
  int unitNumber = 1;
  bool operator==(const CurriculumLessonRef &) const = default;
};

struct CurriculumLessonProgress {
  int position = 1;
  double fraction = 0.0;
  int total = 1;
};

struct CurriculumRecommendedLesson {
  int lessonNumber = 1;
  int unitNumber = 1;
  int currentWeek = 1;
  bool operator==(const CurriculumRecommendedLesson &) const = default;
};
