// "إضافة سؤال جديد بنفسك": one question written or edited by hand.
#include <QButtonGroup>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <QVBoxLayout>

#include "online_exam_screens/online_exam_question_sheets.h"
#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exams/online_exam_manual_question.h"
#include "platform/core/clock.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/snack_bar.h"

namespace {
using namespace online_exam_parts;

class ManualQuestionSheet : public QWidget {
 public:
  ManualQuestionSheet(const std::optional<OnlineExamQuestion> &editing) : editing_(editing) {
    setObjectName(QStringLiteral("manualQuestionSheet"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumWidth(560);
    if (editing) draft_ = OnlineExamManualDraft::fromQuestion(*editing);
    auto *column = new QVBoxLayout(this);
    column->addWidget(label(editing ? QStringLiteral(u"تعديل السؤال") : QStringLiteral(u"إضافة سؤال جديد بنفسك"), this,
                            TextRole::subtitle));
    kinds_ = new ChoiceChips(
        {QStringLiteral(u"اختيار من متعدد"), QStringLiteral(u"صح أم خطأ"), QStringLiteral(u"أكمل / إجابة قصيرة")},
        ChoiceChips::Mode::single, this);
    kinds_->setObjectName(QStringLiteral("questionKind"));
    column->addWidget(kinds_);
    column->addWidget(caption(QStringLiteral(u"نص السؤال *"), this));
    prompt_ = new QPlainTextEdit(draft_.prompt, this);
    prompt_->setObjectName(QStringLiteral("questionPrompt"));
    prompt_->setPlaceholderText(QStringLiteral(u"اكتب السؤال بالإنجليزية أو العربية..."));
    prompt_->setFixedHeight(72);
    column->addWidget(prompt_);

    // One part per kind; only the current one is shown, so it alone takes room.
    parts_ = {buildChoices(), buildTrueFalse(), buildShortAnswer()};
    for (QWidget *part : parts_) column->addWidget(part);

    auto *marksRow = new QHBoxLayout;
    marksRow->addWidget(label(QStringLiteral(u"درجة السؤال:"), this));
    marks_ = new ChoiceChips({"1", "2", "3", "4", "5"}, ChoiceChips::Mode::single, this);
    marks_->setObjectName(QStringLiteral("questionMarks"));
    marksRow->addWidget(marks_, 1);
    column->addLayout(marksRow);
    column->addWidget(caption(QStringLiteral(u"شرح الإجابة للطالب بعد التسليم (اختياري)"), this));
    explanation_ = new QPlainTextEdit(draft_.explanation, this);
    explanation_->setObjectName(QStringLiteral("questionExplanation"));
    explanation_->setFixedHeight(66);
    column->addWidget(explanation_);
    auto *save = button(editing ? QStringLiteral(u"حفظ التعديل") : QStringLiteral(u"إضافة السؤال للاختبار"), this,
                        QStringLiteral("saveQuestion"));
    column->addWidget(save);

    connect(kinds_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
      if (picked.isEmpty()) return;
      draft_.setKind(static_cast<OnlineExamQuestionType>(picked.front()));
      refresh();
    });
    connect(marks_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
      if (!picked.isEmpty()) draft_.marks = picked.front() + 1;
    });
    connect(save, &QPushButton::clicked, this, [this] { trySave(); });
    refresh();
  }

 private:
  QWidget *buildChoices() {
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(caption(QStringLiteral(u"الاختيارات (اضغط الدائرة لتحديد الإجابة الصحيحة):"), box));
    for (int row = 0; row < 4; ++row) {
      const QString letter = QString(QChar(u'A' + row));
      auto *line = new QHBoxLayout;
      auto *badge = new QPushButton(letter, box);
      badge->setObjectName(QStringLiteral("markRow") + letter);
      badge->setFixedSize(30, 30);
      auto *field = new QLineEdit(draft_.options[static_cast<size_t>(row)], box);
      field->setObjectName(QStringLiteral("option") + letter);
      field->setPlaceholderText(QStringLiteral("Option ") + letter);
      leftToRight(field);
      line->addWidget(badge);
      line->addWidget(field, 1);
      column->addLayout(line);
      badges_[row] = badge;
      optionFields_[row] = field;
      connect(badge, &QPushButton::clicked, this, [this, row] {
        draft_.markedChoice = row;
        refresh();
      });
    }
    return box;
  }

  QWidget *buildTrueFalse() {
    trueFalse_ = new ChoiceChips({QStringLiteral(u"True (صحيح)"), QStringLiteral(u"False (خطأ)")},
                                 ChoiceChips::Mode::single, this);
    trueFalse_->setObjectName(QStringLiteral("trueFalseChoice"));
    connect(trueFalse_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
      if (!picked.isEmpty()) draft_.markedChoice = picked.front();
    });
    return trueFalse_;
  }

  QWidget *buildShortAnswer() {
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(caption(QStringLiteral(u"الإجابة الصحيحة النموذجية *"), box));
    model_ = new QLineEdit(draft_.modelAnswer, box);
    model_->setObjectName(QStringLiteral("modelAnswer"));
    model_->setPlaceholderText(QStringLiteral("e.g. went"));
    leftToRight(model_);
    column->addWidget(model_);
    column->addWidget(caption(QStringLiteral(u"إجابات بديلة مقبولة مفصولة بـ | (اختياري)"), box));
    alternatives_ = new QLineEdit(draft_.alternatives, box);
    alternatives_->setObjectName(QStringLiteral("alternativeAnswers"));
    alternatives_->setPlaceholderText(QStringLiteral("didn't go | did not go"));
    leftToRight(alternatives_);
    column->addWidget(alternatives_);
    return box;
  }

  void refresh() {
    const int kind = static_cast<int>(draft_.kind);
    kinds_->setSelected({kind});
    for (int i = 0; i < 3; ++i) parts_[static_cast<size_t>(i)]->setVisible(i == kind);
    marks_->setSelected(draft_.marks >= 1 && draft_.marks <= 5 ? QList<int>{draft_.marks - 1} : QList<int>{});
    trueFalse_->setSelected({draft_.markedChoice == 1 ? 1 : 0});
    // The right option's letter is filled in the success colour, the others plain.
    const QColor green = AppTheme::current().success;
    for (int row = 0; row < 4; ++row) {
      const bool marked = row == draft_.markedChoice;
      applyAccentLook(badges_[row], green, marked ? AccentLook::filled : AccentLook::neutral, {}, 15,
                      AccentPadding::none);
    }
  }

  void trySave() {
    draft_.prompt = prompt_->toPlainText();
    for (int row = 0; row < 4; ++row) draft_.options[static_cast<size_t>(row)] = optionFields_[row]->text();
    draft_.modelAnswer = model_->text();
    draft_.alternatives = alternatives_->text();
    draft_.explanation = explanation_->toPlainText();
    const QString id =
        editing_ ? editing_->id : QStringLiteral("man_") + QString::number(Clock::now().toMSecsSinceEpoch() * 1000);
    const OnlineExamManualDraft::Saved saved = draft_.save(id);
    if (!saved.question) {
      if (!saved.message.isEmpty()) SnackBar::show(saved.message, SnackBarKind::error);
      return;
    }
    BottomSheet::finish(this, *saved.question);
  }

  std::optional<OnlineExamQuestion> editing_;
  OnlineExamManualDraft draft_;
  ChoiceChips *kinds_ = nullptr;
  ChoiceChips *marks_ = nullptr;
  ChoiceChips *trueFalse_ = nullptr;
  std::array<QWidget *, 3> parts_{};
  QPlainTextEdit *prompt_ = nullptr;
  QPlainTextEdit *explanation_ = nullptr;
  QPushButton *badges_[4] = {};
  QLineEdit *optionFields_[4] = {};
  QLineEdit *model_ = nullptr;
  QLineEdit *alternatives_ = nullptr;
};
}  // namespace

namespace online_exam_sheets {
QCoro::Task<std::optional<OnlineExamQuestion>> manualQuestion(QWidget *context,
                                                              std::optional<OnlineExamQuestion> editing) {
  co_return co_await BottomSheet::show<OnlineExamQuestion>(context, new ManualQuestionSheet(editing));
}
}  // namespace online_exam_sheets
