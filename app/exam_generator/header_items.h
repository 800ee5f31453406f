// The nine items of the paper's header and footer that a teacher may show, hide and reword, and
// where each one keeps its text and its switch: on the page (which outlives every exam it
// builds) and in the exam being edited.
#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <limits>
#include <optional>

#include "exam_generator/english_text_field.h"

class AiExamGeneratorPageState;
class EditableExamState;
struct ExamHeaderVisibility;
enum class ExamPageText;

namespace exam_generator {

enum class HeaderItem { grade, unit, term, marks, teacher, teacherInFooter, phone, school, footerMessage };

struct HeaderItemFields {
  // The page's text; the footer name has none, it prints the header's teacher name.
  std::optional<ExamPageText> pageText;
  // The switch, kept alike in the page's and the exam's visibility records.
  bool ExamHeaderVisibility::*shown;
  // The exam's text; none for the footer name and for the marks, which the exam keeps as a number.
  QString EditableExamState::*examText;
  // Branding is the teacher's own and is kept for the next exam.
  bool branding;
};

const HeaderItemFields &headerItemFields(HeaderItem item);
const QList<HeaderItem> &allHeaderItems();

// What the exam's total marks field takes: any whole number, zero and negatives included, as
// typed; anything else is refused with the reason under it. The exam holds an int, so a number
// beyond it is refused rather than wrapped.
inline constexpr NumberRule kTotalMarksRule{
    .most = std::numeric_limits<int>::max(), .least = std::numeric_limits<int>::min(), .wholeOnly = true};
TypedNumberInput totalMarksInput();
// A marks text as the teacher meant it: a whole number, or nothing (the total stays).
std::optional<int> readWholeNumber(const QString &text);

// The inline editor's effects, each one new revision of the exam. A branding
// text also starts the branding save.
void editHeaderText(AiExamGeneratorPageState &page, HeaderItem item, const QString &text);
void setHeaderItemShown(AiExamGeneratorPageState &page, HeaderItem item, bool shown);

// The full header dialog works on copies, so that closing it without saving changes nothing.
struct FullHeaderValues {
  QMap<HeaderItem, QString> texts;  // every item but the footer name
  QMap<HeaderItem, bool> shown;     // all nine
};
FullHeaderValues fullHeaderValuesOf(const AiExamGeneratorPageState &page);
// Writes the copies into the page and the exam, trimmed, then starts the branding save.
void saveFullHeaderValues(AiExamGeneratorPageState &page, const FullHeaderValues &values);

}  // namespace exam_generator
