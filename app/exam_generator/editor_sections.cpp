#include "exam_generator/editor_sections.h"

#include "exam_generator/ai_exam_generator_page_state.h"

namespace exam_generator {

namespace {
constexpr QRgb kNavy = 0xFF0B2C59;
constexpr QRgb kViolet = 0xFF7C3AED;
constexpr QRgb kOrange = 0xFFEA580C;
constexpr QRgb kSkyBlue = 0xFF0284C7;
constexpr QRgb kRed = 0xFFD71920;
constexpr QRgb kTeal = 0xFF009688;
constexpr QRgb kBrown = 0xFF795548;
constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr QRgb kDeepAmber = 0xFFFF6F00;

QRgb accentColor(SectionAccent accent) {
  switch (accent) {
    case SectionAccent::navy: return kNavy;
    case SectionAccent::violet: return kViolet;
    case SectionAccent::orange: return kOrange;
    case SectionAccent::skyBlue: return kSkyBlue;
    case SectionAccent::red: return kRed;
    case SectionAccent::teal: return kTeal;
    case SectionAccent::brown: return kBrown;
    case SectionAccent::indigo: return kIndigo;
    case SectionAccent::deepAmber: return kDeepAmber;
  }
  return kNavy;
}
}  // namespace

QList<ExamEditorSection> _getEditorSections(const AiExamGeneratorPageState &page) {
  QList<ExamEditorSection> sections = {{0, QStringLiteral(u"الترويسة والبيانات"), QColor::fromRgba(kNavy)}};
  if (!page._state) return sections;
  const EditableExamState &exam = *page._state;
  // The exam's section plan gives each entry's label, the questions whose marks it shows and its colour.
  for (const PlannedEditorSection &row : exam.sectionPlan().editorSections) {
    if (!row.listed) continue;
    const int idx = static_cast<int>(sections.size());
    sections << ExamEditorSection{idx, row.labelPrefix + QString::number(exam.marksOf(row.questions)) + QStringLiteral("M)"),
                                  QColor::fromRgba(accentColor(row.accent))};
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
