#include "exam_generator/header_items.h"

#include "exam_generator/ai_exam_generator_page_state.h"

namespace exam_generator {

namespace {
using P = AiExamGeneratorPageState;
using E = EditableExamState;
using V = ExamHeaderVisibility;

const QMap<HeaderItem, HeaderItemFields> &fieldTable() {
  static const QMap<HeaderItem, HeaderItemFields> table = {
      {HeaderItem::grade, {&P::gradeHeaderField, &V::showGrade, &E::gradeHeaderEn, false}},
      {HeaderItem::unit, {&P::unitTitleField, &V::showUnit, &E::unitTitle, false}},
      {HeaderItem::term, {&P::termField, &V::showTerm, &E::termHeaderEn, false}},
      {HeaderItem::marks, {&P::totalMarksField, &V::showMarks, nullptr, false}},
      {HeaderItem::teacher, {&P::teacherNameField, &V::showTeacher, &E::teacherName, true}},
      {HeaderItem::teacherInFooter, {nullptr, &V::showTeacherInFooter, nullptr, false}},
      {HeaderItem::phone, {&P::teacherPhoneField, &V::showPhoneInFooter, &E::teacherPhone, true}},
      {HeaderItem::school, {&P::schoolNameField, &V::showSchoolName, &E::schoolName, true}},
      {HeaderItem::footerMessage,
       {&P::footerMessageField, &V::showFooterMessage, &E::footerMessage, true}},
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

std::optional<int> readWholeNumber(const QString &text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  return ok ? std::optional<int>(value) : std::nullopt;
}

void editHeaderText(AiExamGeneratorPageState &page, HeaderItem item, const QString &text) {
  const HeaderItemFields &f = headerItemFields(item);
  if (!f.pageText) return;
  page.update([&] {
    (page.*f.pageText).text = text;
    if (page._state) writeExamText(*page._state, item, text);
    page._markDirty();
  });
  if (f.branding) page.saveTeacherBranding();
}

void setHeaderItemShown(AiExamGeneratorPageState &page, HeaderItem item, bool shown) {
  const HeaderItemFields &f = headerItemFields(item);
  page.update([&] {
    page._headerVisibility.*f.shown = shown;
    if (page._state) page._state->visibility.*f.shown = shown;
    page._markDirty();
  });
}

FullHeaderValues fullHeaderValuesOf(const AiExamGeneratorPageState &page) {
  FullHeaderValues values;
  for (HeaderItem item : allHeaderItems()) {
    const HeaderItemFields &f = headerItemFields(item);
    values.shown[item] = page._headerVisibility.*f.shown;
    if (f.pageText) values.texts[item] = page._state ? examTextOf(*page._state, item) : (page.*f.pageText).text;
  }
  return values;
}

void saveFullHeaderValues(AiExamGeneratorPageState &page, const FullHeaderValues &values) {
  page.update([&] {
    for (HeaderItem item : allHeaderItems()) {
      const HeaderItemFields &f = headerItemFields(item);
      const bool shown = values.shown.value(item, page._headerVisibility.*f.shown);
      page._headerVisibility.*f.shown = shown;
      if (page._state) page._state->visibility.*f.shown = shown;
    }
    for (HeaderItem item : allHeaderItems()) {
      const HeaderItemFields &f = headerItemFields(item);
      if (!f.pageText || !values.texts.contains(item)) continue;
      const QString text = values.texts.value(item).trimmed();
      if (page._state) {
        writeExamText(*page._state, item, text);
        (page.*f.pageText).text = examTextOf(*page._state, item);
      } else {
        (page.*f.pageText).text = text;
      }
    }
    page._markDirty();
  });
  page.saveTeacherBranding();
}

}  // namespace exam_generator
