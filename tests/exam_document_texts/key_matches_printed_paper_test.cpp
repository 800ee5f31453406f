// The answer key and the printed document are built by separate code; these checks hold them
// together: every section of the key answers as many items as the printed block shows, and
// where the printed item knows its answer, the key gives the same one.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "text_fixture.h"
#include "text_lines.h"

namespace {

struct Section {
  QStringList blockKeys;  // printed blocks whose items the key section answers
  QString keyHeading;     // start of the key's heading line
};

QList<ExamSubItem> printedItems(const EditableExamState &exam, const QStringList &keys) {
  QList<ExamSubItem> items;
  for (const ExamBlockItem &block : exam.lastGeneratedBlocks())
    if (keys.contains(block.key)) items += block.block.items;
  return items;
}

// Numbered answers ("3. ...", "A1. ...", "1.2 ...", "(2) ...", "4) ..."), not sub-headings.
QStringList answerLines(const QString &key, const QString &heading) {
  static const QRegularExpression numbered(QStringLiteral("^(\\(?\\d|[AB]\\d)"));
  QStringList out;
  for (const QString &line : linesUnder(key, heading))
    if (numbered.match(line).hasMatch()) out << line;
  return out;
}

QList<Section> sectionsOf(const EditableExamState &s) {
  const QString &g = s.unit.gradeId;
  if (s.isAdvancedLevel)
    return {{{"q2"}, s.question(2).title}, {{"q3"}, s.question(3).title}, {{"q4_questions"}, s.question(4).title}};
  if (g == u"sec1")
    return {{{"q1"}, "1. Choose the TWO"},    {{"q2"}, "2. Choose the correct answer"},
            {{"q3_questions"}, "3. Reading"}, {{"q4"}, "4. Translation"},
            {{"q5"}, s.question(5).title},    {{"q6"}, "6. Rewrite"}};
  if (g == u"sec3")
    return {{{"q1"}, "1. Vocabulary"},
            {{"q2_questions"}, "2. Reading"},
            {{"q3"}, "3. Advanced"},
            {{"q4"}, "4. Translation"},
            {{"q5"}, "5. The Novel"}};
  if (g == u"prep3")
    return {{{"q1"}, s.question(1).title},
            {{"q2"}, s.question(2).title},
            {{"q3"}, s.question(3).title},
            {{"q4"}, s.question(4).title},
            {{"q5"}, s.question(5).title}};
  if (g == u"prep1")
    return {{{"q1"}, s.question(1).title},
            {{"q2"}, s.question(2).title},
            {{"q4_passage", "q4_questions"}, s.q4PassageTitle},
            {{"q5"}, "5. Story ("},
            {{"q6"}, s.question(6).title}};
  QList<Section> primary{{{"q1"}, s.question(1).title},
                         {{"q2"}, s.question(2).title},
                         {{"q4_passage", "q4_questions"}, "4. Reading"},
                         {{"q5"}, s.question(5).title},
                         {{"q6"}, s.question(6).title}};
  if (g == u"p5") primary << Section{{"q7"}, s.question(7).title};
  return primary;
}

TEST(KeyAndPrintedPaper, EverySectionAnswersEachPrintedItem) {
  const std::pair<const char *, bool> forms[] = {{"p4", false},   {"p5", false},   {"prep1", false}, {"prep3", false},
                                                 {"sec1", false}, {"sec3", false}, {"prep3", true}};
  for (const auto &[grade, advanced] : forms) {
    EditableExamState exam = textFixtureExam(QString::fromUtf8(grade), advanced);
    exam.toExamDocumentContent();
    const QString key = exam.generateModelAnswerText();
    for (const Section &section : sectionsOf(exam)) {
      const std::string label =
          std::string(grade) + (advanced ? " advanced " : " ") + section.blockKeys.join(u'+').toStdString();
      const QList<ExamSubItem> items = printedItems(exam, section.blockKeys);
      ASSERT_FALSE(items.isEmpty()) << label;
      EXPECT_EQ(answerLines(key, section.keyHeading).size(), items.size()) << label;
    }
  }
}

TEST(KeyAndPrintedPaper, SecondaryChoiceAnswersAreThePrintedOnes) {
  EditableExamState exam = textFixtureExam(QStringLiteral("sec2"));
  exam.selectedMcqs = exam.selectedMcqs.mid(0, 5);
  exam.toExamDocumentContent();
  const QString key = exam.generateModelAnswerText();
  const std::pair<const char *, const char *> sections[] = {{"q2", "2. Choose the correct answer"},
                                                            {"q3_questions", "3. Reading"}};
  for (const auto &[block, heading] : sections) {
    const QList<ExamSubItem> items = printedItems(exam, {QString::fromUtf8(block)});
    const QStringList lines = answerLines(key, QString::fromUtf8(heading));
    ASSERT_EQ(lines.size(), items.size()) << block;
    for (int i = 0; i < items.size(); ++i)
      EXPECT_EQ(lines.at(i), QString::number(i + 1) + QStringLiteral(". ") + items.at(i).correctAnswer.value_or(""))
          << block << " " << i;
  }
}

}  // namespace
