#include "curriculum/curriculum_map_content.h"

#include "curriculum/curriculum_content_file.h"

namespace curriculum_map_content {
namespace {

const char *const kGradeOrder[] = {"prep1", "prep2", "prep3", "p4", "p5", "p6", "sec1", "sec2_bac", "sec3"};

CurriculumLesson parseLesson(const Json &object) {
  CurriculumLesson lesson;
  lesson.number = json::integer(object, "number", 1);
  lesson.titleEn = json::string(object, "titleEn");
  lesson.titleAr = json::string(object, "titleAr");
  lesson.pages = json::string(object, "pages");
  lesson.objectives = json::stringList(object, "objectives");
  lesson.vocabulary = json::stringList(object, "vocabulary");
  lesson.languageFocus = json::stringList(object, "languageFocus");
  lesson.skills = json::stringList(object, "skills");
  lesson.type = curriculumLessonTypeFromName(json::string(object, "type")).value_or(CurriculumLessonType::reading);
  lesson.teachingWeek = json::integer(object, "teachingWeek", 1);
  return lesson;
}

CurriculumUnitMap parseUnit(const Json &object) {
  CurriculumUnitMap unit;
  unit.number = json::integer(object, "number", 1);
  unit.titleEn = json::string(object, "titleEn");
  unit.titleAr = json::string(object, "titleAr");
  unit.pages = json::string(object, "pages");
  unit.lifeSkills = json::stringList(object, "lifeSkills");
  unit.values = json::stringList(object, "values");
  if (const auto it = object.find("lessons"); it != object.end() && it->is_array()) {
    for (const Json &lesson : *it)
      if (lesson.is_object()) unit.lessons << parseLesson(lesson);
  }
  return unit;
}

}  // namespace

CurriculumGradeMap parseGrade(const Json &object) {
  CurriculumGradeMap grade;
  grade.gradeId = json::string(object, "gradeId");
  grade.titleAr = json::string(object, "titleAr");
  grade.titleEn = json::string(object, "titleEn");
  grade.bookTitle = json::string(object, "bookTitle");
  grade.academicYear = json::string(object, "academicYear");
  grade.hasOfficialAssessmentBook = json::boolean(object, "hasOfficialAssessmentBook");
  grade.assessmentNoticeAr = json::string(object, "assessmentNoticeAr");
  if (const auto it = object.find("units"); it != object.end() && it->is_array()) {
    for (const Json &unit : *it)
      if (unit.is_object()) grade.units << parseUnit(unit);
  }
  return grade;
}

QList<CurriculumGradeMap> loadAll() {
  QList<CurriculumGradeMap> grades;
  for (const char *id : kGradeOrder) {
    const QString gradeId = QString::fromLatin1(id);
    const auto parsed =
        curriculum_content::readJsonFile(QStringLiteral(":/curriculum/content/curriculum_map/%1.json").arg(gradeId),
                                         QStringLiteral("CurriculumMapService"));
    CurriculumGradeMap grade = parsed && parsed->is_object() ? parseGrade(*parsed) : CurriculumGradeMap{};
    grade.gradeId = gradeId;
    grades << grade;
  }
  return grades;
}

}  // namespace curriculum_map_content
