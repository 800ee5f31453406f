#include "curriculum/assessment_book_content.h"

#include "curriculum/curriculum_content_file.h"

namespace assessment_book_content {
namespace {

const char *const kGrades[] = {"p4", "p5", "p6", "prep1", "prep2", "prep3", "sec1", "sec2_bac", "sec3"};

AssessmentQuestion parseQuestion(const Json &object) {
  AssessmentQuestion question;
  question.prompt = json::string(object, "prompt");
  question.options = json::stringList(object, "options");
  if (const auto it = object.find("correctIndex"); it != object.end() && it->is_number_integer())
    question.correctIndex = it->get<int>();
  question.answer = json::string(object, "answer");
  question.marks = json::number(object, "marks", 1.0);
  question.format =
      assessmentQuestionFormatFromName(json::string(object, "format")).value_or(AssessmentQuestionFormat::shortAnswer);
  return question;
}

}  // namespace

AssessmentItem parseItem(const Json &object) {
  AssessmentItem item;
  item.id = json::string(object, "id");
  item.gradeId = json::string(object, "gradeId");
  item.unit = json::integer(object, "unit", 1);
  item.week = json::integer(object, "week", 1);
  item.lesson = json::integer(object, "lesson", 1);
  item.title = json::string(object, "title");
  item.kind = assessmentKindFromName(json::string(object, "kind")).value_or(AssessmentKind::classroomPerformance);
  item.instructions = json::string(object, "instructions");
  if (const auto it = object.find("sharedText"); it != object.end() && it->is_string())
    item.sharedText = json::toQ(it->get<std::string>());
  if (const auto it = object.find("questions"); it != object.end() && it->is_array()) {
    for (const Json &question : *it)
      if (question.is_object()) item.questions << parseQuestion(question);
  }
  item.totalMarks = json::number(object, "totalMarks");
  item.isOfficial = json::boolean(object, "isOfficial", true);
  item.sourceNote = json::string(object, "sourceNote");
  return item;
}

QHash<QString, QList<AssessmentItem>> loadAll() {
  QHash<QString, QList<AssessmentItem>> books;
  for (const char *id : kGrades) {
    const QString grade = QString::fromLatin1(id);
    QList<AssessmentItem> &items = books[grade];
    const auto parsed =
        curriculum_content::readJsonFile(QStringLiteral(":/curriculum/content/assessment_book/%1.json").arg(grade),
                                         QStringLiteral("AssessmentBookService"));
    if (!parsed || !parsed->is_object()) continue;
    if (const auto it = parsed->find("items"); it != parsed->end() && it->is_array()) {
      for (const Json &item : *it)
        if (item.is_object()) items << parseItem(item);
    }
  }
  return books;
}

}  // namespace assessment_book_content
