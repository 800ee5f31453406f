/*
 * Ties each header and footer item to its page text, its visibility switch and its exam text
 * through one static table of member pointers, so that reading and writing can loop over the
 * items. editHeaderText and setHeaderItemShown apply a single change at once, while
 * fullHeaderValuesOf and saveFullHeaderValues copy everything out and write it back together. The
 * marks are the exception, since the exam holds them as an int: writeExamText and examTextOf
 * convert them in the two directions.
 */
#include "exam_generator/header_items.h"

#include "exam_generator/ai_exam_generator_page_state.h"

namespace exam_generator {

namespace {
using T = ExamPageText;
using E = EditableExamState;
using V = ExamHeaderVisibility;

// Every HeaderItem needs an entry here, because headerItemFields dereferences the lookup
// unchecked. QMap sorts by key, so allHeaderItems follows the order of the enum, whatever the
// order of these entries.
const QMap<HeaderItem, HeaderItemFields> &fieldTable() {
  static const QMap<HeaderItem, HeaderItemFields> table = {
      {HeaderItem::grade, {T::gradeHeader, &V::showGrade, &E::gradeHeaderEn, false}},
      {HeaderItem::unit, {T::unitTitle, &V::showUnit, &E::unitTitle, false}},
      {HeaderItem::term, {T::term, &V::showTerm, &E::termHeaderEn, false}},
      {HeaderItem::marks, {T::totalMarks, &V::showMarks, nullptr, false}},
      {HeaderItem::teacher, {T::teacherName, &V::showTeacher, &E::teacherName, true}},
      {HeaderItem::teacherInFooter, {std::nullopt, &V::showTeacherInFooter, nullptr, false}},
      {HeaderItem::phone, {T::teacherPhone, &V::showPhoneInFooter, &E::teacherPhone, true}},
      {HeaderItem::school, {T::schoolName, &V::showSchoolName, &E::schoolName, true}},
      {HeaderItem::footerMessage, {T::footerMessage, &V::showFooterMessage, &E::footerMessage, true}},
  };
  return table;
}

// The exam's copy of one text; the marks land only when they read as a number.
void writeExamText(EditableExamState &exam, HeaderItem item, const QString &text) {
  const HeaderItemFields &f = headerItemFields(item);
  if (f.examText) {
    exam.*f.examText = text;
  } else if (item == HeaderItem::marks) {
    if (const std::optional<int> marks = readWholeNumber(text)) exam.totalMarks = *marks;
  }
}

// The reverse of writeExamText: a total of 30 gives "30", and the footer name, which has no text,
// gives an empty string.
QString examTextOf(const EditableExamState &exam, HeaderItem item) {
  const HeaderItemFields &f = headerItemFields(item);
  if (f.examText) return exam.*f.examText;
  return item == HeaderItem::marks ? QString::number(exam.totalMarks) : QString();
}
}  // namespace

const HeaderItemFields &headerItemFields(HeaderItem item) { return *fieldTable().find(item); }

const QList<HeaderItem> &allHeaderItems() {
  static const QList<HeaderItem> items = fieldTable().keys();
  return items;
}

TypedNumberInput totalMarksInput() { return {QStringLiteral(u"الدرجة الكلية"), kTotalMarksRule}; }

std::optional<int> readWholeNumber(const QString &text) {
  const std::optional<double> value = typed_number::read(QString(), text, kTotalMarksRule).value;
  // The rule keeps the value within the range of int, so the cast cannot overflow.
  return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// The page keeps the text exactly as typed: with a total of 30, typing "abc" leaves "abc" in the
// page and 30 in the exam. The footer name is ignored, and so is an edit while the page is not
// shown.
void editHeaderText(AiExamGeneratorPageState &page, HeaderItem item, const QString &text) {
  const HeaderItemFields &f = headerItemFields(item);
  if (!f.pageText || !page.isShown()) return;
  page.setText(*f.pageText, text);
  page.editExam([&](EditableExamState &exam) { writeExamText(exam, item, text); });
  if (f.branding) page.saveTeacherBranding();
}

void setHeaderItemShown(AiExamGeneratorPageState &page, HeaderItem item, bool shown) {
  page.setHeaderShown(headerItemFields(item).shown, shown);
}

FullHeaderValues fullHeaderValuesOf(const AiExamGeneratorPageState &page) {
  FullHeaderValues values;
  for (HeaderItem item : allHeaderItems()) {
    const HeaderItemFields &f = headerItemFields(item);
    values.shown[item] = page.headerVisibility().*f.shown;
    // When there is an exam, its texts win over the page's; the switches come from the page either
    // way.
    if (f.pageText) values.texts[item] = page.exam() ? examTextOf(*page.exam(), item) : page.text(*f.pageText);
  }
  return values;
}

void saveFullHeaderValues(AiExamGeneratorPageState &page, const FullHeaderValues &values) {
  if (!page.isShown()) return;
  ExamHeaderVisibility visibility = page.headerVisibility();
  for (HeaderItem item : allHeaderItems()) {
    const HeaderItemFields &f = headerItemFields(item);
    // An item missing from the copies keeps the switch the page has now.
    visibility.*f.shown = values.shown.value(item, visibility.*f.shown);
  }
  QMap<HeaderItem, QString> texts;
  for (HeaderItem item : allHeaderItems()) {
    const HeaderItemFields &f = headerItemFields(item);
    // A text missing from the copies is left alone rather than blanked.
    if (f.pageText && values.texts.contains(item)) texts[item] = values.texts.value(item).trimmed();
  }
  page.setHeaderVisibility(visibility);
  // Without an exam there is nothing to read back from, so the page takes the trimmed texts
  // directly.
  if (!page.exam())
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
      page.setText(*headerItemFields(it.key()).pageText, it.value());
  // The page keeps what the exam took: a marks text that is no number keeps the exam's marks.
  page.editExam([&](EditableExamState &exam) {
    for (HeaderItem item : allHeaderItems())
      exam.visibility.*headerItemFields(item).shown = visibility.*headerItemFields(item).shown;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
      writeExamText(exam, it.key(), it.value());
      // Read back after the write: with a total of 30, "abc" puts "30" in the page, while " 45 "
      // was trimmed to "45" and sets both to 45.
      page.setText(*headerItemFields(it.key()).pageText, examTextOf(exam, it.key()));
    }
  });
  page.saveTeacherBranding();
}

}  // namespace exam_generator
