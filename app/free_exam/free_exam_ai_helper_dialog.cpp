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
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "exam_ai/gemini_exam_service.h"
#include "free_exam/free_exam_ai_block.h"
#include "free_exam/free_exam_builder_page.h"
#include "platform/core/detached_task.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/text_role.h"
#include "services/gemini_proxy_service.h"

namespace {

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
    auto *countLabel = new QLabel(QStringLiteral("4"), this);
    connect(count_, &QSlider::valueChanged, countLabel,
            [countLabel](int v) { countLabel->setText(QString::number(v * 2)); });
    countRow->addWidget(count_, 1);
    countRow->addWidget(countLabel);
    form->addRow(QStringLiteral(u"عدد النقاط:"), countRow);
    layout->addLayout(form);
    busy_ = new QWidget(this);
    auto *busyRow = new QHBoxLayout(busy_);
    auto *spinner = new QProgressBar(busy_);
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(80);
    busyRow->addWidget(spinner);
    busyRow->addWidget(new QLabel(QStringLiteral(u"جاري صياغة السؤال ونموذج الإجابة..."), busy_), 1);
    busy_->hide();
    layout->addWidget(busy_);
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
      note->setProperty("role", QStringLiteral("secondaryText"));
      layout->insertWidget(layout->count() - 1, note);
      generate_->setEnabled(false);
    }
  }

 protected:
  void reject() override {
    if (!busy_->isVisible()) QDialog::reject();  // no cancelling while the request runs
  }

 private:
  void setBusy(bool busy) {
    busy_->setVisible(busy);
    for (QWidget *w : std::initializer_list<QWidget *>{type_, grade_, topic_, count_, cancel_}) w->setEnabled(!busy);
    generate_->setEnabled(!busy && GeminiProxyService::isConfigured());
  }

  QCoro::Task<> generate() {
    const FreeQuestionType type = free_exam_ai::offeredTypes().value(type_->currentIndex(), FreeQuestionType::mcq);
    const int count = count_->value() * 2;
    const QString topic =
        topic_->text().trimmed().isEmpty() && page_ ? page_->project().unitTitle : topic_->text().trimmed();
    setBusy(true);
    QPointer<FreeExamAiHelperDialog> self(this);
    const std::optional<Json> answer = co_await GeminiExamService::generateCustomQuestionBlock(
        grade_->text(), count, FreeQuestionTypeX::name(type), topic);
    if (!self || !isVisible()) co_return;
    setBusy(false);
    const std::optional<FreeExamBlock> block =
        answer ? free_exam_ai::blockFromAnswer(*answer, type, count) : std::nullopt;
    if (!block) {
      if (page_) page_->showSnack(QStringLiteral(u"تعذر التوليد حالياً. تأكد من الاتصال بالإنترنت وحاول مجدداً."), true);
      co_return;
    }
    DialogHelper::finish(this, *block);
  }

  QPointer<FreeExamBuilderPage> page_;
  QComboBox *type_;
  QLineEdit *grade_, *topic_;
  QSlider *count_;
  QWidget *busy_;
  QPushButton *cancel_, *generate_;
};

}  // namespace

QCoro::Task<> FreeExamBuilderPage::showAiQuestionHelperDialog() {
  QPointer<FreeExamBuilderPage> self(this);
  const std::optional<FreeExamBlock> block =
      co_await DialogHelper::ask<FreeExamBlock>(new FreeExamAiHelperDialog(*this));
  if (!self || !block) co_return;
  if (commitMutation([&](FreeExamProject &p) { p.blocks.append(*block); }))
    showSnack(QStringLiteral(u"تم توليد السؤال وإضافته للمحرر بنجاح!"));
}
