// The questions step of a generator page holding a small exam, shown in a window, with helpers
// to walk its chips and to open and save the sheets of its cards.
#pragma once
#include <QLineEdit>
#include <QPushButton>

#include "exam_editors/edit_sheet.h"
#include "exam_editors/questions_editor_step.h"
#include "exam_generator/editor_sections.h"
#include "exam_generator/section_editor_kind.h"
#include "pane_fixture.h"
#include "support/waits.h"

class EditorStepTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    step_ = exam_editors::buildQuestionsEditorStep(*page_, false, nullptr);
    showInWindow(step_, 900, 760);
  }

  void useExam(const QString &gradeId, bool advanced = false) {
    setSmallExam(*page_, gradeId, advanced);
    page_->settleSelectedSection(1);
    page_->markExamChanged();
  }

  // The visible widgets of a type and name, in the step or over it (the sheets).
  template <typename T>
  QList<T *> visible(const QString &name) const {
    QList<T *> out;
    for (T *w : window_->findChildren<T *>(name))
      if (w->isVisible()) out << w;
    return out;
  }
  // The visible editor cards, empty while the step rebuilds them.
  QList<QWidget *> cards() const {
    QList<QWidget *> out;
    for (QWidget *w : window_->findChildren<QWidget *>())
      if (w->property("sectionCard").toBool() && w->isVisible()) out << w;
    return out;
  }
  // Selects the section and waits for the one card of its editor.
  QWidget *showSection(int idx) {
    exam_generator::selectEditorSection(*page_, idx);
    if (!eventually([&] { return !cards().isEmpty(); })) return nullptr;
    return cards().first();
  }
  // The first listed section that the editor of `kind` edits, or -1.
  int sectionOf(SectionEditorKind kind) const {
    for (const exam_generator::ExamEditorSection &s : exam_generator::getEditorSections(*page_))
      if (exam_generator::sectionEditorKind(*page_->exam(), s.idx) == kind) return s.idx;
    return -1;
  }
  // A card's small action button with this label.
  static QPushButton *action(QWidget *card, const QString &label) {
    for (QPushButton *b : card->findChildren<QPushButton *>(QStringLiteral("miniActionButton")))
      if (b->text() == label) return b;
    return nullptr;
  }
  template <typename Sheet>
  Sheet *openedSheet() {
    Sheet *sheet = nullptr;
    eventually([&] { return (sheet = window_->findChild<Sheet *>()) != nullptr && sheet->isVisible(); });
    return sheet;
  }
  // The one-line fields of the sheet, in order.
  static QList<QLineEdit *> lines(QWidget *sheet) { return sheet->findChildren<QLineEdit *>(); }
  // Saves the sheet and waits for it to go.
  bool save(exam_editors::EditSheet *sheet) {
    QPointer<exam_editors::EditSheet> open = sheet;
    QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("sheetSaveButton")), Qt::LeftButton);
    return eventually([&] { return open.isNull() || !open->isVisible(); });
  }

  QWidget *step_ = nullptr;
};
