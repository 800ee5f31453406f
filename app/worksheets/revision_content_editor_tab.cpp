/*
 * Shows a revision sheet's vocabulary, grammar notes and drills as three cards of lines that can
 * be ticked, deleted or added to. The page holds the model: refresh builds the cards from the
 * model it is given, and a click copies the page's current model with one list replaced and hands
 * the copy to updateModel. A change therefore appears here once refresh is called with the new
 * model. The two add forms run as detached coroutines and test their answers with the same
 * functions that build the new entry.
 */
#include "worksheets/revision_content_editor_tab.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/number_forms.h"
#include "platform/ui/divider.h"
#include "platform/ui/icons.h"
#include "platform/ui/styled_label.h"
#include "worksheets/unit_revision_sheet_page.h"
#include "worksheets/worksheet_form_dialog.h"
#include "worksheets/worksheet_look.h"
#include "worksheets/worksheet_section_card.h"
#include "platform/ui/style_role.h"

namespace {

// How many rows from the top keepFirstSixteen leaves selected. The button's label and object name
// say sixteen too, so they change together with this number.
constexpr int kImportantWords = 16;

QPushButton *textButton(const QString &name, const QString &label, QWidget *parent) {
  auto *button = new QPushButton(label, parent);
  button->setObjectName(name);
  setStyleRole(button, StyleRole::text);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// A check line: the box, a title and a subtitle under it.
QWidget *checkLine(const QString &name, bool checked, const QString &title, const QString &subtitle,
                   const QColor &subtitleColor, QWidget *parent, std::function<void(bool)> toggled) {
  auto *line = new QWidget(parent);
  auto *row = new QHBoxLayout(line);
  row->setContentsMargins(0, 2, 0, 2);
  auto *box = new QCheckBox(line);
  box->setObjectName(name);
  box->setChecked(checked);
  // clicked fires for the user's click and not for setChecked, so setting the initial state cannot
  // change the model. With the line as context object, the callback is disconnected when the line
  // goes.
  QObject::connect(box, &QCheckBox::clicked, line, std::move(toggled));
  row->addWidget(box, 0, Qt::AlignTop);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(1);
  texts->addWidget(readingSideLabel(title, line, TextRole::label));
  QLabel *under = readingSideLabel(subtitle, line);
  if (subtitleColor.isValid()) setAccentText(under, subtitleColor);
  texts->addWidget(under);
  row->addLayout(texts, 1);
  return line;
}

// The line does not remove itself: its button runs the callback, which changes the model, and the
// line disappears when the cards are rebuilt. An empty subtitle, as with the confusable notes,
// adds no label.
QWidget *deletableLine(const QString &icon, const QColor &iconColor, const QString &title, const QString &subtitle,
                       QWidget *parent, std::function<void()> remove) {
  auto *line = new QWidget(parent);
  auto *row = new QHBoxLayout(line);
  row->setContentsMargins(0, 2, 0, 2);
  auto *mark = new QLabel(line);
  worksheet_look::setAccentMark(mark, icon, iconColor, 20);
  row->addWidget(mark, 0, Qt::AlignTop);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(1);
  texts->addWidget(readingSideLabel(title, line, TextRole::label));
  if (!subtitle.isEmpty()) texts->addWidget(readingSideLabel(subtitle, line));
  row->addLayout(texts, 1);
  auto *del = new QToolButton(line);
  del->setObjectName(QStringLiteral("deleteItem"));
  del->setIcon(Icons::icon(QStringLiteral("delete"), worksheet_look::wrongRed(), 18));
  del->setAutoRaise(true);
  QObject::connect(del, &QToolButton::clicked, line, std::move(remove));
  row->addWidget(del, 0, Qt::AlignTop);
  return line;
}

// The two forms, built outside the coroutines: the compiler mishandles string literals in
// their bodies.
QList<FormField> grammarFields() {
  // The order here fixes the positions in the answers' texts: 0 is the title, 1 the explanation, 2
  // the example. grammarAcceptable and showAddGrammarDialog read them by number, so moving a field
  // means changing both. The vocabulary form below is tied to its two readers in the same way.
  return {{QStringLiteral("grammarTitle"), QStringLiteral(u"العنوان")},
          {QStringLiteral("grammarExplanation"), QStringLiteral(u"الشرح أو الفرق"), 2},
          {QStringLiteral("grammarExample"), QStringLiteral(u"مثال بالإنجليزية")}};
}

QList<FormField> vocabFields() {
  return {{QStringLiteral("vocabWord"), QStringLiteral(u"الكلمة بالإنجليزية (مطلوب)")},
          {QStringLiteral("vocabPos"), QStringLiteral(u"النوع (n / v / adj) - اختياري")},
          {QStringLiteral("vocabMeaning"), QStringLiteral(u"المعنى بالعربية (مطلوب)")}};
}

bool grammarAcceptable(const FormAnswers &a) {
  return RevisionContentEditorTab::grammarPointFrom(a.texts[0], a.texts[1], a.texts[2], a.checked).has_value();
}
bool vocabAcceptable(const FormAnswers &a) {
  return RevisionContentEditorTab::vocabRowFrom(a.texts[0], a.texts[1], a.texts[2]).has_value();
}

const QString kGrammarTitle = QStringLiteral(u"إضافة قاعدة أو فخ امتحاني");
const QString kVocabTitle = QStringLiteral(u"إضافة مفردة للشيت");
const QString kAdd = QStringLiteral(u"إضافة");
const QString kTrapCheck = QStringLiteral(u"تمييز كـ فخ امتحاني مهم");

// Works on a copy: the list comes in by value, so the model's own list stays as it was until
// updateModel receives the new one. The index must be in range, which both callers check first.
template <typename T>
QList<T> without(QList<T> list, qsizetype index) {
  list.removeAt(index);
  return list;
}

}  // namespace

// Nothing is built here; the scroll area stays empty until the first refresh. The page is kept by
// reference and must outlive the tab's use of it.
RevisionContentEditorTab::RevisionContentEditorTab(UnitRevisionSheetPage &page, QWidget *parent)
    : QScrollArea(parent), page_(page) {
  setObjectName(QStringLiteral("contentEditorTab"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
}

QList<RevisionVocabRow> RevisionContentEditorTab::selectAll(const QList<RevisionVocabRow> &rows) {
  QList<RevisionVocabRow> out;
  for (const RevisionVocabRow &row : rows) out << row.copyWith(true);
  return out;
}

// Sets the first rows and also clears the rest, whatever was ticked before. With 20 rows, indexes
// 0 to 15 end up selected and 16 to 19 not; with 10 rows all of them are selected.
QList<RevisionVocabRow> RevisionContentEditorTab::keepFirstSixteen(const QList<RevisionVocabRow> &rows) {
  QList<RevisionVocabRow> out;
  for (qsizetype i = 0; i < rows.size(); ++i) out << rows[i].copyWith(i < kImportantWords);
  return out;
}

// A title or an explanation is enough, once blanks are trimmed. A title alone is used for both, an
// explanation alone gets the stock title, and an example alone gives nothing.
std::optional<RevisionGrammarPoint> RevisionContentEditorTab::grammarPointFrom(const QString &title,
                                                                               const QString &explanation,
                                                                               const QString &example, bool trap) {
  const QString t = title.trimmed(), e = explanation.trimmed();
  if (t.isEmpty() && e.isEmpty()) return std::nullopt;
  return RevisionGrammarPoint{t.isEmpty() ? QStringLiteral(u"ملاحظة هامة") : t, e.isEmpty() ? t : e, example.trimmed(),
                              trap};
}

// Word and meaning must both be non-blank. The part of speech may stay empty, and the card then
// shows the word without brackets.
std::optional<RevisionVocabRow> RevisionContentEditorTab::vocabRowFrom(const QString &word, const QString &partOfSpeech,
                                                                       const QString &meaning) {
  if (word.trimmed().isEmpty() || meaning.trimmed().isEmpty()) return std::nullopt;
  RevisionVocabRow row;
  row.word = word.trimmed();
  row.partOfSpeech = partOfSpeech.trimmed();
  row.meaningAr = meaning.trimmed();
  return row;
}

// Rebuilds only when something drawn here has changed: the accent or one of the four lists. A
// change to another field, such as the font scale, returns early and keeps the existing widgets.
// shown_ is empty before the first call, so that call builds the cards.
void RevisionContentEditorTab::refresh(const UnitRevisionSheetModel &model) {
  const bool same = shown_ && shownAccent_ == page_.accent() && shown_->vocabRows == model.vocabRows &&
                    shown_->grammarPoints == model.grammarPoints && shown_->confusableNotes == model.confusableNotes &&
                    shown_->drills == model.drills;
  if (same) return;
  shown_ = model;
  shownAccent_ = page_.accent();
  // The lists change under the teacher's hand: the reading position stays where it was.
  const int scroll = verticalScrollBar()->value();
  auto *inner = new QWidget;
  auto *column = new QVBoxLayout(inner);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);
  column->addWidget(vocabularyCard(model));
  column->addWidget(grammarCard(model));
  column->addWidget(drillsCard(model));
  column->addStretch(1);
  // The old content goes later: the click that changed the sheet may come from inside it.
  if (QWidget *old = takeWidget()) old->deleteLater();
  // setWidget immediately deletes a widget that is still in place, so the old content must be
  // taken out before this line.
  setWidget(inner);
  verticalScrollBar()->setValue(scroll);
}

QWidget *RevisionContentEditorTab::vocabularyCard(const UnitRevisionSheetModel &model) {
  int selected = 0;
  for (const RevisionVocabRow &row : model.vocabRows) selected += row.selected ? 1 : 0;
  auto *add = textButton(QStringLiteral("addWord"), QStringLiteral(u"إضافة كلمة"), nullptr);
  worksheet_look::setAccentIcon(add, QStringLiteral("add"), page_.accent(), 18);
  connect(add, &QPushButton::clicked, this, [this] { runDetached(showAddVocabDialog()); });
  auto *card = new WorksheetSectionCard(
      QStringLiteral("menu_book"),
      QStringLiteral(u"المفردات المختارة (") + number_forms::fraction(selected, model.vocabRows.size()) + u')',
      page_.accent(), add);
  card->setObjectName(QStringLiteral("vocabCard"));
  if (model.vocabRows.isEmpty()) {
    card->content()->addWidget(readingSideLabel(QStringLiteral(u"لا توجد مفردات مضافة بعد لهذه الوحدة."), card));
    return card;
  }
  auto *actions = new QHBoxLayout;
  auto *all = textButton(QStringLiteral("selectAllWords"), QStringLiteral(u"تحديد الكل"), card);
  auto *top = textButton(QStringLiteral("topSixteenWords"), QStringLiteral(u"أهم 16 كلمة فقط"), card);
  // The handlers ask the page for its model at click time instead of capturing the one passed in,
  // so they act on the latest rows. The page may hold no model, hence the check.
  connect(all, &QPushButton::clicked, this, [this] {
    if (page_.model()) page_.updateModel(page_.model()->copyWith({.vocabRows = selectAll(page_.model()->vocabRows)}));
  });
  connect(top, &QPushButton::clicked, this, [this] {
    if (page_.model())
      page_.updateModel(page_.model()->copyWith({.vocabRows = keepFirstSixteen(page_.model()->vocabRows)}));
  });
  actions->addWidget(all);
  actions->addWidget(top);
  actions->addStretch(1);
  card->content()->addLayout(actions);
  for (qsizetype i = 0; i < model.vocabRows.size(); ++i) {
    const RevisionVocabRow &row = model.vocabRows[i];
    const QString title = row.partOfSpeech.isEmpty()
                              ? row.word
                              : row.word + QStringLiteral(" (") + row.partOfSpeech + QStringLiteral(")");
    card->content()->addWidget(checkLine(QStringLiteral("vocabRow%1").arg(i), row.selected, title, row.meaningAr, {},
                                         card, [this, i](bool on) {
                                           // i was fixed when the line was built and the list may
                                           // have become shorter since, so it is checked against
                                           // the current rows before use.
                                           if (!page_.model() || i >= page_.model()->vocabRows.size()) return;
                                           QList<RevisionVocabRow> rows = page_.model()->vocabRows;
                                           rows[i] = rows[i].copyWith(on);
                                           page_.updateModel(page_.model()->copyWith({.vocabRows = rows}));
                                         }));
  }
  return card;
}

// The confusable notes come first, closed off by a divider, then the grammar points. The heading's
// number and the empty message look at the grammar points alone, so a sheet with notes but no
// points shows 0, the notes and then the message.
QWidget *RevisionContentEditorTab::grammarCard(const UnitRevisionSheetModel &model) {
  auto *add = textButton(QStringLiteral("addGrammar"), QStringLiteral(u"إضافة قاعدة / فخ"), nullptr);
  worksheet_look::setAccentIcon(add, QStringLiteral("add"), page_.accent(), 18);
  connect(add, &QPushButton::clicked, this, [this] { runDetached(showAddGrammarDialog()); });
  auto *card = new WorksheetSectionCard(QStringLiteral("lightbulb"),
                                        QStringLiteral(u"القواعد والفروق اللغوية (%1)").arg(model.grammarPoints.size()),
                                        page_.accent(), add);
  card->setObjectName(QStringLiteral("grammarCard"));
  if (!model.confusableNotes.isEmpty()) {
    for (qsizetype i = 0; i < model.confusableNotes.size(); ++i) {
      card->content()->addWidget(
          deletableLine(QStringLiteral("shuffle"), page_.accent(), model.confusableNotes[i], {}, card, [this, i] {
            // Deleting by position removes just this note even when the same text appears twice.
            if (page_.model() && i < page_.model()->confusableNotes.size())
              page_.updateModel(
                  page_.model()->copyWith({.confusableNotes = without(page_.model()->confusableNotes, i)}));
          }));
    }
    card->content()->addWidget(new Divider(card));
  }
  if (model.grammarPoints.isEmpty()) {
    card->content()->addWidget(readingSideLabel(
        QStringLiteral(u"لم تُسجل ملاحظات نحوية بعد، أضف ملاحظة يدوياً أو استخدم التكثيف بالـ AI."), card));
  }
  for (qsizetype i = 0; i < model.grammarPoints.size(); ++i) {
    const RevisionGrammarPoint &point = model.grammarPoints[i];
    QString subtitle = point.explanation;
    // The example is an English sentence: it is laid out whole, its closing stop with it.
    if (!point.example.isEmpty())
      subtitle += QLatin1Char('\n') +
                  bidi::rightToLeftMark(QStringLiteral(u"مثال: ") + bidi::isolateOwnDirection(point.example));
    card->content()->addWidget(deletableLine(
        point.isTrap ? QStringLiteral("warning") : QStringLiteral("lightbulb"),
        point.isTrap ? worksheet_look::trapAmber() : page_.accent(), point.title, subtitle, card, [this, i] {
          if (page_.model() && i < page_.model()->grammarPoints.size())
            page_.updateModel(page_.model()->copyWith({.grammarPoints = without(page_.model()->grammarPoints, i)}));
        }));
  }
  return card;
}

QWidget *RevisionContentEditorTab::drillsCard(const UnitRevisionSheetModel &model) {
  int selected = 0;
  for (const RevisionMcqDrill &drill : model.drills) selected += drill.selected ? 1 : 0;
  auto *card = new WorksheetSectionCard(
      QStringLiteral("quiz"),
      QStringLiteral(u"تدريبات الاختيار من متعدد (") + number_forms::fraction(selected, model.drills.size()) + u')',
      page_.accent());
  card->setObjectName(QStringLiteral("drillsCard"));
  if (model.drills.isEmpty()) {
    card->content()->addWidget(readingSideLabel(QStringLiteral(u"لا توجد تدريبات متوفرة لهذه الوحدة."), card));
    return card;
  }
  for (qsizetype i = 0; i < model.drills.size(); ++i) {
    const RevisionMcqDrill &drill = model.drills[i];
    // With no options there is no element to read, so the answer line shows only its label.
    const QString answer = drill.options.isEmpty() ? QString() : drill.options[drill.clampedCorrectIndex()];
    card->content()->addWidget(checkLine(QStringLiteral("drill%1").arg(i), drill.selected,
                                         QString::number(i + 1) + QStringLiteral(". ") + drill.question,
                                         QStringLiteral(u"الإجابة: ") + answer, worksheet_look::rightGreen(), card,
                                         [this, i](bool on) {
                                           if (!page_.model() || i >= page_.model()->drills.size()) return;
                                           QList<RevisionMcqDrill> drills = page_.model()->drills;
                                           drills[i] = drills[i].copyWith(on);
                                           page_.updateModel(page_.model()->copyWith({.drills = drills}));
                                         }));
  }
  return card;
}

QCoro::Task<> RevisionContentEditorTab::showAddGrammarDialog() {
  QPointer<RevisionContentEditorTab> self = this;
  const auto answers =
      co_await worksheet_form::ask(this, kGrammarTitle, grammarFields(), kAdd, grammarAcceptable, kTrapCheck);
  // The tab can be destroyed or the page's model replaced while the form is open. self is tested
  // first because page_ is a member of this tab and cannot be read once the tab is gone; the model
  // is read only after the wait, so no older copy is written back.
  if (!self || !answers || !page_.model()) co_return;
  const auto point = grammarPointFrom(answers->texts[0], answers->texts[1], answers->texts[2], answers->checked);
  QList<RevisionGrammarPoint> points = page_.model()->grammarPoints;
  // grammarAcceptable runs the same function on the same answers, so answers it accepted give a
  // point here.
  points << *point;
  page_.updateModel(page_.model()->copyWith({.grammarPoints = points}));
}

QCoro::Task<> RevisionContentEditorTab::showAddVocabDialog() {
  QPointer<RevisionContentEditorTab> self = this;
  const auto answers = co_await worksheet_form::ask(this, kVocabTitle, vocabFields(), kAdd, vocabAcceptable);
  if (!self || !answers || !page_.model()) co_return;
  QList<RevisionVocabRow> rows = page_.model()->vocabRows;
  // The new word goes to the top, so keepFirstSixteen would select it, and the existing rows move
  // down one: the row that was at index 15 becomes 16 and falls outside the limit.
  rows.prepend(*vocabRowFrom(answers->texts[0], answers->texts[1], answers->texts[2]));
  page_.updateModel(page_.model()->copyWith({.vocabRows = rows}));
}

#include "moc_revision_content_editor_tab.cpp"
