/*
 * Pins how the text of a question is read before it is answered: letter folding, grade, unit
 * number, and whether it asks for files, an explanation or an exam. Most checks are tables of a
 * question and its expected result, and many rows exist for a clash between two readings. Grade
 * detection also depends on a stored preference, so the order of steps in that test matters.
 */
#include "ai_teacher_fixture.h"

using ai_fixture::AiTeacherTest;

namespace {
// Gives a missing value a visible form, so a failed comparison prints readable text.
std::string show(const std::optional<QString> &value) { return value ? value->toStdString() : "<none>"; }
}  // namespace

// Covers trimming, runs of spaces and tabs, a dropped vowel mark, and hamza, final ya and ta
// marbuta forms folded to plain letters. Latin text is lowered.
TEST_F(AiTeacherTest, NormalisationFoldsArabicLetterForms) {
  EXPECT_EQ(SmartLibrarianEngine::normalizeAr(QStringLiteral(u"  أُولى   الإعدادية\tمسؤول شاطئ  ")),
            QStringLiteral(u"اولي الاعداديه مسوول شاطي"));
  EXPECT_EQ(SmartLibrarianEngine::normalizeAr(QStringLiteral("Unit ONE")), QStringLiteral("unit one"));
}

TEST_F(AiTeacherTest, GradeOfAQuestion) {
  // The bare word second reads as second secondary, and prep or primary beside it changes the
  // stage. The Arabic word for fourth gives p4 even next to the word for preparatory, and the
  // preparatory certificate stands for its third year.
  const QList<QPair<QString, std::optional<QString>>> cases = {
      {QStringLiteral(u"الصف الثاني الاعدادي الوحده 1"), "prep1"},  // the digit sets the first ordinal
      {QStringLiteral("second unit"), "sec2"},
      {QStringLiteral("second prep"), "prep2"},
      {QStringLiteral("second primary"), "p2"},
      {QStringLiteral(u"تالته ثانوي"), "sec3"},
      {QStringLiteral(u"رابعه اعدادي"), "p4"},
      {QStringLiteral(u"الشهادة الإعدادية"), "prep3"},
      {QStringLiteral(u"أولى ثانوي"), "sec1"},
      {QStringLiteral(u"اشرح المضارع التام"), std::nullopt},
      {QString(), std::nullopt},
  };
  for (const auto &[question, grade] : cases)
    EXPECT_EQ(SmartLibrarianEngine::detectGradeId(question), grade) << question.toStdString();
  // Set after the loop, because the rows expecting no grade hold only while no preference is
  // stored. The same question that gave nothing there now falls back to m2.
  preferGrade(QStringLiteral("m2"));
  EXPECT_EQ(show(SmartLibrarianEngine::detectGradeId(QStringLiteral(u"اشرح المضارع التام"))), "m2");
}

TEST_F(AiTeacherTest, UnitOfAQuestion) {
  // The Arabic for twelfth begins with the word for second, so the longer form has to win. Digits
  // are read two at most, which turns 123 into 12, and the Arabic-Indic digit three is not read as
  // a number.
  const QList<QPair<QString, std::optional<int>>> cases = {
      {QStringLiteral(u"الوحدة الثانية عشر"), 12},
      {QStringLiteral(u"الوحدة الثانية"), 2},
      {QStringLiteral("Unit 3"), 3},
      {QStringLiteral(u"الوحدة3"), 3},
      {QStringLiteral(u"الوحدة ٣"), std::nullopt},
      {QStringLiteral("unit 123"), 12},
      {QStringLiteral("unit eleven"), 11},
      {QStringLiteral(u"وحدة أولى"), 1},
      {QStringLiteral("hello"), std::nullopt},
  };
  for (const auto &[question, unit] : cases)
    EXPECT_EQ(SmartLibrarianEngine::detectUnitNumber(question), unit) << question.toStdString();
}

TEST_F(AiTeacherTest, GradeLabelsAndFileSearches) {
  // No grade is labelled as all stages, whereas an unknown id such as prep7 falls back to third
  // secondary.
  EXPECT_EQ(SmartLibrarianEngine::gradeArabicLabel(std::nullopt), QStringLiteral(u"جميع المراحل الدراسية"));
  EXPECT_EQ(SmartLibrarianEngine::gradeArabicLabel(QStringLiteral("sec2_bac")), QStringLiteral(u"الصف الثاني الثانوي"));
  EXPECT_EQ(SmartLibrarianEngine::gradeArabicLabel(QStringLiteral("prep7")), QStringLiteral(u"الصف الثالث الثانوي"));
  // The word for explain does not rule out a file search: the second row has it too, but also
  // names a booklet and pdf.
  const QList<QPair<QString, bool>> searches = {
      {QStringLiteral(u"اشرح قاعدة المضارع التام"), false},
      {QStringLiteral(u"اشرح مذكرة الوحدة الأولى pdf"), true},
      {QStringLiteral(u"عايز ملزمة الصف الثالث"), true},
      {QStringLiteral("hello"), false},
  };
  for (const auto &[question, files] : searches)
    EXPECT_EQ(SmartLibrarianEngine::isExplicitFileSearch(question), files) << question.toStdString();
}

TEST_F(AiTeacherTest, RequestClassifiersAndTheOfflineExamChoice) {
  // The grade key and unit are checked even in rows that are no exam request, which pins their
  // defaults, p4 and 1. When no unit is named, the grade's ordinal can supply the number: third
  // secondary gives 3.
  struct Case {
    QString question;
    bool exam;
    QString key;
    int unit;
  };
  const QList<Case> cases = {
      {QStringLiteral(u"اعملي امتحان على الوحدة الأولى بمواصفات الوزارة"), true, "p4", 1},
      {QStringLiteral(u"اعمل امتحان الوحدة الثالثة للصف الثاني الإعدادي"), true, "m2", 2},
      {QStringLiteral(u"اعمل امتحان للصف الثالث الثانوي"), true, "s3", 3},
      {QStringLiteral(u"جهز امتحان ثانوي"), true, "s1", 1},
      {QStringLiteral(u"اعمل امتحان بكالوريا"), true, "sec2_bac", 1},
      {QStringLiteral(u"امتحان للصف الثالث الثانوي"), false, "s3", 3},
      {QStringLiteral(u"فتح مولد الامتحانات"), true, "p4", 1},  // "ولد" inside "مولد"
      // English words are no request to make one, and "exam" inside "example" asks for none.
      {QStringLiteral(u"give me an exam on unit 3"), false, "p4", 3},
      {QStringLiteral(u"give me an example of the present perfect"), false, "p4", 1},
      {QStringLiteral(u"write an example sentence with although"), false, "p4", 1},
      {QStringLiteral(u"how do I prepare for the exam?"), false, "p4", 1},
      {QStringLiteral(u"ما معنى كلمة example"), false, "p4", 1},
      {QStringLiteral(u"  "), false, "p4", 1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(AiTeacherService::isExamGenerationRequest(c.question), c.exam) << c.question.toStdString();
    EXPECT_EQ(AiTeacherService::offlineExamGradeKey(c.question), c.key) << c.question.toStdString();
    EXPECT_EQ(AiTeacherService::offlineExamUnitNumber(c.question), c.unit) << c.question.toStdString();
  }
  EXPECT_TRUE(AiTeacherService::isEducationalExplanationRequest(QStringLiteral(u"اشرح قاعدة المضارع التام")));
  // Adding pdf to the same sentence is enough to turn it from an explanation request into
  // something else.
  EXPECT_FALSE(AiTeacherService::isEducationalExplanationRequest(QStringLiteral(u"اشرح قاعدة المضارع التام pdf")));
  EXPECT_FALSE(AiTeacherService::userExplicitlyRequestedFiles(QStringLiteral(u"اشرح قاعدة المضارع التام")));
  EXPECT_TRUE(AiTeacherService::userExplicitlyRequestedFiles(QStringLiteral(u"عاوز مذكرة مراجعة تانية اعدادي")));
}
