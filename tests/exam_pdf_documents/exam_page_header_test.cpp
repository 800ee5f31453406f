// What the shared header and footer print for the header switches and texts.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

#include "exam_content_fixture.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "pdf_readback.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/visual_order.h"

namespace {

class ExamPageHeaderTest : public PlatformTest {};

TEST_F(ExamPageHeaderTest, SwitchesAndTextsShowInHeaderAndFooter) {
  struct Case {
    const char *name;
    std::function<void(ExamHeaderData &)> change;
    int page;  // 1 or 2
    QStringList present, absent;
  };
  const auto allOff = [](ExamHeaderData &h) {
    h.visibility.showGrade = h.visibility.showUnit = h.visibility.showTerm = h.visibility.showTeacher =
        h.visibility.showMarks = h.visibility.showSchoolName = false;
    h.visibility.showTeacherInFooter = h.visibility.showPhoneInFooter = false;
  };
  const QList<Case> cases = {
      {"all facts on page 1",
       [](ExamHeaderData &) {},
       1,
       {"School: Nile Language School", "Grade: 6th Primary (English 6)", "Term: First Term 2026/2027",
        "Unit 3: Healthy Food", "Teacher: Mona Adel", "Marks", "........ / 30", "Student Name: ....", "Class: ....",
        "Time: 2 Hours", "Tel: 0100 555 1234", "Page 1 of 3"},
       {"Continued", "Good luck"}},
      {"every switch off on page 1 leaves the student line",
       allOff,
       1,
       {"Student Name: ....", "Page 1 of 3"},
       {"School:", "Grade:", "Teacher:", "........ / 30", "Tel:"}},
      {"every switch off on page 2", allOff, 2, {"Page 2 (Continued)", "Page 2 of 3"}, {"Grade:", "Marks:"}},
      {"continuation items",
       [](ExamHeaderData &) {},
       2,
       {"Grade: 6th Primary (English 6)", "Unit 3: Healthy Food", "Term: First Term 2026/2027", "Teacher: Mona Adel",
        "Marks: 30", "Page 2 of 3"},
       {"Continued", "Student Name"}},
      {"a unit line without the word unit gets the prefix",
       [](ExamHeaderData &h) { h.unitEn = QStringLiteral("Hello"); },
       2,
       {"Unit: Hello"},
       {}},
      {"footer message before the page text",
       [](ExamHeaderData &h) { h.visibility.showFooterMessage = true; },
       1,
       {"Good luck", "Page 1 of 3"},
       {}},
      {"a blank footer message adds nothing",
       [](ExamHeaderData &h) {
         h.visibility.showFooterMessage = true;
         h.footerMessage = QStringLiteral("   ");
       },
       1,
       {"Page 1 of 3"},
       {"•"}},
  };
  for (const Case &c : cases) {
    ExamDocumentContent content = fixture::examContent();
    c.change(content.header);
    auto pdf = readBack(runTask(ExamPdfTemplateEngine::generateExamPdfBytes(content, ExamPdfExportMode::examOnly,
                                                                            ExamTemplateType::classicMinistry)));
    ASSERT_TRUE(pdf->ok) << c.name;
    const QString text = pdf->text(c.page - 1);
    for (const QString &expected : c.present)
      EXPECT_TRUE(text.contains(expected)) << c.name << ": " << expected.toStdString() << "\n" << text.toStdString();
    for (const QString &unexpected : c.absent)
      EXPECT_FALSE(text.contains(unexpected)) << c.name << ": " << unexpected.toStdString();
  }
}

}  // namespace

namespace {

TEST_F(ExamPageHeaderTest, TheAcademySidebarRunsTheFactsWithoutTheUnitPrefix) {
  ExamDocumentContent content = fixture::examContent();
  content.header.unitEn = QStringLiteral("Hello");
  auto pdf = readBack(runTask(ExamPdfTemplateEngine::generateExamPdfBytes(content, ExamPdfExportMode::examOnly,
                                                                          ExamTemplateType::centerAcademy)));
  ASSERT_TRUE(pdf->ok);
  for (int page = 1; page <= 2; ++page) {
    // Text read back along the strip comes in fragments; compare it without white space.
    QString text = pdf->text(page - 1);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QStringLiteral("6thPrimary(English6)|Hello|MonaAdel"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Unit:Hello")), 1) << text.toStdString();  // the header only
    EXPECT_TRUE(text.contains(QStringLiteral("P.%1").arg(page))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ELT")));
  }
}

}  // namespace

namespace {

// An Arabic teacher's name in the English header: every line still reads left to right in
// order, the continuation header stays one line, and the name keeps its own order (read left
// to right, "أ/ محمد عبد الرحمن" shows its title last).
TEST_F(ExamPageHeaderTest, AnArabicTeacherNameKeepsEveryHeaderLineInOrder) {
  ExamDocumentContent content = fixture::examContent();
  content.header.teacherName = QStringLiteral(u"أ/ محمد عبد الرحمن");
  content.header.visibility.showTeacherInFooter = true;
  for (ExamTemplateType type : {ExamTemplateType::classicMinistry, ExamTemplateType::modernClean}) {
    auto pdf =
        readBack(runTask(ExamPdfTemplateEngine::generateExamPdfBytes(content, ExamPdfExportMode::examOnly, type)));
    ASSERT_TRUE(pdf->ok);
    // The band is set small enough that a bracket's drawn shape is not read reliably; its order
    // is what this line is about.
    QString continuation = visual_order::ofPdfLine(pdf->doc, 1, QStringLiteral("Grade:"));
    continuation.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    EXPECT_EQ(continuation.toStdString(),
              QStringLiteral(u"Grade:6thPrimaryEnglish6|Unit3:HealthyFood|Term:FirstTerm2026/2027|"
                             u"Teacher:محمدعبدالرحمن/أ|Marks:30Page2of3")
                  .toStdString());
    const QString page1 = visual_order::ofPdfLine(pdf->doc, 0, QStringLiteral("Teacher:"));
    EXPECT_TRUE(page1.contains(QStringLiteral(u"Teacher:محمدعبدالرحمن/أ"))) << page1.toStdString();
  }
}

}  // namespace
