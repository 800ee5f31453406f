/*
 * Runs a self-contained practice round in a sheet, driven by a small state machine: index_ says
 * which question is shown, and result_ whether it has been judged. The main button and the Return
 * key both end in pressMain, which first judges the answer and then, on the next press, moves on.
 * Changes within one question are painted in place by showAnswerState, while a new question, the
 * summary or a theme switch goes through rebuild. Everything that must outlive a rebuild is
 * therefore kept in members, not in widgets.
 */
#include "online_exam_screens/online_exam_remedial_drill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exams/online_exam_run.h"
#include "platform/core/number_forms.h"
#include "platform/core/arabic_count.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/note_label.h"
#include "platform/ui/tile_look.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/text_role.h"

namespace {}  // namespace

OnlineExamRemedialDrill::OnlineExamRemedialDrill(QList<OnlineExamQuestion> questions, QWidget *parent)
    : QWidget(parent), questions_(std::move(questions)) {
  setObjectName(QStringLiteral("remedialDrill"));
  setLayoutDirection(Qt::RightToLeft);
  setMinimumWidth(520);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The content scrolls, so a long question with its feedback keeps the field and the button
  // reachable in a short window.
  QScrollArea *scroll = online_exam_parts::scrollColumn(this, &column_);
  column_->setContentsMargins(16, 10, 16, 20);
  column_->setSpacing(10);
  outer->addWidget(scroll);
  rebuild();
  // A theme switch can come at any moment, even after an answer was judged, so rebuild has to
  // restore the current question from the members alone.
  AppTheme::follow(this, [this] { rebuild(); });
}

QCoro::Task<> OnlineExamRemedialDrill::open(QWidget *context, QList<OnlineExamQuestion> questions) {
  // With no questions finished() would be true from the start, and the sheet would open straight
  // on a summary of nothing.
  if (questions.isEmpty()) co_return;
  co_await BottomSheet::show<bool>(context, new OnlineExamRemedialDrill(std::move(questions)));
}

void OnlineExamRemedialDrill::rebuild() {
  // The pointers are reset before the rows they refer to are cleared. The summary creates none of
  // these widgets, so there they stay null and options_ stays empty.
  field_ = nullptr;
  options_.clear();
  feedback_ = nullptr;
  main_ = nullptr;
  online_exam_parts::clearRows(column_);
  if (finished())
    buildSummary();
  else
    buildQuestion();
}

void OnlineExamRemedialDrill::buildQuestion() {
  const OnlineExamQuestion &q = questions_[index_];
  auto *host = column_->parentWidget();

  auto *header = new QWidget(host);
  auto *headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  auto *progress = online_exam_parts::label(
      QStringLiteral(u"تدريب علاجي (") + number_forms::fraction(index_ + 1, questions_.size()) + u')', header,
      TextRole::label);
  setLabelColor(progress, [](const ThemeColors &c) { return c.warning; });
  progress->setObjectName(QStringLiteral("drillProgress"));
  headerRow->addWidget(progress, 1);
  auto *close = new QToolButton(header);
  close->setObjectName(QStringLiteral("drillCloseButton"));
  close->setText(QStringLiteral("✕"));
  close->setAccessibleName(QStringLiteral(u"إغلاق"));
  close->setAutoRaise(true);
  connect(close, &QToolButton::clicked, this, [this] { BottomSheet::dismiss(this); });
  headerRow->addWidget(close);
  column_->addWidget(header);

  auto *prompt = online_exam_parts::label(q.prompt, host, TextRole::subtitle);
  prompt->setObjectName(QStringLiteral("drillPrompt"));
  online_exam_parts::examTextDirection(prompt);
  column_->addWidget(prompt);

  if (!q.options.isEmpty()) {
    // The options read in the question's direction and start on its side (the style's left is
    // the start of the button's own direction).
    const Qt::LayoutDirection direction = online_exam_run::isMostlyArabic(q.prompt) ? Qt::RightToLeft : Qt::LeftToRight;
    // Buttons are appended in the order of q.options, and showAnswerState relies on that:
    // options_[i] belongs to q.options[i].
    for (qsizetype i = 0; i < q.options.size(); ++i) {
      const QString option = q.options[i];
      auto *button = new QPushButton(option, host);
      button->setObjectName(QStringLiteral("drillOption%1").arg(i));
      button->setLayoutDirection(direction);
      // The option's text is what gets stored as the choice, not its position, so options with
      // equal text would be highlighted together.
      connect(button, &QPushButton::clicked, this, [this, option] { choose(option); });
      column_->addWidget(button);
      options_ << button;
    }
  } else {
    field_ = new QLineEdit(host);
    field_->setObjectName(QStringLiteral("drillAnswerField"));
    field_->setPlaceholderText(QStringLiteral(u"اكتب الإجابة الصحيحة"));
    field_->setAccessibleName(QStringLiteral(u"اكتب الإجابة الصحيحة"));
    // Puts back what was typed before a theme rebuild. It is done before textChanged is connected,
    // so filling the field does not write to typed_ again.
    field_->setText(typed_);
    connect(field_, &QLineEdit::textChanged, this, [this](const QString &text) { typed_ = text; });
    connect(field_, &QLineEdit::returnPressed, this, [this] { pressMain(); });
    column_->addWidget(field_);
  }

  feedback_ = new NoteLabel(QString(), host);
  setTextRole(feedback_, TextRole::label);
  feedback_->setObjectName(QStringLiteral("drillFeedback"));
  column_->addWidget(feedback_);
  main_ = online_exam_parts::button(QString(), host, QStringLiteral("drillMainButton"));
  connect(main_, &QPushButton::clicked, this, [this] { pressMain(); });
  column_->addWidget(main_);
  // The button text, feedback and highlight are not set above; this call fills them in, also for a
  // question that was already judged when the rebuild came.
  showAnswerState();
  if (field_ && !result_) field_->setFocus();
}

void OnlineExamRemedialDrill::showAnswerState() {
  // Past the last question index_ equals the list's size, so reading questions_[index_] below
  // would be out of range.
  if (!main_ || finished()) return;
  const ThemeColors colors = AppTheme::current();
  const OnlineExamQuestion &q = questions_[index_];
  for (qsizetype i = 0; i < options_.size(); ++i) {
    QPushButton *button = options_[i];
    const bool chosen = selected_ && *selected_ == q.options.value(i);
    applyTileLook(button, chosen, colors.brand, 10);
    setTextOnReadingSide(button);
    // Once judged, the options are disabled and the text field becomes read-only, so the answer on
    // screen stays the one that was judged.
    button->setEnabled(!result_);
  }
  if (field_) field_->setReadOnly(result_.has_value());
  feedback_->setVisible(result_.has_value());
  if (result_) {
    QString text =
        *result_ ? QStringLiteral(u"أحسنت! إجابة صحيحة.") : QStringLiteral(u"الإجابة الصحيحة هي: ") + q.correctAnswer;
    if (!q.explanationAr.isEmpty()) text += QLatin1Char('\n') + q.explanationAr;
    const bool right = *result_;
    feedback_->setText(text);
    feedback_->setAccent([right](const ThemeColors &c) { return right ? c.success : c.danger; }, true);
    feedback_->setProperty("correct", *result_);
  }
  main_->setText(result_ ? QStringLiteral(u"السؤال التالي") : QStringLiteral(u"تحقق من الإجابة"));
}

// Reached through rebuild once index_ has passed the last question. With three questions and two
// right answers, correct_ is 2 and the line counts 2 out of 3; the heading and the tick are the
// same for any score.
void OnlineExamRemedialDrill::buildSummary() {
  auto *host = column_->parentWidget();
  QLabel *icon = glyphLabel(QStringLiteral("✔"), 56, host);
  setLabelColor(icon, [](const ThemeColors &c) { return c.success; });
  column_->addWidget(icon);
  auto *title = online_exam_parts::label(QStringLiteral(u"اكتمل التدريب العلاجي بنجاح"), host, TextRole::title);
  title->setAlignment(Qt::AlignCenter);
  column_->addWidget(title);
  auto *line = online_exam_parts::label(
      QStringLiteral(u"أتممت %1 من أصل %2.").arg(correct_).arg(arabicCount(questions_.size(), arabic_nouns::weakPoint)),
      host);
  line->setObjectName(QStringLiteral("drillSummary"));
  line->setAlignment(Qt::AlignCenter);
  column_->addWidget(line);
  auto *done =
      online_exam_parts::button(QStringLiteral(u"إغلاق والعودة للنتيجة"), host, QStringLiteral("drillDoneButton"));
  connect(done, &QPushButton::clicked, this, [this] { BottomSheet::dismiss(this); });
  column_->addWidget(done);
}

void OnlineExamRemedialDrill::scheduleRebuild() {
  // The pressed button is one of the rows rebuilt, so the rows go once its click has ended.
  QMetaObject::invokeMethod(
      this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void OnlineExamRemedialDrill::choose(const QString &option) {
  if (result_) return;
  selected_ = option;
  showAnswerState();
}

void OnlineExamRemedialDrill::pressMain() {
  if (finished()) return;
  // Second press on a question: it has been judged, so move on. With three questions, leaving the
  // last one takes index_ from 2 to 3, finished() becomes true and the rebuild shows the summary.
  if (result_) {
    ++index_;
    // The answer is cleared here, not in the queued rebuild. Should another press arrive before
    // the new rows exist, it finds an empty answer and does nothing, so the next question is not
    // judged by accident.
    selected_.reset();
    result_.reset();
    typed_.clear();
    scheduleRebuild();
    return;
  }
  const OnlineExamQuestion &q = questions_[index_];
  // A question without options is answered by the text field, one with options by the chosen
  // button. No choice becomes an empty string, as does a text of spaces after trimming, so one
  // test covers both.
  const QString answer = q.options.isEmpty() ? typed_.trimmed() : selected_.value_or(QString());
  if (answer.isEmpty()) return;
  // Setting result_ is what sends the next press into the branch above. A question is thus judged
  // once, and correct_ grows by at most one for it.
  result_ = q.isAnswerCorrect(answer);
  if (*result_) ++correct_;
  showAnswerState();
}

#include "moc_online_exam_remedial_drill.cpp"
