#include <gtest/gtest.h>

#include <functional>

#include "text_fixture.h"
#include "text_lines.h"

namespace {

const QString kStudentLine =
    QStringLiteral("Student Name: ") + QString(39, u'.') + QStringLiteral(" Class: ") + QString(11, u'.');

struct HeaderCase {
  const char *label;
  std::function<void(EditableExamState &)> edit;
  QStringList firstLines;
};

TEST(StudentPaper, HeaderWritesTheSwitchedOnFactsTrimmed) {
  const auto allOff = [](EditableExamState &s) {
    s.visibility.showGrade = s.visibility.showUnit = s.visibility.showTerm = s.visibility.showTeacher =
        s.visibility.showMarks = s.visibility.showSchoolName = false;
  };
  const HeaderCase cases[] = {
      {"every switch off", allOff, {kStudentLine, QString(63, u'=')}},
      {"marks alone, also 0",
       [&](EditableExamState &s) {
         allOff(s);
         s.visibility.showMarks = true;
         s.totalMarks = 0;
       },
       {QStringLiteral("Marks: 0"), kStudentLine}},
      {"blank values left out, set values trimmed",
       [](EditableExamState &s) {
         s.gradeHeaderEn = QStringLiteral("  Grade 4  ");
         s.unitTitle = QStringLiteral("   ");
         s.termHeaderEn = QString();
         s.teacherName = QStringLiteral(" Ms. Noor ");
         s.totalMarks = 40;
         s.schoolName = QStringLiteral("  ");
       },
       {QStringLiteral("Grade: Grade 4  |  Teacher: Ms. Noor  |  Marks: 40"), kStudentLine}},
      {"school line under the facts",
       [](EditableExamState &s) {
         s.visibility.showGrade = s.visibility.showUnit = s.visibility.showTerm = s.visibility.showTeacher = false;
         s.totalMarks = 30;
         s.schoolName = QStringLiteral(" Nile School ");
       },
       {QStringLiteral("Marks: 30"), QStringLiteral("School: Nile School"), kStudentLine}},
  };
  for (const HeaderCase &c : cases) {
    EditableExamState exam = textFixtureExam(QStringLiteral("p4"));
    c.edit(exam);
    const QStringList lines = linesOf(exam.generateStudentPaperText());
    EXPECT_EQ(lines.mid(0, c.firstLines.size()), c.firstLines) << c.label;
  }
}

struct FooterCase {
  bool name, phone, message;
  QStringList lastLines;  // after the last writing line; empty for no footer
};

TEST(StudentPaper, FooterFollowsItsThreeConditions) {
  const QString separator(63, u'=');
  const FooterCase cases[] = {
      {false, false, false, {}},
      {false, false, true, {separator, QStringLiteral("Good luck!")}},
      {true, true, false, {separator, QStringLiteral("Teacher: Ms. Noor          |          Tel: 0100 000 0000")}},
      {true, false, true, {separator, QStringLiteral("Good luck!"), QStringLiteral("Teacher: Ms. Noor")}},
      {false, true, false, {separator, QStringLiteral("Tel: 0100 000 0000")}},
  };
  for (const FooterCase &c : cases) {
    EditableExamState exam = textFixtureExam(QStringLiteral("p4"));
    exam.visibility.showTeacherInFooter = c.name;
    exam.visibility.showPhoneInFooter = c.phone;
    exam.visibility.showFooterMessage = c.message;
    exam.footerMessage = QStringLiteral("  Good luck!  ");
    const QStringList lines = linesOf(exam.generateStudentPaperText());
    const std::string label = std::to_string(c.name) + std::to_string(c.phone) + std::to_string(c.message);
    if (c.lastLines.isEmpty()) {
      EXPECT_EQ(lines.last(), QString(75, u'.')) << label;
    } else {
      EXPECT_EQ(lines.mid(lines.size() - c.lastLines.size() - 1), QStringList{QString()} + c.lastLines) << label;
    }
  }
  // A blank name or phone counts as absent.
  EditableExamState exam = textFixtureExam(QStringLiteral("p4"));
  exam.visibility.showFooterMessage = false;
  exam.teacherName = QStringLiteral("  ");
  EXPECT_EQ(linesOf(exam.generateStudentPaperText()).last(), QStringLiteral("Tel: 0100 000 0000"));
}

TEST(StudentPaper, SecondaryPaperPadsShortOptionListsAndSortsTranslationsByDirection) {
  EditableExamState exam = textFixtureExam(QStringLiteral("sec1"));
  exam.selectedMrqs = {Json{{"q", "Pick two:"}, {"options", {"x", "y", "z"}}}};
  exam.selectedTranslations = {Json{{"text", "One."}}, Json{{"text", "Two."}}, Json{{"text", "Three."}}};
  const QString text = exam.generateStudentPaperText();
  EXPECT_EQ(linesUnder(text, exam.question(1).title),
            (QStringList{QStringLiteral("1. Pick two:"), QStringLiteral("   a) x    b) y    c) z    d)     e) ")}));
  const QString ans = QStringLiteral("   Ans: ") + QString(75, u'.');
  EXPECT_EQ(linesUnder(text, QStringLiteral("4. A) Translate into Arabic")),
            (QStringList{QStringLiteral("1. One."), ans, QStringLiteral("2. Two."), ans,
                         QStringLiteral("4. B) Translate into English: (2 Marks)")}));
}

TEST(StudentPaper, ListeningQuestionsByGrade) {
  const QString ans = QStringLiteral("   Ans: ") + QString(75, u'.');
  const QString prep1 = textFixtureExam(QStringLiteral("prep1")).generateStudentPaperText();
  EXPECT_EQ(linesUnder(prep1, QStringLiteral("A. Listening (")).size(), 4);  // the title and three questions
  EXPECT_FALSE(linesUnder(prep1, QStringLiteral("A. Listening (")).contains(ans));

  const QStringList prep2 =
      linesUnder(textFixtureExam(QStringLiteral("prep2")).generateStudentPaperText(), QStringLiteral("A. Listening ("));
  ASSERT_EQ(prep2.size(), 7);
  EXPECT_EQ(prep2.mid(1), (QStringList{QStringLiteral("1. L1 Sara visits the farm on Friday."), ans,
                                       QStringLiteral("2. L2 The farm belongs to her aunt."), ans,
                                       QStringLiteral("3. L3 Sara feeds the ducks."), ans}));

  const QStringList p4 = linesUnder(textFixtureExam(QStringLiteral("p4")).generateStudentPaperText(),
                                    QStringLiteral("A. Listening / Objective Verification ("));
  ASSERT_EQ(p4.size(), 6);  // the heading and all five questions
  EXPECT_EQ(p4.last(), QStringLiteral("5. L5 Sara goes home by bus.   (   )"));
}

TEST(StudentPaper, GuidingElementsByGrade) {
  const std::pair<const char *, const char *> cases[] = {
      {"p6", "Guiding elements: name - age"},
      {"p5", "Guiding elements: name - age - hobbies"},
      {"p4", "Guiding elements: name - age - hobbies"},
      {"kg", "Guiding elements: name - age - hobbies"},
  };
  for (const auto &[grade, expected] : cases) {
    const QStringList lines = linesOf(textFixtureExam(QString::fromUtf8(grade)).generateStudentPaperText());
    EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << grade;
  }
}

TEST(StudentPaper, EmptyBoxFillUntitledPromptAndNoWritingLines) {
  EditableExamState exam = textFixtureExam(QStringLiteral("p4"));
  exam.selectedBoxFill = Json::object();
  exam.selectedParagraph = Json::object();
  exam.writingLines = 0;
  exam.visibility.showTeacherInFooter = exam.visibility.showPhoneInFooter = exam.visibility.showFooterMessage = false;
  const QString text = exam.generateStudentPaperText();
  EXPECT_TRUE(text.contains(QStringLiteral(" M)\n()\n\n\n") + exam.q4PassageTitle));
  EXPECT_TRUE(text.endsWith(QStringLiteral(" M)\n\"\"\nGuiding elements:")));
}

TEST(StudentPaper, GeneralFormShowsItemTags) {
  EditableExamState exam = textFixtureExam(QStringLiteral("p4"));
  exam.selectedMcqs = {choiceItem(QStringLiteral("T1 Pick."), 0), choiceItem(QStringLiteral("T2 Pick."), 0)};
  exam.selectedMcqs[0]["tag"] = "[Grammar]";
  exam.selectedMcqs[1]["tag"] = "";
  exam.selectedBracketItems = {Json{{"raw", "K1 Go."}, {"tag", "[Verb]"}}, Json{{"raw", "K2 Be."}, {"tag", ""}}};
  const QStringList lines = linesOf(exam.generateStudentPaperText());
  // A choice item's tag always follows its question, even an empty one; a bracket item's only when set.
  for (const char *expected : {"1. T1 Pick. [Grammar]", "2. T2 Pick. ", "1. K1 Go. [Verb]", "2. K2 Be."})
    EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected;
}

TEST(ListeningScript, EditedScriptWinsUnlessBlank) {
  EditableExamState exam = textFixtureExam(QStringLiteral("p4"));
  exam.listeningScript = QStringLiteral("  Read this twice.  ");
  EXPECT_EQ(exam.getListeningMaterialText(), QStringLiteral("  Read this twice.  "));
  exam.listeningScript = QStringLiteral(" \n ");
  EXPECT_EQ(exam.getListeningMaterialText(), QStringLiteral("Sara visits her uncle's farm every Friday."));

  ModernUnitData silent = textFixtureUnit(QStringLiteral("p4"));
  silent.listening.clear();
  EditableExamState none(QStringLiteral("Ms. Noor"), silent);
  none.listeningScript = QStringLiteral(" ");
  EXPECT_EQ(none.getListeningMaterialText(), QString());
}

}  // namespace
