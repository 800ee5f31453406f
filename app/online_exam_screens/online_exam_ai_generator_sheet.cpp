// "توليد أسئلة ذكية بالذكاء الاصطناعي": questions on a topic, written by the AI service.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "exam_ai/gemini_exam_service.h"
#include "online_exam_screens/online_exam_question_sheets.h"
#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exams/online_exam_ai_questions.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "online_exam_screens/online_exam_screens_log.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/cancellable_wait.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "services/gemini_proxy_service.h"

namespace {
using namespace online_exam_parts;
// These values stand in the same order as the labels of the counts_ chips built in the
// constructor, because generate() looks the chosen chip's index up here. Change both lists
// together: index 1, the chip ticked at the start, reads "5" and gives 5.
const QList<int> kCounts = {3, 5, 8, 10};

// Ends with a result only when a reading holds at least one question. After a refusal, an unusable
// answer or a wait without a result the sheet stays open with the topic and chips as they were, so
// the teacher can try again.
class AiGeneratorSheet : public QWidget {
 public:
  explicit AiGeneratorSheet(QString gradeTitle) : gradeTitle_(std::move(gradeTitle)) {
    setObjectName(QStringLiteral("aiQuestionSheet"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumWidth(520);
    auto *column = new QVBoxLayout(this);
    column->addWidget(label(QStringLiteral(u"✨ توليد أسئلة ذكية بالذكاء الاصطناعي"), this, TextRole::subtitle));
    column->addWidget(caption(QStringLiteral(u"اكتب القاعدة أو الموضوع المطلوب *"), this));
    topic_ = new QLineEdit(this);
    topic_->setObjectName(QStringLiteral("aiTopic"));
    topic_->setPlaceholderText(QStringLiteral(u"مثال: Unit 2 Past Continuous vs Past Simple"));
    column->addWidget(topic_);
    // generate() casts the index of the chosen chip straight to OnlineExamQuestionType, so the
    // chips have to stand in the order of that enum's values.
    kinds_ =
        new ChoiceChips({QStringLiteral(u"اختياري MCQ"), QStringLiteral(u"صح وخطأ"), QStringLiteral(u"تصحيح / أكمل")},
                        ChoiceChips::Mode::single, this);
    kinds_->setObjectName(QStringLiteral("aiKind"));
    kinds_->setSelected({0});
    column->addWidget(kinds_);
    column->addWidget(label(QStringLiteral(u"عدد الأسئلة:"), this));
    counts_ = new ChoiceChips({"3", "5", "8", "10"}, ChoiceChips::Mode::single, this);
    counts_->setObjectName(QStringLiteral("aiCount"));
    counts_->setSelected({1});
    column->addWidget(counts_);
    generate_ = button(QStringLiteral(u"✨ توليد وإضافة للاختبار"), this, QStringLiteral("aiGenerate"));
    column->addWidget(generate_);
    column->addWidget(wait_.newView(this));
    connect(&wait_, &CancellableWait::changed, this, [this] { followWait(); });
    // The early return leaves the button's click unconnected. No wait can then start, so
    // followWait() has no occasion to enable the button again.
    if (!GeminiProxyService::isConfigured()) {
      // Nothing to try again: the deployment has no AI service.
      auto *note = caption(GeminiProxyService::notConfiguredMessage(), this);
      note->setObjectName(QStringLiteral("aiNotSetUpNote"));
      note->setWordWrap(true);
      // Index 0 is the title, so the note lands right under it and above the topic field.
      column->insertWidget(1, note);
      generate_->setEnabled(false);
      return;
    }
    connect(generate_, &QPushButton::clicked, this, [this] { runDetached(generate()); });
  }

 private:
  QCoro::Task<> generate() {
    const QString topic = topic_->text().trimmed();
    // A blank topic sends nothing, and a press while a request is running does not start a second
    // one.
    if (topic.isEmpty() || wait_.isRunning()) co_return;
    // The request is read by the kind asked for, whatever chip is chosen meanwhile.
    const auto kind = static_cast<OnlineExamQuestionType>(std::max(0, kinds_->selectedIndex()));
    // An index outside the list, as when no chip is chosen, falls back to 5 questions.
    const int count = kCounts.value(counts_->selectedIndex(), 5);
    // The sheet can be closed while the answer is awaited, so this guarded pointer is tested after
    // the wait and before any member is used.
    QPointer<AiGeneratorSheet> self(this);
    QCoro::Task<AiReading<Json>> work = GeminiExamService::generateCustomQuestionBlock(
        gradeTitle_, count, online_exam_ai_questions::typeWord(kind), topic);
    const std::optional<AiReading<Json>> answer = co_await awaitCancellable(
        &wait_, QStringLiteral(u"جارٍ توليد الأسئلة..."), GeminiExamService::requestTimeoutMs, std::move(work));
    if (!self || !answer) co_return;
    // The service's own words are shown, and the sheet stays open.
    if (!answer->refusal.isEmpty()) {
      SnackBar::show(answer->refusal, SnackBarKind::error);
      co_return;
    }
    online_exam_ai_questions::Reading reading;
    try {
      // The time is passed in microseconds, made from milliseconds: 1,700 ms becomes 1,700,000.
      if (answer->value)
        reading = online_exam_ai_questions::read(*answer->value, kind, Clock::now().toMSecsSinceEpoch() * 1000);
    } catch (const std::exception &e) {
      // A list of the wrong shape: nothing of the answer is taken, and the sheet says so.
      qCWarning(lcOnlineExamScreens).noquote() << "OnlineExamAiSheet.read error:" << QString::fromUtf8(e.what());
      // An empty reading leads into the branch below, so an exception ends in a message and does
      // not leave the coroutine.
      reading = {};
    }
    // The most exact reason wins: first what was found but left out, then an answer that held no
    // question at all, and last no usable answer from the service.
    if (reading.questions.isEmpty()) {
      SnackBar::show(!reading.leftOut.isEmpty()
                         ? reading.leftOut.unusableSentence(arabic_nouns::question) +
                               QStringLiteral(u" لم يُضف شيء إلى الاختبار؛ حاول مرة أخرى أو اختر من بنك الأسئلة")
                     : answer->answered && answer->value
                         ? QStringLiteral(u"لم يحمل رد الذكاء الاصطناعي سؤالاً صالحاً (نص السؤال وإجابته)، فلم يُضف"
                                          u" شيء إلى الاختبار. حاول مرة أخرى أو اختر من بنك الأسئلة")
                         : QStringLiteral(u"تعذر توليد الأسئلة الآن، حاول مرة أخرى أو اختر من بنك الأسئلة"),
                     SnackBarKind::error);
      co_return;
    }
    // The sentence about left-out questions travels with the good ones, since this sheet closes
    // here and the caller has to show it.
    BottomSheet::finish(
        this, online_exam_sheets::AiQuestions{reading.questions, reading.leftOut.sentence(arabic_nouns::question)});
  }

  // Runs on every change of wait_, so the button is locked and renamed while a request runs and
  // restored however the wait ends.
  void followWait() {
    const bool busy = wait_.isRunning();
    generate_->setEnabled(!busy);
    generate_->setText(busy ? QStringLiteral(u"جارٍ التوليد...") : QStringLiteral(u"✨ توليد وإضافة للاختبار"));
  }

  QString gradeTitle_;
  QLineEdit *topic_ = nullptr;
  ChoiceChips *kinds_ = nullptr;
  ChoiceChips *counts_ = nullptr;
  QPushButton *generate_ = nullptr;
  CancellableWait wait_;
};
}  // namespace

namespace online_exam_sheets {
// Closing the sheet without a result gives an empty AiQuestions, so callers test
// questions.isEmpty() and need no separate case for a dismissal.
QCoro::Task<AiQuestions> aiQuestions(QWidget *context, QString gradeTitle) {
  const auto added = co_await BottomSheet::show<AiQuestions>(context, new AiGeneratorSheet(std::move(gradeTitle)));
  co_return added.value_or(AiQuestions{});
}
}  // namespace online_exam_sheets
