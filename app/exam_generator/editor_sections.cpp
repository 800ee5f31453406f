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

QRgb accentColor(SectionAccent accent) {
  switch (accent) {
    case SectionAccent::navy:
      return kNavy;
    case SectionAccent::violet:
      return kViolet;
    case SectionAccent::orange:
      return kOrange;
    case SectionAccent::skyBlue:
      return kSkyBlue;
    case SectionAccent::red:
      return kRed;
    case SectionAccent::teal:
      return kTeal;
    case SectionAccent::brown:
      return kBrown;
    case SectionAccent::indigo:
      return kIndigo;
    case SectionAccent::deepAmber:
      return kDeepAmber;
  }
  return kNavy;
}
}  // namespace

QList<ExamEditorSection> getEditorSections(const AiExamGeneratorPageState &page) {
  QList<ExamEditorSection> sections = {{0, QStringLiteral(u"الترويسة والبيانات"), QColor::fromRgba(kNavy)}};
  if (!page.exam()) return sections;
  const EditableExamState &exam = *page.exam();
  // The exam's section plan gives each entry's label, the questions whose marks it shows and its colour.
  for (const PlannedEditorSection &row : exam.sectionPlan().editorSections) {
    if (!row.listed) continue;
    const int idx = static_cast<int>(sections.size());
    sections << ExamEditorSection{idx,
                                  row.labelPrefix + QString::number(exam.marksOf(row.questions)) + QStringLiteral("M)"),
                                  QColor::fromRgba(accentColor(row.accent))};
  }
  return sections;
}

int questionSectionCount(const AiExamGeneratorPageState &page) {
  int count = 0;
  for (const ExamEditorSection &section : getEditorSections(page))
    if (section.idx > 0) ++count;
  return count;
}

}  // namespace exam_generator
