// The section list per grade family and level: entry order, labels with the current marks of
// each question, and colours.
#include <gtest/gtest.h>

#include "exam_generator/editor_sections.h"
#include "pane_fixture.h"

namespace {

// Gives question n the marks 10 + n, so a label names the question whose marks it shows.
void numberTheMarks(EditableExamState &exam) {
  int *marks[] = {&exam.question(1).marks, &exam.question(2).marks, &exam.question(3).marks, &exam.question(4).marks,
                  &exam.question(5).marks, &exam.question(6).marks, &exam.question(7).marks, &exam.question(8).marks};
  for (int n = 1; n <= 8; ++n) *marks[n - 1] = 10 + n;
}

QStringList labelsFor(const QString &gradeId, bool advanced) {
  AiExamGeneratorPageState page{AiExamGeneratorInputs{}};
  setSmallExam(page, gradeId, advanced);
  page.editExamQuietly(numberTheMarks);
  QStringList labels;
  const QList<exam_generator::ExamEditorSection> sections = exam_generator::getEditorSections(page);
  for (qsizetype i = 0; i < sections.size(); ++i) {
    EXPECT_EQ(sections[i].idx, i) << gradeId.toStdString() << ": an entry's idx is its position";
    labels << sections[i].label;
  }
  return labels;
}

const QString kHeader = QStringLiteral(u"الترويسة والبيانات");

struct ListCase {
  QStringList grades;
  bool advanced;
  std::vector<const char16_t *> labels;  // after the header entry
};

QStringList texts(const std::vector<const char16_t *> &labels) {
  QStringList out;
  for (const char16_t *label : labels) out << QString::fromUtf16(label);
  return out;
}

const ListCase kLists[] = {
    {{"sec1", "sec2", "sec2_gen", "sec2_bac"},
     false,
     {u"1. الاختياري MRQ & MCQ (23M)", u"2. قطعة الفهم Reading (13M)", u"3. الترجمة التحريرية (14M)",
      u"4. الرواية Novel (15M)", u"5. إعادة الصياغة Rewrite (16M)", u"6. المقال Essay (17M)"}},
    {{"sec3"},
     false,
     {u"1. الاختياري العام Vocab (11M)", u"2. قطعة الفهم Reading (12M)", u"3. الأسئلة المتقدمة Advanced (13M)",
      u"4. الترجمة Translation (14M)", u"5. القصة Monte Cristo (15M)", u"6. المقال Essay (16M)"}},
    {{"prep3"},
     false,
     {u"1. الاختياري MCQs (11M)", u"2. قطعة الفهم Reading (12M)", u"3. القصة Story (13M)",
      u"4. إعادة الصياغة Rewrite (14M)", u"5. تصحيح الأقواس Brackets (15M)", u"6. المحادثة Dialogue (16M)",
      u"7. التعبير والإيميل Writing (17M)"}},
    {{"prep1"},
     false,
     {u"1. الاستماع (إكمال) (11M)", u"2. الاختياري Vocab (12M)", u"3. إكمال الصندوق Box Fill (13M)",
      u"4. قطعة الفهم Reading (14M)", u"5. القصة Story (15M)", u"6. إعادة الصياغة Rewrite (16M)",
      u"7. المحادثة Dialogue (17M)", u"8. التعبير Writing (18M)"}},
    {{"prep2"},
     false,
     {u"1. الاستماع (أسئلة) (11M)", u"2. الاختياري Vocab (12M)", u"3. إكمال الصندوق Box Fill (13M)",
      u"4. قطعة الفهم Reading (14M)", u"5. القصة Story (15M)", u"6. إعادة الصياغة Rewrite (16M)",
      u"7. المحادثة Dialogue (17M)", u"8. التعبير Writing (18M)"}},
    {{"p5", "p6"},
     false,
     {u"1. الاستماع T/F (11M)", u"2. الاختياري Vocab (12M)", u"3. إكمال الصندوق Box Fill (13M)",
      u"4. قطعة الفهم Reading (14M)", u"5. تصحيح الأقواس Brackets (15M)", u"6. إعادة الترتيب Reorder (16M)",
      u"7. الترقيم Punctuation (17M)", u"8. التعبير Writing (18M)"}},
    {{"p4"},
     false,
     {u"1. الاستماع (11M)", u"2. الاختياري (12M)", u"3. الإكمال (13M)", u"4. القطعة (14M)", u"5. تصحيح الأقواس (15M)",
      u"6. الترقيم (16M)", u"7. البراجراف (17M)"}},
    {{"kg", "P4"},
     false,
     {u"1. الاستماع (11M)", u"2. الاختياري (12M)", u"3. الإكمال (13M)", u"4. القطعة (14M)",
      u"5. القواعد / Rewrite (15M)", u"6. القصة المقررة (16M)", u"7. البراجراف (17M)"}},
    // The advanced level wins over the grade; only its last entries depend on the stage.
    {{"prep3", "prep1", "p4"},
     true,
     {u"1. المحادثة Dialogue (11M)", u"2. الاختياري 10 MCQ (12M)", u"3. إعادة الصياغة 5 Rewrite (13M)",
      u"4. قطعة الفهم Reading (14M)", u"5. القصة والأدب Literature (15M)", u"6. التعبير Writing (16M)"}},
    {{"sec1", "sec2_bac", "sec3"},
     true,
     {u"1. المحادثة Dialogue (11M)", u"2. الاختياري 10 MCQ (12M)", u"3. إعادة الصياغة 5 Rewrite (13M)",
      u"4. قطعة الفهم Reading (14M)", u"5. القصة والأدب Literature (15M)", u"6. الترجمة Translation (16M)",
      u"7. المقال Essay (17M)"}},
};

}  // namespace

TEST(EditorSectionsTest, ListPerGradeFamilyAndLevel) {
  for (const ListCase &c : kLists) {
    for (const QString &grade : c.grades) {
      EXPECT_EQ(labelsFor(grade, c.advanced), QStringList{kHeader} + texts(c.labels))
          << grade.toStdString() << (c.advanced ? " advanced" : "");
    }
  }
}

TEST(EditorSectionsTest, ColoursFollowTheSections) {
  AiExamGeneratorPageState page{AiExamGeneratorInputs{}};
  setSmallExam(page, QStringLiteral("prep3"));
  const QList<exam_generator::ExamEditorSection> sections = exam_generator::getEditorSections(page);
  const QRgb expected[] = {0xFF0B2C59, 0xFF0B2C59, 0xFF7C3AED, 0xFF795548,
                           0xFFEA580C, 0xFFFF6F00, 0xFF009688, 0xFFD71920};
  ASSERT_EQ(sections.size(), std::size(expected));
  for (qsizetype i = 0; i < sections.size(); ++i) EXPECT_EQ(sections[i].color.rgba(), expected[i]) << i;
}

TEST(EditorSectionsTest, LabelsShowTheMarksAsTheyAreNow) {
  AiExamGeneratorPageState page{AiExamGeneratorInputs{}};
  setSmallExam(page, QStringLiteral("sec1"));
  page.editExamQuietly([&](EditableExamState &exam) { exam.question(1).marks = 10; });
  page.editExamQuietly([&](EditableExamState &exam) { exam.question(2).marks = 20; });
  EXPECT_TRUE(exam_generator::getEditorSections(page).at(1).label.endsWith(QStringLiteral("(30M)")));
  page.editExamQuietly([&](EditableExamState &exam) { exam.question(2).marks = 5; });
  EXPECT_TRUE(exam_generator::getEditorSections(page).at(1).label.endsWith(QStringLiteral("(15M)")));
}

TEST(EditorSectionsTest, WithoutAnExamOnlyTheHeaderEntry) {
  AiExamGeneratorPageState page{AiExamGeneratorInputs{}};
  const QList<exam_generator::ExamEditorSection> sections = exam_generator::getEditorSections(page);
  ASSERT_EQ(sections.size(), 1);
  EXPECT_EQ(sections[0].label, kHeader);
}
