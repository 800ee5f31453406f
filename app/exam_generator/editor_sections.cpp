#include "exam_generator/editor_sections.h"

#include "exam_generator/ai_exam_generator_page_state.h"
#include "platform/ui/app_theme.h"

namespace exam_generator {

namespace {
// Each section keeps its own accent from the theme, so its tab and card are told apart at a glance.
constexpr QRgb kNavy = ThemeAccents::navy;
constexpr QRgb kViolet = ThemeAccents::violet;
constexpr QRgb kOrange = ThemeAccents::orange;
constexpr QRgb kSkyBlue = ThemeAccents::skyBlue;
constexpr QRgb kRed = ThemeAccents::red;
constexpr QRgb kTeal = ThemeAccents::teal;
constexpr QRgb kBrown = ThemeAccents::brown;
constexpr QRgb kIndigo = ThemeAccents::indigo;
constexpr QRgb kDeepAmber = ThemeAccents::deepAmber;

// One question entry: its label prefix, the questions whose marks it shows (summed) and colour.
struct QuestionRow {
  QString prefix;
  QList<int> questions;
  QRgb color;
};

int marksOf(const EditableExamState &exam, int question) {
  switch (question) {
    case 1: return exam.q1Marks;
    case 2: return exam.q2Marks;
    case 3: return exam.q3Marks;
    case 4: return exam.q4Marks;
    case 5: return exam.q5Marks;
    case 6: return exam.q6Marks;
    case 7: return exam.q7Marks;
    case 8: return exam.q8Marks;
    default: return 0;
  }
}

QList<QuestionRow> advancedRows(ExamGradeFamily family) {
  QList<QuestionRow> rows = {
      {QStringLiteral(u"1. المحادثة Dialogue ("), {1}, kTeal},
      {QStringLiteral(u"2. الاختياري 10 MCQ ("), {2}, kNavy},
      {QStringLiteral(u"3. إعادة الصياغة 5 Rewrite ("), {3}, kOrange},
      {QStringLiteral(u"4. قطعة الفهم Reading ("), {4}, kViolet},
      {QStringLiteral(u"5. القصة والأدب Literature ("), {5}, kBrown},
  };
  if (family == ExamGradeFamily::secondaryPair || family == ExamGradeFamily::thirdSecondary) {
    rows << QuestionRow{QStringLiteral(u"6. الترجمة Translation ("), {6}, kSkyBlue}
         << QuestionRow{QStringLiteral(u"7. المقال Essay ("), {7}, kRed};
  } else {
    rows << QuestionRow{QStringLiteral(u"6. التعبير Writing ("), {6}, kRed};
  }
  return rows;
}

QList<QuestionRow> gradeRows(ExamGradeFamily family, const QString &gradeId) {
  switch (family) {
    case ExamGradeFamily::secondaryPair:
      return {
          {QStringLiteral(u"1. الاختياري MRQ & MCQ ("), {1, 2}, kNavy},
          {QStringLiteral(u"2. قطعة الفهم Reading ("), {3}, kViolet},
          {QStringLiteral(u"3. الترجمة التحريرية ("), {4}, kTeal},
          {QStringLiteral(u"4. الرواية Novel ("), {5}, kBrown},
          {QStringLiteral(u"5. إعادة الصياغة Rewrite ("), {6}, kOrange},
          {QStringLiteral(u"6. المقال Essay ("), {7}, kRed},
      };
    case ExamGradeFamily::thirdSecondary:
      return {
          {QStringLiteral(u"1. الاختياري العام Vocab ("), {1}, kNavy},
          {QStringLiteral(u"2. قطعة الفهم Reading ("), {2}, kViolet},
          {QStringLiteral(u"3. الأسئلة المتقدمة Advanced ("), {3}, kSkyBlue},
          {QStringLiteral(u"4. الترجمة Translation ("), {4}, kTeal},
          {QStringLiteral(u"5. القصة Monte Cristo ("), {5}, kBrown},
          {QStringLiteral(u"6. المقال Essay ("), {6}, kRed},
      };
    case ExamGradeFamily::thirdPreparatory:
      return {
          {QStringLiteral(u"1. الاختياري MCQs ("), {1}, kNavy},
          {QStringLiteral(u"2. قطعة الفهم Reading ("), {2}, kViolet},
          {QStringLiteral(u"3. القصة Story ("), {3}, kBrown},
          {QStringLiteral(u"4. إعادة الصياغة Rewrite ("), {4}, kOrange},
          {QStringLiteral(u"5. تصحيح الأقواس Brackets ("), {5}, kDeepAmber},
          {QStringLiteral(u"6. المحادثة Dialogue ("), {6}, kTeal},
          {QStringLiteral(u"7. التعبير والإيميل Writing ("), {7}, kRed},
      };
    case ExamGradeFamily::preparatoryPair:
      return {
          {gradeId == u"prep1" ? QStringLiteral(u"1. الاستماع (إكمال) (") : QStringLiteral(u"1. الاستماع (أسئلة) ("),
           {1},
           kTeal},
          {QStringLiteral(u"2. الاختياري Vocab ("), {2}, kNavy},
          {QStringLiteral(u"3. إكمال الصندوق Box Fill ("), {3}, kSkyBlue},
          {QStringLiteral(u"4. قطعة الفهم Reading ("), {4}, kViolet},
          {QStringLiteral(u"5. القصة Story ("), {5}, kBrown},
          {QStringLiteral(u"6. إعادة الصياغة Rewrite ("), {6}, kOrange},
          {QStringLiteral(u"7. المحادثة Dialogue ("), {7}, kTeal},
          {QStringLiteral(u"8. التعبير Writing ("), {8}, kRed},
      };
    case ExamGradeFamily::upperPrimary:
      return {
          {QStringLiteral(u"1. الاستماع T/F ("), {1}, kTeal},
          {QStringLiteral(u"2. الاختياري Vocab ("), {2}, kNavy},
          {QStringLiteral(u"3. إكمال الصندوق Box Fill ("), {3}, kSkyBlue},
          {QStringLiteral(u"4. قطعة الفهم Reading ("), {4}, kViolet},
          {QStringLiteral(u"5. تصحيح الأقواس Brackets ("), {5}, kOrange},
          {QStringLiteral(u"6. إعادة الترتيب Reorder ("), {6}, kIndigo},
          {QStringLiteral(u"7. الترقيم Punctuation ("), {7}, kBrown},
          {QStringLiteral(u"8. التعبير Writing ("), {8}, kRed},
      };
    case ExamGradeFamily::other: {
      const bool p4 = gradeId == u"p4";
      return {
          {QStringLiteral(u"1. الاستماع ("), {1}, kTeal},
          {QStringLiteral(u"2. الاختياري ("), {2}, kNavy},
          {QStringLiteral(u"3. الإكمال ("), {3}, kSkyBlue},
          {QStringLiteral(u"4. القطعة ("), {4}, kViolet},
          {p4 ? QStringLiteral(u"5. تصحيح الأقواس (") : QStringLiteral(u"5. القواعد / Rewrite ("), {5}, kOrange},
          {p4 ? QStringLiteral(u"6. الترقيم (") : QStringLiteral(u"6. القصة المقررة ("), {6}, kBrown},
          {QStringLiteral(u"7. البراجراف ("), {7}, kRed},
      };
    }
  }
  return {};
}
}  // namespace

QList<ExamEditorSection> _getEditorSections(const AiExamGeneratorPageState &page) {
  QList<ExamEditorSection> sections = {{0, QStringLiteral(u"الترويسة والبيانات"), QColor::fromRgba(kNavy)}};
  if (!page._state) return sections;
  const EditableExamState &exam = *page._state;
  const QList<QuestionRow> rows = exam.isAdvancedLevel ? advancedRows(exam.family()) : gradeRows(exam.family(), exam.unit.gradeId);
  for (const QuestionRow &row : rows) {
    int marks = 0;
    for (int q : row.questions) marks += marksOf(exam, q);
    const int idx = static_cast<int>(sections.size());
    sections << ExamEditorSection{idx, row.prefix + QString::number(marks) + QStringLiteral("M)"), QColor::fromRgba(row.color)};
  }
  return sections;
}

int questionSectionCount(const AiExamGeneratorPageState &page) {
  int count = 0;
  for (const ExamEditorSection &section : _getEditorSections(page))
    if (section.idx > 0) ++count;
  return count;
}

}  // namespace exam_generator
