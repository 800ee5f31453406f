/*
 * Shows the items of one content bundle in four tabs, one kind per tab, built from working copies
 * of the bundle's lists. Removals and the add and edit dialogs change only those copies, and
 * editedBundle joins them with the bundle again when the save button asks for it. After a change
 * the tab counts are refreshed and the active tab's rows are built anew, since each row's buttons
 * hold a list position. The dialogs run as detached coroutines, so they check that the sheet still
 * exists before they touch it.
 */
#include "games_screens/game_content_editor_sheet.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "games/game_content_edits.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

// A right-to-left dialog with its fields and the two buttons "إلغاء" and the confirm button.
struct GameEditorDialog {
  // Both pointers are borrowed: the dialog is a child of the widget passed to editorDialog, and
  // the fields layout belongs to the dialog's own layout.
  QDialog *dialog;
  QVBoxLayout *fields;
};

namespace {

// The values are the tab indexes in the QTabBar, so their order is the order of the tabs on
// screen. The switches below treat an index other than the first three as the blanks tab.
enum EditorTab { editorMcqs = 0, editorVocab = 1, editorTf = 2, editorBlanks = 3 };

// Builds the dialog without showing it. The fields layout is placed before the button row, so
// whatever the caller adds later still lands between the title and the buttons.
GameEditorDialog editorDialog(QWidget *parent, const QString &title, const QString &confirm) {
  auto *dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("gameEditorDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(title);
  dialog->setMinimumWidth(440);
  auto *layout = new QVBoxLayout(dialog);
  layout->addWidget(textLabel(title, TextRole::title, dialog));
  auto *fields = new QVBoxLayout;
  layout->addLayout(fields);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
  cancel->setObjectName(QStringLiteral("editor_cancel_btn"));
  setStyleRole(cancel, StyleRole::text);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto *ok = new QPushButton(confirm, dialog);
  ok->setObjectName(QStringLiteral("editor_confirm_btn"));
  // Makes Enter in a text field confirm the dialog.
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  return {dialog, fields};
}

// Appends a caption and its text field below the fields already there, so the order of the calls
// is the order on screen. leftToRight is for English text, because the dialog itself is laid out
// right to left.
QLineEdit *editorField(GameEditorDialog &d, const QString &label, const QString &value, const QString &name,
                       bool leftToRight = false) {
  d.fields->addWidget(captionLabel(label, d.dialog));
  auto *field = new QLineEdit(value, d.dialog);
  field->setObjectName(name);
  if (leftToRight) field->setLayoutDirection(Qt::LeftToRight);
  d.fields->addWidget(field);
  return field;
}

}  // namespace

// The caller's bundle is moved into a new sheet, and the task completes with what the save button
// passes to BottomSheet::finish, or with none.
QCoro::Task<std::optional<GameContentBundle>> GameContentEditorSheet::open(QWidget *context, GameContentBundle bundle) {
  co_return co_await BottomSheet::show<GameContentBundle>(context, new GameContentEditorSheet(std::move(bundle)));
}

// The lists are copied from bundle_, not from the parameter, which has been moved from by then.
// This relies on bundle_ being declared before the lists in the class, since members are
// initialised in declaration order.
GameContentEditorSheet::GameContentEditorSheet(GameContentBundle bundle, QWidget *parent)
    : QWidget(parent),
      bundle_(std::move(bundle)),
      mcqs_(bundle_.mcqs),
      vocab_(bundle_.vocab),
      tf_(bundle_.trueFalse),
      blanks_(bundle_.blanks) {
  setObjectName(QStringLiteral("gameContentEditorSheet"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *frame = new SheetFrame(QStringLiteral(u"راجع وعدّل محتوى الألعاب (اسحب للحذف)"), QStringLiteral(u"✎"), this);
  QPushButton *save = frame->addHeaderButton(QStringLiteral(u"✓ حفظ التعديلات"), QStringLiteral("editor_save_btn"));
  // The edited bundle is put together at the moment of the click, so it holds each change made up
  // to then.
  connect(save, &QPushButton::clicked, this, [this] { BottomSheet::finish(this, editedBundle()); });
  tabs_ = new QTabBar(frame);
  tabs_->setObjectName(QStringLiteral("editor_tabs"));
  tabs_->setExpanding(false);
  // The tabs start without text because updateTabLabels writes the titles with their counts. They
  // must exist before it runs, as setTabText does nothing for an index that isn't there.
  for (int i = 0; i < 4; ++i) tabs_->addTab(QString());
  frame->column()->addWidget(tabs_);
  list_ = frame->addScrollingBody();
  auto *add = new QPushButton(QStringLiteral(u"+ إضافة عنصر جديد في هذا التبويب"), frame);
  add->setObjectName(QStringLiteral("editor_add_btn"));
  connect(add, &QPushButton::clicked, this, [this] { addItemForActiveTab(); });
  frame->column()->addWidget(add);
  outer->addWidget(frame);
  frame->setHeightShare(parent ? parent : this, 0.88);
  // Connected only after the tabs and list_ exist: adding the first tab already emits
  // currentChanged, and rebuildList would then run with a null list_. That is also why the first
  // fill is called by hand below.
  connect(tabs_, &QTabBar::currentChanged, this, [this] { rebuildList(); });
  updateTabLabels();
  rebuildList();
}

// copyWith takes the lists in the order blanks, questions, true/false, words, which differs from
// the order of the members and the tabs.
GameContentBundle GameContentEditorSheet::editedBundle() const { return bundle_.copyWith(blanks_, mcqs_, tf_, vocab_); }

int GameContentEditorSheet::activeTab() const { return tabs_->currentIndex(); }

// Switching to another tab emits currentChanged, which rebuilds the rows. An index outside the
// tabs is ignored by QTabBar.
void GameContentEditorSheet::setActiveTab(int tab) { tabs_->setCurrentIndex(tab); }

// A position at or past the end of the list removes nothing. The rebuild is needed because later
// items move up: after removing position 1 of three, the item that was at 2 is at 1, and its
// buttons must carry the new number.
void GameContentEditorSheet::removeItem(int position) {
  switch (activeTab()) {
    case editorMcqs:
      if (position < mcqs_.size()) mcqs_.removeAt(position);
      break;
    case editorVocab:
      if (position < vocab_.size()) vocab_.removeAt(position);
      break;
    case editorTf:
      if (position < tf_.size()) tf_.removeAt(position);
      break;
    default:
      if (position < blanks_.size()) blanks_.removeAt(position);
      break;
  }
  updateTabLabels();
  rebuildList();
}

// Has to run after each change to a list, since the counts are written into the titles: three
// statements give "صح أم خطأ (3)".
void GameContentEditorSheet::updateTabLabels() {
  tabs_->setTabText(editorMcqs, QStringLiteral(u"الاختياري (%1)").arg(mcqs_.size()));
  tabs_->setTabText(editorVocab, QStringLiteral(u"المفردات (%1)").arg(vocab_.size()));
  tabs_->setTabText(editorTf, QStringLiteral(u"صح أم خطأ (%1)").arg(tf_.size()));
  tabs_->setTabText(editorBlanks, QStringLiteral(u"أكمل الفراغ (%1)").arg(blanks_.size()));
}

// Throws away the current rows and builds those of the active tab from the working list. Positions
// start at 0 and also end the object names, so the first row's delete button is editor_delete_0.
void GameContentEditorSheet::rebuildList() {
  clearLayout(list_);
  QWidget *host = list_->parentWidget();
  const int tab = activeTab();
  const auto addRow = [&](int position, const QString &title, bool titleLtr, const QString &subtitle, bool editable) {
    auto *card = new CardFrame(host, 10);
    card->setObjectName(QStringLiteral("editor_item_%1").arg(position));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(10, 6, 10, 6);
    auto *texts = new QVBoxLayout;
    QLabel *heading = textLabel(title, TextRole::label, card, true);
    if (titleLtr) heading->setLayoutDirection(Qt::LeftToRight);
    texts->addWidget(heading);
    if (!subtitle.isEmpty()) texts->addWidget(captionLabel(subtitle, card, true));
    row->addLayout(texts, 1);
    if (editable) {
      auto *edit = new QPushButton(QStringLiteral(u"✎"), card);
      edit->setObjectName(QStringLiteral("editor_edit_%1").arg(position));
      edit->setToolTip(QStringLiteral(u"تعديل"));
      setStyleRole(edit, StyleRole::text);
      // tab and position are copied into the handler because rebuildList's locals are gone by the
      // time of a click. Blanks rows get no edit button, so the last branch can only mean a
      // true/false item.
      connect(edit, &QPushButton::clicked, this, [this, tab, position] {
        if (tab == editorMcqs)
          runDetached(editMcq(position));
        else if (tab == editorVocab)
          runDetached(editVocab(position));
        else
          runDetached(editTrueFalse(position));
      });
      row->addWidget(edit);
    }
    auto *remove = new QPushButton(QStringLiteral(u"✕"), card);
    remove->setObjectName(QStringLiteral("editor_delete_%1").arg(position));
    remove->setToolTip(QStringLiteral(u"حذف"));
    setStyleRole(remove, StyleRole::dangerText);
    connect(remove, &QPushButton::clicked, this, [this, position] { removeItem(position); });
    row->addWidget(remove);
    list_->addWidget(card);
  };
  if (tab == editorMcqs) {
    for (int i = 0; i < mcqs_.size(); ++i)
      addRow(i, mcqs_.at(i).question, true, QStringLiteral(u"الإجابة الصحيحة: ") + mcqs_.at(i).correctOption(), true);
  } else if (tab == editorVocab) {
    for (int i = 0; i < vocab_.size(); ++i)
      addRow(i, vocab_.at(i).word + QStringLiteral(u" — ") + vocab_.at(i).meaningAr, false,
             vocab_.at(i).exampleSentence, true);
  } else if (tab == editorTf) {
    for (int i = 0; i < tf_.size(); ++i)
      addRow(i, (tf_.at(i).isTrue ? QStringLiteral(u"✔ ") : QStringLiteral(u"✘ ")) + tf_.at(i).statement, true,
             tf_.at(i).explanation, true);
  } else {
    for (int i = 0; i < blanks_.size(); ++i)
      addRow(i, blanks_.at(i).sentence, false, QStringLiteral(u"الإجابة: ") + blanks_.at(i).answer, false);
  }
  // Takes up the spare height so that a short list keeps its cards at the top.
  list_->addStretch(1);
}

// An empty position tells the edit coroutines to add a new item. They are started detached,
// because a click handler can't wait for the dialog.
void GameContentEditorSheet::addItemForActiveTab() {
  switch (activeTab()) {
    case editorMcqs:
      runDetached(editMcq(std::nullopt));
      break;
    case editorVocab:
      runDetached(editVocab(std::nullopt));
      break;
    case editorTf:
      runDetached(editTrueFalse(std::nullopt));
      break;
    default:
      runDetached(addBlank());
      break;
  }
}

// Serves both adding and editing: with a position the dialog opens filled from a copy of that
// item, without one it opens empty. The list changes only after the dialog is accepted and the
// fields give a valid question.
QCoro::Task<> GameContentEditorSheet::editMcq(std::optional<int> position) {
  const std::optional<GameQuestionItem> item = position ? std::optional(mcqs_.value(*position)) : std::nullopt;
  GameEditorDialog d = editorDialog(
      this, item ? QStringLiteral(u"تعديل السؤال") : QStringLiteral(u"إضافة سؤال اختياري"), QStringLiteral(u"حفظ"));
  QLineEdit *question = editorField(d, QStringLiteral(u"نص السؤال"), item ? item->question : QString(),
                                    QStringLiteral("editor_mcq_question"), true);
  QList<QLineEdit *> options;
  QList<QRadioButton *> marks;
  const int selected = item ? item->correctIndex : 0;
  for (int row = 0; row < 4; ++row) {
    auto *line = new QHBoxLayout;
    auto *mark = new QRadioButton(d.dialog);
    mark->setObjectName(QStringLiteral("editor_mcq_mark_%1").arg(row));
    // The four radio buttons share the dialog as parent, which makes them exclude one another. A
    // correctIndex of 2 checks the third one, and a new question starts with the first.
    mark->setChecked(row == selected);
    // value() gives an empty text when the item has fewer than four options, so four rows are
    // still shown.
    auto *field = new QLineEdit(item ? item->options.value(row) : QString(), d.dialog);
    field->setObjectName(QStringLiteral("editor_mcq_option_%1").arg(row));
    field->setPlaceholderText(QStringLiteral(u"اختيار %1").arg(row + 1));
    field->setLayoutDirection(Qt::LeftToRight);
    line->addWidget(mark);
    line->addWidget(field, 1);
    d.fields->addLayout(line);
    marks.append(mark);
    options.append(field);
  }
  QLineEdit *explanation = editorField(d, QStringLiteral(u"التلميح / الشرح"), item ? item->explanation : QString(),
                                       QStringLiteral("editor_mcq_explanation"));
  // The sheet can be destroyed while the dialog is open. The dialog is its child and its fields
  // would go too, so self must be tested before any member or field is read.
  QPointer<GameContentEditorSheet> self(this);
  const int result = co_await DialogHelper::run(d.dialog);
  if (!self || result != QDialog::Accepted) co_return;
  // Falls back to the starting index if no radio button is checked.
  int row = selected;
  QStringList rows;
  for (int i = 0; i < 4; ++i) {
    rows.append(options.at(i)->text());
    if (marks.at(i)->isChecked()) row = i;
  }
  // An edited question passes its own id along, a new one passes none. When the fields make no
  // question, the list stays as it was.
  const std::optional<GameQuestionItem> made = GameContentEdits::mcqFromFields(
      item ? std::optional(item->id) : std::nullopt, question->text(), rows, row, explanation->text(), Clock::nowMs());
  if (!made) co_return;
  // The position is tested again because the list may have changed during the wait. Editing
  // position 2 of five replaces that item; an addition, or a position that is gone, goes to the
  // front, giving six.
  if (position && *position < mcqs_.size())
    mcqs_[*position] = *made;
  else
    mcqs_.prepend(*made);
  updateTabLabels();
  rebuildList();
}

// Follows the same steps as editMcq. The word is made from the three fields alone, so a further
// property of GameVocabItem would have to be passed here to survive an edit.
QCoro::Task<> GameContentEditorSheet::editVocab(std::optional<int> position) {
  const std::optional<GameVocabItem> item = position ? std::optional(vocab_.value(*position)) : std::nullopt;
  GameEditorDialog d = editorDialog(this, item ? QStringLiteral(u"تعديل المفردة") : QStringLiteral(u"إضافة مفردة"),
                                    QStringLiteral(u"حفظ"));
  QLineEdit *word = editorField(d, QStringLiteral(u"الكلمة بالإنجليزية"), item ? item->word : QString(),
                                QStringLiteral("editor_vocab_word"), true);
  QLineEdit *meaning = editorField(d, QStringLiteral(u"المعنى بالعربية"), item ? item->meaningAr : QString(),
                                   QStringLiteral("editor_vocab_meaning"));
  QLineEdit *example = editorField(d, QStringLiteral(u"جملة مثال (اختياري)"), item ? item->exampleSentence : QString(),
                                   QStringLiteral("editor_vocab_example"), true);
  QPointer<GameContentEditorSheet> self(this);
  const int result = co_await DialogHelper::run(d.dialog);
  if (!self || result != QDialog::Accepted) co_return;
  const std::optional<GameVocabItem> made =
      GameContentEdits::vocabFromFields(word->text(), meaning->text(), example->text());
  if (!made) co_return;
  if (position && *position < vocab_.size())
    vocab_[*position] = *made;
  else
    vocab_.prepend(*made);
  updateTabLabels();
  rebuildList();
}

QCoro::Task<> GameContentEditorSheet::editTrueFalse(std::optional<int> position) {
  const std::optional<GameTrueFalseItem> item = position ? std::optional(tf_.value(*position)) : std::nullopt;
  GameEditorDialog d = editorDialog(
      this, item ? QStringLiteral(u"تعديل العبارة") : QStringLiteral(u"إضافة عبارة صح/خطأ"), QStringLiteral(u"حفظ"));
  QLineEdit *statement = editorField(d, QStringLiteral(u"الجملة"), item ? item->statement : QString(),
                                     QStringLiteral("editor_tf_statement"), true);
  auto *truth = new QCheckBox(QStringLiteral(u"العبارة صحيحة؟"), d.dialog);
  truth->setObjectName(QStringLiteral("editor_tf_truth"));
  // A new statement starts out marked as true.
  truth->setChecked(item ? item->isTrue : true);
  d.fields->addWidget(truth);
  QLineEdit *explanation = editorField(d, QStringLiteral(u"التبرير بالعربية"), item ? item->explanation : QString(),
                                       QStringLiteral("editor_tf_explanation"));
  QPointer<GameContentEditorSheet> self(this);
  const int result = co_await DialogHelper::run(d.dialog);
  if (!self || result != QDialog::Accepted) co_return;
  const std::optional<GameTrueFalseItem> made =
      GameContentEdits::trueFalseFromFields(statement->text(), truth->isChecked(), explanation->text());
  if (!made) co_return;
  // An edit keeps its place in the list, while an addition goes to the front, where it shows as
  // the first row.
  if (position && *position < tf_.size())
    tf_[*position] = *made;
  else
    tf_.prepend(*made);
  updateTabLabels();
  rebuildList();
}

// Takes no position because blanks can only be added or removed. The sentence and the missing word
// are passed on as typed, and blankFromFields decides whether they make an item.
QCoro::Task<> GameContentEditorSheet::addBlank() {
  GameEditorDialog d = editorDialog(this, QStringLiteral(u"إضافة جملة أكمل الفراغ"), QStringLiteral(u"إضافة"));
  QLineEdit *sentence = editorField(d, QStringLiteral(u"الجملة مع وضع [الكلمة] أو _______"), QString(),
                                    QStringLiteral("editor_blank_sentence"), true);
  QLineEdit *answer =
      editorField(d, QStringLiteral(u"الكلمة الناقصة"), QString(), QStringLiteral("editor_blank_answer"), true);
  QPointer<GameContentEditorSheet> self(this);
  const int result = co_await DialogHelper::run(d.dialog);
  if (!self || result != QDialog::Accepted) co_return;
  const std::optional<GameFillBlankItem> made = GameContentEdits::blankFromFields(sentence->text(), answer->text());
  if (!made) co_return;
  blanks_.prepend(*made);
  updateTabLabels();
  rebuildList();
}

#include "moc_game_content_editor_sheet.cpp"
