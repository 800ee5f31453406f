// The header of the printed exam: model mark, grade, term, time and footer.
#include <gtest/gtest.h>

#include "form_fixtures.h"

namespace {

TEST(ExamHeaderAssembly, AppendsOneModelMark) {
  const struct {
    const char *modelLetter;
    const char *unitTitle;
    bool isModelB;
    std::optional<QString> overrideLetter;
    const char *expected;
  } cases[] = {
      {"A", "Unit 1: Our World", false, std::nullopt, "Unit 1: Our World"},
      {"A", "Unit 1: Our World", true, std::nullopt, "Unit 1: Our World (Model B)"},
      {"C", "Unit 1: Our World", true, std::nullopt, "Unit 1: Our World (Model C)"},
      {"A", "Unit 1: Our World", false, QStringLiteral("A"), "Unit 1: Our World (Model A)"},
      {"C", "  Unit 1: Our World (Model B) ", false, std::nullopt, "Unit 1: Our World (Model C)"},
      {"D", "Unit 1 (Model A): Our World", false, QStringLiteral("B"), "Unit 1: Our World (Model B)"},
      {"A", "Unit 1: Our World (model B)", false, std::nullopt, "Unit 1: Our World (model B)"},
      {"A", "   ", false, std::nullopt, "Unit 1: Our World"},
  };
  for (const auto &c : cases) {
    EditableExamState s = emptyExam(QStringLiteral("p4"));
    s.modelLetter = QString::fromUtf8(c.modelLetter);
    s.unitTitle = QString::fromUtf8(c.unitTitle);
    const ExamHeaderData header = s.toExamDocumentContent(c.isModelB, c.overrideLetter).header;
    EXPECT_EQ(header.unitTitle, QString::fromUtf8(c.expected)) << c.unitTitle;
    EXPECT_EQ(header.unitEn, header.unitTitle);
  }
}

TEST(ExamHeaderAssembly, FillsBlankFieldsAndTrims) {
  EditableExamState s = emptyExam(QStringLiteral("p4"));
  s.gradeHeaderEn = QStringLiteral("  ");
  s.termHeaderEn = QString();
  s.timeAllowed = QStringLiteral(" ");
  s.footerMessage = QStringLiteral("✨ ✨  ");
  s.teacherName = QStringLiteral("  Ms. Mona ");
  s.schoolName = QStringLiteral(" Nile School ");
  s.totalMarks = 40;
  const ExamHeaderData blank = s.toExamDocumentContent().header;
  EXPECT_EQ(blank.gradeHeader, QStringLiteral("4th Primary (English 4)"));
  EXPECT_EQ(blank.gradeEn, blank.gradeHeader);
  EXPECT_EQ(blank.termEn, QStringLiteral("First Term 2026/2027"));
  EXPECT_EQ(blank.gradeTermLine, QStringLiteral("4th Primary (English 4) • First Term 2026/2027"));
  EXPECT_EQ(blank.timeAllowed, QStringLiteral("2 Hours"));
  EXPECT_EQ(blank.footerMessage, QString());
  EXPECT_EQ(blank.teacherName, QStringLiteral("Ms. Mona"));
  EXPECT_EQ(blank.schoolName, QStringLiteral("Nile School"));
  EXPECT_EQ(blank.totalMarks, 40);
  EXPECT_EQ(blank.studentNameLabel, QStringLiteral("Student Name"));
  EXPECT_EQ(blank.classLabel, QStringLiteral("Class"));

  s.gradeHeaderEn = QStringLiteral(" Grade Four ");
  s.termHeaderEn = QStringLiteral(" Second Term ");
  s.footerMessage = QStringLiteral("✨Good luck✨");
  s.gradeTermLine = QStringLiteral("ignored");
  s.visibility.showSchoolName = true;
  s.visibility.showGrade = false;
  const ExamHeaderData set = s.toExamDocumentContent().header;
  EXPECT_EQ(set.gradeTermLine, QStringLiteral("Grade Four • Second Term"));
  EXPECT_EQ(set.footerMessage, QStringLiteral("Good luck"));
  EXPECT_TRUE(set.visibility.showSchoolName);
  EXPECT_FALSE(set.visibility.showGrade);
}

TEST(ExamHeaderAssembly, CarriesTheListeningScriptOnlyForListeningForms) {
  const struct {
    const char *grade;
    bool advanced;
    const char *script;
    std::optional<QString> expected;
  } cases[] = {
      {"p5", false, "  Listen.  ", QStringLiteral("Listen.")},
      {"prep2", false, "Listen.", QStringLiteral("Listen.")},
      {"p4", false, "  \n ", std::nullopt},
      {"prep3", false, "Listen.", std::nullopt},
      {"sec1", false, "Listen.", std::nullopt},
      {"p6", true, "Listen.", std::nullopt},
      {"kg2", false, "Listen.", std::nullopt},
  };
  for (const auto &c : cases) {
    EditableExamState s = emptyExam(QString::fromUtf8(c.grade), c.advanced);
    s.listeningScript = QString::fromUtf8(c.script);
    EXPECT_EQ(s.toExamDocumentContent().listeningScript, c.expected) << c.grade;
  }
}

TEST(ExamHeaderAssembly, DocumentCarriesScaleAndAnswerKey) {
  EditableExamState s = primaryExam(QStringLiteral("p6"));
  s.fontScale = 0.9;
  const ExamDocumentContent doc = s.toExamDocumentContent();
  EXPECT_EQ(doc.fontScale, 0.9);
  EXPECT_EQ(doc.modelAnswerText, s.generateModelAnswerText());
}

}  // namespace
