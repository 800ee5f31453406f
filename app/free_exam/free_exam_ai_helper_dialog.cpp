// "توليد بالـ AI": one block described by the teacher, written by the AI service, appended as
// one undoable change. A failed or malformed answer adds nothing and keeps the inputs.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "exam_ai/gemini_exam_service.h"
#include "free_exam/free_exam_ai_block.h"
#include "free_exam/free_exam_builder_page.h"
#include "free_exam/free_exam_slider_value.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/ui/cancellable_wait.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/text_role.h"
#include "services/gemini_proxy_service.h"
#include "platform/ui/style_role.h"

namespace {

// The block the dialog made and what its answer held that was left out (Arabic; empty for none).
struct AiHelperBlock {
  FreeExamBlock block;
  QString leftOut;
};

class FreeExamAiHelperDialog : public QDialog {
 public:
  FreeExamAiHelperDialog(FreeExamBuilderPage &page) : QDialog(&page), page_(&page) {
    setObjectName(QStringLiteral("freeExamAiDialog"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral(u"✨ توليد سؤال حر بالذكاء الاصطناعي"));
    setMinimumWidth(460);
    const FreeExamProject &project = page.project();
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral(u"✨ توليد سؤال حر بالذكاء الاصطناعي"), this);
    setTextRole(title, TextRole::subtitle);
    layout->addWidget(title);
    auto *form = new QFormLayout;
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("aiType"));
    for (FreeQuestionType t : free_exam_ai::offeredTypes()) type_->addItem(FreeQuestionTypeX::label(t));
    grade_ = new QLineEdit(project.gradeTitle.isEmpty() ? QStringLiteral("6th Primary") : project.gradeTitle, this);
    grade_->setObjectName(QStringLiteral("aiGrade"));
    topic_ = new QLineEdit(this);
    topic_->setObjectName(QStringLiteral("aiTopic"));
    topic_->setPlaceholderText(QStringLiteral(u"مثال: Past Simple / Clean Water / Unit 2"));
    form->addRow(QStringLiteral(u"نوع السؤال المطلوب"), type_);
    form->addRow(QStringLiteral(u"الصف الدراسي (مثلاً: 1st Prep / Sec 3)"), grade_);
    form->addRow(QStringLiteral(u"الموضوع أو القاعدة المطلوبة"), topic_);
    auto *countRow = new QHBoxLayout;
    count_ = new QSlider(Qt::Horizontal, this);
    count_->setObjectName(QStringLiteral("aiCount"));
    count_->setRange(1, 4);  // 2, 4, 6, 8
    count_->setValue(2);
    free_exam_slider_value::show(count_, [](int place) { return QString::number(place * 2); });
    auto *countLabel = new QLabel(QStringLiteral("4"), this);
    connect(count_, &QSlider::valueChanged, countLabel,
            [countLabel](int v) { countLabel->setText(QString::number(v * 2)); });
    countRow->addWidget(count_, 1);
    countRow->addWidget(countLabel);
    form->addRow(QStringLiteral(u"عدد النقاط:"), countRow);
    layout->addLayout(form);
    layout->addWidget(wait_.newView(this));
    connect(&wait_, &CancellableWait::changed, this, [this] { followWait(); });
    auto *buttons = new QHBoxLayout;
    cancel_ = new QPushButton(QStringLiteral(u"إلغاء"), this);
    cancel_->setObjectName(QStringLiteral("aiCancel"));
    generate_ = new QPushButton(QStringLiteral(u"✨ توليد وإضافة"), this);
    generate_->setObjectName(QStringLiteral("aiGenerate"));
    generate_->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(generate_);
    layout->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(generate_, &QPushButton::clicked, this, [this] { runDetached(generate()); });
    // Without the proxy's address and tag nothing could be sent: say so here rather than
    // letting the teacher suspect the network.
    if (!GeminiProxyService::isConfigured()) {
      auto *note = new QLabel(GeminiProxyService::notConfiguredMessage(), this);
      note->setObjectName(QStringLiteral("aiNotSetUpNote"));
      note->setWordWrap(true);
      setStyleRole(note, StyleRole::secondaryText);
      layout->insertWidget(layout->count() - 1, note);
      generate_->setEnabled(false);
    }
  }

 protected:
  void reject() override {
    // Closing while the request runs cancels the wait first; the inputs stay for another try.
    if (wait_.isRunning())
      wait_.cancel();
    else
      QDialog::reject();
  }

 private:
  void followWait() {
    const bool busy = wait_.isRunning();
    for (QWidget *w : std::initializer_list<QWidget *>{type_, grade_, topic_, count_}) w->setEnabled(!busy);
    generate_->setEnabled(!busy && GeminiProxyService::isConfigured());
  }

  void sayNothingMade(const QString &why) {
    if (page_) page_->showSnack(why, true);
  }

  QCoro::Task<> generate() {
    const FreeQuestionType type = free_exam_ai::offeredTypes().value(type_->currentIndex(), FreeQuestionType::mcq);
    const int count = count_->value() * 2;
    const QString topic =
        topic_->text().trimmed().isEmpty() && page_ ? page_->project().unitTitle : topic_->text().trimmed();
    QPointer<FreeExamAiHelperDialog> self(this);
    QCoro::Task<AiReading<Json>> work =
        GeminiExamService::generateCustomQuestionBlock(grade_->text(), count, FreeQuestionTypeX::name(type), topic);
    const std::optional<AiReading<Json>> answer =
        co_await awaitCancellable(&wait_, QStringLiteral(u"جاري صياغة السؤال ونموذج الإجابة..."),
                                  GeminiExamService::requestTimeoutMs, std::move(work));
    if (!self || !answer || !isVisible()) co_return;
    if (!answer->refusal.isEmpty()) {
      sayNothingMade(answer->refusal);
      co_return;
    }
    if (!answer->answered) {
      sayNothingMade(QStringLiteral(u"تعذر التوليد حالياً. تأكد من الاتصال بالإنترنت وحاول مجدداً."));
      co_return;
    }
    AiLeftOut leftOut;
    const std::optional<FreeExamBlock> block =
        answer->value ? free_exam_ai::blockFromAnswer(*answer->value, type, count, &leftOut) : std::nullopt;
    // A block with neither items nor a text is a title only: nothing was generated.
    if (!block || (block->items.isEmpty() && block->bodyText.trimmed().isEmpty())) {
      sayNothingMade(leftOut.isEmpty()
                         ? QStringLiteral(u"لم يحمل رد الذكاء الاصطناعي سؤالاً صالحاً بنقاطه، فلم يُضف شيء إلى"
                                          u" الامتحان. حاول مرة أخرى.")
                         : leftOut.unusableSentence(arabic_nouns::point) +
                               QStringLiteral(u" لم يُضف شيء إلى الامتحان؛ حاول مرة أخرى."));
      co_return;
    }
    DialogHelper::finish(this, AiHelperBlock{*block, leftOut.sentence(arabic_nouns::point)});
  }

  QPointer<FreeExamBuilderPage> page_;
  QComboBox *type_;
  QLineEdit *grade_, *topic_;
  QSlider *count_;
  QPushButton *cancel_, *generate_;
  CancellableWait wait_;
};

}  // namespace

QCoro::Task<> FreeExamBuilderPage::showAiQuestionHelperDialog() {
  QPointer<FreeExamBuilderPage> self(this);
  const std::optional<AiHelperBlock> made =
      co_await DialogHelper::ask<AiHelperBlock>(new FreeExamAiHelperDialog(*this));
  if (!self || !made) co_return;
  if (commitMutation([&](FreeExamProject &p) { p.blocks.append(made->block); })) {
    const QString done = QStringLiteral(u"تم توليد السؤال وإضافته للمحرر بنجاح!");
    // The points left out are said with the block: the teacher may write them by hand.
    showSnack(made->leftOut.isEmpty() ? done : done + QLatin1Char(' ') + made->leftOut);
  }
}
