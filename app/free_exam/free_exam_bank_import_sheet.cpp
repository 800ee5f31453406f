// "من بنك الأسئلة": questions of the curriculum banks into the exam. Single questions join the
// exam while the sheet stays open; the two block imports close it.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "curriculum/question_bank_hub_service.h"
#include "free_exam/free_exam_bank_items.h"
#include "free_exam/free_exam_builder_page.h"
#include "free_exam/free_exam_sheet_frame.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/divider.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace free_exam_bank_sheet {

// What the two block buttons close the sheet with: the block to append, and the message to show
// once the project has taken it.
struct BankImport {
  FreeExamBlock block;
  QString message;
};

// Shared by all copies of the view. grade and unit are positions in the two lists, and units
// belongs to the chosen grade, so a change of grade must replace units and reset unit together.
struct BankSheetState {
  QList<BankGradeInfo> grades;
  int grade = 0;
  QList<BankUnit> units;
  int unit = 0;
  // Null when there are no units, as position 0 is then out of range. The pointer goes into units
  // and is stale once that list is replaced.
  const BankUnit *current() const { return unit >= 0 && unit < units.size() ? &units[unit] : nullptr; }
};

// A small value that the signal handlers copy, since the first one is a temporary that is gone
// once the sheet is built. The copies share one state and point to the same widgets. Each
// connection has content_ as its context, so Qt drops the handlers when the sheet's content is
// destroyed.
class BankSheetView {
 public:
  BankSheetView(QWidget *content, QVBoxLayout *body, std::shared_ptr<BankSheetState> state,
                QPointer<FreeExamBuilderPage> page)
      : content_(content), body_(body), state_(std::move(state)), page_(std::move(page)) {}

  // Empties the body and builds it again from the state, so a handler changes the state first and
  // then asks for a rebuild instead of patching widgets.
  void rebuild() {
    clearLayout(body_);
    QWidget *inner = body_->parentWidget();
    auto *grade = new QComboBox(inner);
    grade->setObjectName(QStringLiteral("bankGrade"));
    grade->setToolTip(QStringLiteral(u"اختر الصف الدراسي"));
    for (const BankGradeInfo &g : state_->grades) grade->addItem(g.titleAr);
    grade->setCurrentIndex(state_->grade);
    body_->addWidget(new QLabel(QStringLiteral(u"اختر الصف الدراسي"), inner));
    body_->addWidget(grade);
    BankSheetView self = *this;
    // activated comes only from a choice by the user; setCurrentIndex above does not send it, so a
    // rebuild does not start another load.
    QObject::connect(grade, &QComboBox::activated, content_, [self](int index) mutable {
      // The view and the index are passed as parameters because a coroutine keeps those in its own
      // frame. Captures would live in this temporary lambda and be gone after the first
      // suspension.
      runDetached([](BankSheetView self, int index) -> QCoro::Task<> {
        // The sheet may be closed while the units load, so its content is watched and nothing is
        // touched once it is gone.
        QPointer<QWidget> alive(self.content_);
        QList<BankUnit> units = co_await QuestionBankHubService::loadUnitsForGrade(self.state_->grades[index].hubId);
        if (!alive) co_return;
        // Set only after the load, and with no suspension in between, so a rebuild never sees the
        // new grade with the old units. The unit goes back to 0 because the old position may not
        // exist in the new list.
        self.state_->grade = index;
        self.state_->units = std::move(units);
        self.state_->unit = 0;
        // Queued because the combo box may still be sending its signal, and the rebuild clears it
        // out of the layout. The chips below do the same.
        QMetaObject::invokeMethod(
            self.content_, [self]() mutable { self.rebuild(); }, Qt::QueuedConnection);
      }(self, index));
    });
    if (!state_->units.isEmpty()) {
      QStringList labels;
      for (const BankUnit &u : state_->units) labels << QStringLiteral(u"الوحدة %1").arg(u.unitNumber);
      auto *chips = new ChoiceChips(labels, ChoiceChips::Mode::single, inner);
      chips->setObjectName(QStringLiteral("bankUnits"));
      // Selected before the handler is connected, so that showing the current unit cannot ask for
      // a rebuild.
      chips->setSelected({state_->unit});
      QObject::connect(chips, &ChoiceChips::selectionChanged, content_, [self](const QList<int> &s) mutable {
        // Clearing the choice keeps the current unit, as the state always holds one position.
        if (s.isEmpty()) return;
        self.state_->unit = s.first();
        QMetaObject::invokeMethod(
            self.content_, [self]() mutable { self.rebuild(); }, Qt::QueuedConnection);
      });
      body_->addWidget(freeExamSideScroll(chips, inner));
    }
    body_->addWidget(new Divider(inner));

    // No grades, no units and a unit without multiple-choice questions all end in the same notice,
    // and the code below can rely on a unit with at least one question.
    const BankUnit *unit = state_->current();
    if (!unit || unit->mcqs.isEmpty()) {
      auto *none = new QLabel(QStringLiteral(u"لا توجد أسئلة متاحة لهذه الوحدة"), inner);
      none->setObjectName(QStringLiteral("bankEmpty"));
      none->setAlignment(Qt::AlignCenter);
      body_->addWidget(none);
      body_->addStretch();
      return;
    }
    auto *actions = new QHBoxLayout;
    auto *firstFive = new QPushButton(QStringLiteral(u"⚡ استيراد أول 5 أسئلة اختياري"), inner);
    firstFive->setObjectName(QStringLiteral("bankFirstFive"));
    QWidget *content = content_;
    // The handler keeps its own copy, because unit points into a list that a change of grade
    // replaces.
    const BankUnit unitCopy = *unit;
    QObject::connect(firstFive, &QPushButton::clicked, content_, [content, unitCopy] {
      FreeExamBlock block = free_exam_bank::firstMcqsBlock(unitCopy);
      // The count comes from the block, so a unit of three questions is reported as three. The
      // message is built before the block is moved into the result.
      const QString message = QStringLiteral(u"تم استيراد ") + arabicCount(block.items.size(), arabic_nouns::question) +
                              QStringLiteral(u" اختياري إلى اختبارك");
      BottomSheet::finish(content, BankImport{std::move(block), message});
    });
    actions->addWidget(firstFive);
    if (!unit->terminologyTasks.isEmpty()) {
      auto *paragraph = new QPushButton(QStringLiteral(u"▦ استيراد فقرة تصحيح من البنك"), inner);
      paragraph->setObjectName(QStringLiteral("bankParagraph"));
      const BankTerminologyFindReplace task = unit->terminologyTasks.first();
      QObject::connect(paragraph, &QPushButton::clicked, content_, [content, task] {
        BottomSheet::finish(content, BankImport{free_exam_bank::paragraphBlock(task),
                                                QStringLiteral(u"تم استيراد فقرة التصحيح والكلمات المساعدة بنجاح")});
      });
      actions->addWidget(paragraph);
    }
    actions->addStretch();
    body_->addLayout(actions);
    for (int i = 0; i < unit->mcqs.size(); ++i) {
      const BankMcq mcq = unit->mcqs[i];
      auto *card = new QFrame(inner);
      card->setObjectName(QStringLiteral("bankMcq_%1").arg(i));
      setStyleRole(card, StyleRole::card);
      auto *row = new QHBoxLayout(card);
      auto *texts = new QVBoxLayout;
      auto *question = new QLabel(mcq.q, card);
      question->setWordWrap(true);
      question->setLayoutDirection(Qt::LeftToRight);
      question->setAlignment(Qt::AlignLeft);
      // Plain text, so that a "<" in a question or an answer is shown and not read as markup.
      question->setTextFormat(Qt::PlainText);
      auto *answer = new QLabel(QStringLiteral("Ans: ") + mcq.answerText, card);
      answer->setTextFormat(Qt::PlainText);
      answer->setAlignment(Qt::AlignLeft);
      setLabelColor(answer, [](const ThemeColors &c) { return c.success; });
      texts->addWidget(question);
      texts->addWidget(answer);
      row->addLayout(texts, 1);
      auto *add = new QPushButton(QStringLiteral("+"), card);
      add->setObjectName(QStringLiteral("bankAdd"));
      add->setFixedWidth(40);
      // A local copy for the handler to capture; naming page_ there would capture the view itself,
      // which may be gone by the time of the click.
      QPointer<FreeExamBuilderPage> page = page_;
      QObject::connect(add, &QPushButton::clicked, content_, [page, mcq] {
        if (!page) return;
        // The snack is shown only when commitMutation reports success. The sheet is not finished
        // here, and addSingleMcq does not look for duplicates, so a second click adds the question
        // again.
        if (page->commitMutation([&](FreeExamProject &p) { free_exam_bank::addSingleMcq(p, mcq); }))
          page->showSnack(QStringLiteral(u"تمت إضافة السؤال بنجاح"));
      });
      row->addWidget(add);
      body_->addWidget(card);
    }
    body_->addStretch();
  }

 private:
  QWidget *content_;
  QVBoxLayout *body_;
  std::shared_ptr<BankSheetState> state_;
  QPointer<FreeExamBuilderPage> page_;
};

}  // namespace free_exam_bank_sheet

using namespace free_exam_bank_sheet;

// Waits for the merged bank, the first grade's units and the user's choice in turn. The page may
// be destroyed during any of these waits, so self is checked after them before a member is used.
QCoro::Task<> FreeExamBuilderPage::showImportFromBankSheet() {
  QPointer<FreeExamBuilderPage> self(this);
  co_await QuestionBankHubService::ensureExamBankMerged();
  if (!self) co_return;
  auto state = std::make_shared<BankSheetState>();
  state->grades = QuestionBankHubService::supportedGrades();
  // Without grades the units stay empty, and the sheet opens with its notice.
  if (!state->grades.isEmpty())
    state->units = co_await QuestionBankHubService::loadUnitsForGrade(state->grades.first().hubId);
  if (!self) co_return;
  FreeExamSheetFrame frame = makeFreeExamSheetFrame(
      this, QStringLiteral(u"📚"), QStringLiteral(u"استيراد أسئلة من بنوك المناهج المعتمدة"), {}, 0.85);
  frame.content->setObjectName(QStringLiteral("freeExamBankSheet"));
  BankSheetView(frame.content, frame.body, state, self).rebuild();
  const std::optional<BankImport> chosen = co_await BottomSheet::show<BankImport>(this, frame.content);
  if (!self || !chosen) co_return;
  // The block is appended only now, after the sheet has given its result, and the message follows
  // only if the change was accepted.
  if (commitMutation([&](FreeExamProject &p) { p.blocks.append(chosen->block); })) showSnack(chosen->message);
}
