#include "form_fixtures.h"

#include <gtest/gtest.h>

#include "exam_document/exam_item_normalizers.h"

Json mcq(const QString &name, int correct) {
  return Json{
      {"q", json::toStd(name)},
      {"options",
       {json::toStd(name + " a"), json::toStd(name + " b"), json::toStd(name + " c"), json::toStd(name + " d")}},
      {"correct", correct}};
}

QList<Json> mcqs(const QString &prefix, int count) {
  QList<Json> out;
  for (int k = 0; k < count; ++k) out << mcq(prefix + QString::number(k));
  return out;
}

QList<Json> rawItems(const QString &prefix, int count) {
  QList<Json> out;
  for (int k = 0; k < count; ++k)
    out << Json{{"raw", json::toStd(prefix + QString::number(k) + " (word).")},
                {"ans", json::toStd(prefix + " answer " + QString::number(k))}};
  return out;
}

QList<Json> questions(const QString &prefix, int count) {
  QList<Json> out;
  for (int k = 0; k < count; ++k)
    out << Json{{"q", json::toStd(prefix + QString::number(k))},
                {"ans", json::toStd(prefix + " ans " + QString::number(k))}};
  return out;
}

Json passage(int mcqCount, int openCount) {
  return Json{{"title", "Passage"},
              {"passage", "The passage text."},
              {"mcqs", exam_items::toArray(mcqs(QStringLiteral("PM"), mcqCount))},
              {"open", exam_items::toArray(questions(QStringLiteral("PO"), openCount))}};
}

EditableExamState emptyExam(const QString &gradeId, bool advanced) {
  ModernUnitData unit;
  unit.gradeId = gradeId;
  unit.unitNumber = 1;
  unit.unitTitleEn = QStringLiteral("Unit 1: Our World");
  EditableExamState::Options options;
  options.isAdvancedLevel = advanced;
  options.prepBlocks = std::make_shared<NoPrepExamBlocks>();
  options.blockHeightEstimate = [](const ExamQuestionBlock &, double, double) { return 100.0; };
  return EditableExamState(QStringLiteral("Ms. Mona"), unit, options);
}

namespace {

void fillCommon(EditableExamState &s) {
  s.listeningQuestions = questions(QStringLiteral("L"), 5);
  s.selectedMcqs = mcqs(QStringLiteral("M"), 9);
  s.selectedBoxFill = Json{{"box", {"sun", "sea", 3}}, {"text", "The (1) is hot."}, {"answers", {"sun"}}};
  s.selectedComprehension = passage(3, 5);
  s.selectedBracketItems = rawItems(QStringLiteral("B"), 5);
  s.selectedReorderItems = rawItems(QStringLiteral("R"), 3);
  s.selectedPunctuationItems = rawItems(QStringLiteral("P"), 4);
  s.selectedParagraph = Json{{"title", "My Family"}, {"guiding", {"who", "where", "when", "why"}}};
  s.selectedDialogue = Json{{"title", "At the shop"}, {"text", "A: Hello (1)"}, {"answers", {"Hi"}}};
  s.selectedStory = Json{{"mcqs", exam_items::toArray(mcqs(QStringLiteral("SM"), 3))},
                         {"open", exam_items::toArray(questions(QStringLiteral("SO"), 3))}};
  s.setSelectedRewriteItems(rawItems(QStringLiteral("W"), 6));
  s.selectedMrqs.clear();
  s.selectedTranslations.clear();
}

}  // namespace

EditableExamState primaryExam(const QString &gradeId) {
  EditableExamState s = emptyExam(gradeId);
  fillCommon(s);
  return s;
}

EditableExamState preparatoryExam(const QString &gradeId) { return primaryExam(gradeId); }

EditableExamState secondaryExam(const QString &gradeId) {
  EditableExamState s = primaryExam(gradeId);
  s.selectedMrqs = {Json{{"q", "MR0"}, {"options", {"1", "2", "3", "4", "5"}}, {"correctIndices", {0, 2}}}};
  s.selectedTranslations = {Json{{"direction", "en_to_ar"}, {"text", "EN0"}, {"ans", "AR0"}},
                            Json{{"direction", "ar_to_en"}, {"text", "AR1"}, {"ans", "EN1"}},
                            Json{{"text", "EN2"}, {"ans", "AR2"}}};
  return s;
}

EditableExamState advancedExam(const QString &gradeId) {
  EditableExamState s = emptyExam(gradeId, true);
  fillCommon(s);
  s.selectedMcqs = mcqs(QStringLiteral("M"), 12);
  return s;
}

QStringList blockRows(const QList<ExamBlockItem> &blocks) {
  QStringList rows;
  for (const ExamBlockItem &b : blocks)
    rows << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                .arg(b.key, b.block.title)
                .arg(b.block.marks)
                .arg(b.block.items.size())
                .arg(b.defaultPage);
  return rows;
}

QStringList itemTexts(const ExamQuestionBlock &block) {
  QStringList texts;
  for (const ExamSubItem &item : block.items) texts << item.text;
  return texts;
}

const ExamBlockItem &blockOf(const QList<ExamBlockItem> &blocks, const QString &key) {
  for (const ExamBlockItem &b : blocks)
    if (b.key == key) return b;
  ADD_FAILURE() << "no block " << key.toStdString();
  static const ExamBlockItem none;
  return none;
}
