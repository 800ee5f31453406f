// The built-in assessment book checked against its fixed size: tasks, questions and kinds per
// grade, the units and weeks it covers, the order of its question formats, and whole tasks
// (numbered ids, marks that add up, answers that match their options).
#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "curriculum/assessment_book_service.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/curriculum_map_service.h"
#include "sheet_fixture.h"

namespace {

using Format = AssessmentQuestionFormat;

struct BookRow {
  const char *grade;
  int items, questions, classwork, homework, quizzes, units, weeks;
  QList<Format> formats;  // most frequent first
};

QList<BookRow> bookRows() {
  using F = Format;
  return {
      {"p4", 144, 527, 79, 23, 42, 6, 12, {F::shortAnswer, F::mcq, F::fillInBlank, F::brackets, F::writing}},
      {"p5", 156, 563, 69, 27, 60, 6, 12, {F::shortAnswer, F::brackets, F::fillInBlank, F::mcq, F::writing}},
      {"p6",
       139,
       519,
       82,
       21,
       36,
       6,
       12,
       {F::mcq, F::shortAnswer, F::fillInBlank, F::brackets, F::rewrite, F::writing}},
      {"prep1",
       215,
       524,
       127,
       30,
       58,
       6,
       12,
       {F::shortAnswer, F::mcq, F::rewrite, F::fillInBlank, F::writing, F::dialogue, F::brackets}},
      {"prep2", 0, 0, 0, 0, 0, 0, 0, {}},
      {"prep3",
       171,
       624,
       101,
       33,
       37,
       6,
       12,
       {F::dialogue, F::mcq, F::brackets, F::shortAnswer, F::fillInBlank, F::rewrite, F::writing}},
      {"sec1", 43, 209, 10, 9, 24, 3, 7, {F::mcq, F::rewrite, F::shortAnswer, F::fillInBlank, F::writing}},
      {"sec2_bac",
       267,
       619,
       58,
       34,
       175,
       5,
       10,
       {F::mcq, F::shortAnswer, F::brackets, F::writing, F::fillInBlank, F::rewrite}},
      {"sec3", 0, 0, 0, 0, 0, 0, 0, {}},
  };
}

TEST(AssessmentBookContent, EveryGradeHasTheSizeCoverageAndFormatsOfItsBook) {
  int allItems = 0, allQuestions = 0, passages = 0;
  for (const BookRow &row : bookRows()) {
    const QString grade = QString::fromLatin1(row.grade);
    SCOPED_TRACE(row.grade);
    const QList<AssessmentItem> items = AssessmentBookService::officialItemsForGrade(grade);
    ASSERT_EQ(items.size(), row.items);
    int questions = 0;
    int kinds[3] = {0, 0, 0};
    QHash<Format, int> formats;
    QSet<int> units, weeks;
    for (int i = 0; i < items.size(); ++i) {
      const AssessmentItem &item = items[i];
      SCOPED_TRACE(item.id.toStdString());
      EXPECT_EQ(item.id, grade.toUpper() + QStringLiteral("_AB_%1").arg(i + 1, 3, 10, QLatin1Char('0')));
      EXPECT_EQ(item.gradeId, grade);
      EXPECT_TRUE(item.isOfficial);
      // Each task belongs to a lesson of the map, in that lesson's teaching week.
      const auto lesson = CurriculumMapService::lessonFor(grade, item.unit, item.lesson);
      ASSERT_TRUE(lesson);
      EXPECT_EQ(lesson->number, item.lesson);
      EXPECT_EQ(lesson->teachingWeek, item.week);
      EXPECT_EQ(item.title, lesson->titleEn);
      EXPECT_FALSE(item.instructions.isEmpty());
      ASSERT_GE(item.questions.size(), 1);
      ASSERT_LE(item.questions.size(), 12);
      double marks = 0;
      for (const AssessmentQuestion &q : item.questions) {
        EXPECT_FALSE(q.prompt.isEmpty());
        EXPECT_FALSE(q.answer.isEmpty());
        EXPECT_TRUE(q.marks == 1.0 || q.marks == 5.0);
        if (q.format == Format::mcq) {
          ASSERT_TRUE(q.correctIndex);
          ASSERT_GE(*q.correctIndex, 0);
          ASSERT_LT(*q.correctIndex, q.options.size());
          EXPECT_EQ(q.answer, q.options[*q.correctIndex]);
        } else {
          EXPECT_FALSE(q.correctIndex);
          EXPECT_TRUE(q.options.isEmpty());
        }
        marks += q.marks;
        ++formats[q.format];
      }
      EXPECT_DOUBLE_EQ(item.totalMarks, marks);
      static const QRegularExpression page(QStringLiteral("^p\\. \\d+$"));
      if (grade == QLatin1String("sec1")) {
        EXPECT_EQ(item.sourceNote, QStringLiteral("Week %1 PDF").arg(item.week));
      } else {
        EXPECT_TRUE(page.match(item.sourceNote).hasMatch()) << item.sourceNote.toStdString();
      }
      if (item.sharedText) ++passages;
      questions += static_cast<int>(item.questions.size());
      ++kinds[static_cast<int>(item.kind)];
      units.insert(item.unit);
      weeks.insert(item.week);
    }
    EXPECT_EQ(questions, row.questions);
    EXPECT_EQ(kinds[0], row.classwork);
    EXPECT_EQ(kinds[1], row.homework);
    EXPECT_EQ(kinds[2], row.quizzes);
    EXPECT_EQ(units.size(), row.units);
    EXPECT_EQ(weeks.size(), row.weeks);
    if (!weeks.isEmpty()) {
      EXPECT_EQ(*std::max_element(weeks.begin(), weeks.end()), row.weeks);
    }
    // Formats from the most frequent down, each strictly more frequent than the next.
    ASSERT_EQ(formats.size(), row.formats.size());
    for (int f = 1; f < row.formats.size(); ++f)
      EXPECT_GT(formats.value(row.formats[f - 1]), formats.value(row.formats[f])) << "format position " << f;
    allItems += static_cast<int>(items.size());
    allQuestions += questions;
  }
  EXPECT_EQ(allItems, 1135);
  EXPECT_EQ(allQuestions, 3585);
  EXPECT_EQ(passages, 1);
}

// A pupil sees only the prompt: a gap to fill needs the words around it, and a dialogue's gap the
// lines it answers or follows, or the question cannot be answered from the paper.
TEST(AssessmentBookContent, EveryGapPrintsWhatItCompletes) {
  // A gap is a run of dots, or (in the replacement tasks) a description in square brackets.
  static const QRegularExpression blank(QStringLiteral("[.\u2026]{3,}|\\[[^\\]]+\\]"));
  static const QRegularExpression speaker(QStringLiteral("^[A-Z][\\w .']*? : "));
  static const QRegularExpression wordBox(QStringLiteral("\\(([^()]*)\\)\\s*$"));
  static const QRegularExpression word(QStringLiteral("[A-Za-z']{2,}"));
  for (const GradeCatalogEntry &grade : ComprehensiveCurriculumBank::gradeCatalog()) {
    for (const AssessmentItem &item : AssessmentBookService::officialItemsForGrade(grade.id)) {
      for (const AssessmentQuestion &q : item.questions) {
        SCOPED_TRACE(item.id.toStdString() + ": " + q.prompt.toStdString());
        const auto box = wordBox.match(q.prompt);
        EXPECT_FALSE(box.hasMatch() && box.captured(1).trimmed().isEmpty()) << "an empty word box";
        if (q.format == Format::fillInBlank) {
          EXPECT_TRUE(blank.match(q.prompt).hasMatch());
          QString sentence = q.prompt;
          sentence.remove(wordBox).remove(blank).remove(speaker);
          int words = 0;
          for (auto it = word.globalMatch(sentence); it.hasNext(); it.next()) ++words;
          EXPECT_GE(words, 2) << "no sentence to complete";
        } else if (q.format == Format::dialogue) {
          const QStringList lines = q.prompt.split(QLatin1Char('\n'));
          EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
            return blank.match(line).hasMatch() && speaker.match(line).hasMatch();
          })) << "no gap in a line of the dialogue";
          EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
            return !blank.match(line).hasMatch() && speaker.match(line).hasMatch();
          })) << "no whole line of the dialogue around the gap";
        }
      }
    }
  }
}

TEST(AssessmentBookContent, TheBookOpensAsTheTextbookPrintsIt) {
  const QList<AssessmentItem> items = AssessmentBookService::officialItemsForGrade(QStringLiteral("p4"));
  ASSERT_FALSE(items.isEmpty());
  const AssessmentItem &first = items.first();
  EXPECT_EQ(first.id, QStringLiteral("P4_AB_001"));
  EXPECT_EQ(first.unit, 1);
  EXPECT_EQ(first.week, 1);
  EXPECT_EQ(first.lesson, 1);
  EXPECT_EQ(first.title, QStringLiteral("What are the five senses?"));
  EXPECT_EQ(first.kind, AssessmentKind::classroomPerformance);
  EXPECT_TRUE(
      first.instructions.startsWith(QString::fromUtf8("1. Read and choose the correct answer from a, b, ¢, or d:")));
  ASSERT_EQ(first.questions.size(), 5);
  for (const AssessmentQuestion &q : first.questions) {
    EXPECT_EQ(q.format, Format::mcq);
    EXPECT_EQ(q.marks, 1.0);
  }
  const AssessmentQuestion &q = first.questions.first();
  EXPECT_EQ(q.prompt, QStringLiteral("Our .......................... help us stay safe and learn."));
  EXPECT_EQ(q.options, (QStringList{"books", "neighbors", "senses", "toys"}));
  EXPECT_EQ(q.correctIndex, 2);
  EXPECT_EQ(q.answer, QStringLiteral("senses"));
  EXPECT_DOUBLE_EQ(first.totalMarks, 5.0);
  EXPECT_TRUE(first.isOfficial);
  EXPECT_EQ(first.sourceNote, QStringLiteral("p. 5"));
}

TEST(AssessmentBookContent, OfficialWeeksOfEachGrade) {
  const QList<int> sec1 = AssessmentBookService::officialWeeksForGrade(QStringLiteral("sec1"));
  EXPECT_EQ(sec1, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(AssessmentBookService::officialWeeksForGrade(QStringLiteral("sec3")).isEmpty());
  EXPECT_EQ(AssessmentBookService::officialWeeksForGrade(QStringLiteral("m1")).size(), 12);
}

}  // namespace
