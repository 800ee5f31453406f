#include "exam_generator/ai_exam_generator_sheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_generator/ai_exam_actions.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/cancellable_wait.h"
#include "platform/ui/note_label.h"
#include "platform/ui/status_colors.h"
#include "services/gemini_proxy_service.h"
#include "platform/ui/style_role.h"

namespace {
constexpr int kChipColumns = 2;

QLabel *wrappedLabel(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

NoteLabel *statusNote(StatusRole StatusColors::*state, QWidget *parent) {
  auto *note = new NoteLabel(QString(), parent);
  note->setStatus(state);
  return note;
}
}  // namespace

AiExamGeneratorSheet::AiExamGeneratorSheet(AiExamGeneratorPageState &page, QWidget *parent)
    : ExamScrollSheet(QStringLiteral(u"توليد امتحان ") + page.exam()->unit.gradeNameAr + QStringLiteral(u" ذكي"),
                      parent),
      page_(&page) {
  setObjectName(QStringLiteral("aiExamGeneratorSheet"));
  const ModernUnitData &unit = page.exam()->unit;
  auto *subtitle =
      wrappedLabel(QStringLiteral(u"صياغة امتحان كامل (") + arabicCount(page.exam()->totalMarks, arabic_nouns::mark) +
                       QStringLiteral(u") لـ ") + unit.gradeNameAr + QStringLiteral(u" بالذكاء الاصطناعي"),
                   this);
  setStyleRole(subtitle, StyleRole::secondaryText);
  body()->addWidget(subtitle);

  if (!GeminiProxyService::isConfigured()) {
    NoteLabel *note = statusNote(&StatusColors::warning, this);
    note->setText(GeminiProxyService::notConfiguredMessage());
    note->setObjectName(QStringLiteral("aiNotSetUpNote"));
    body()->addWidget(note);
    return;
  }

  body()->addWidget(page.aiWait().newView(this));

  form_ = new QWidget(this);
  auto *column = new QVBoxLayout(form_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new QLabel(QStringLiteral(u"موضوع الامتحان أو عنوان الوحدة:"), form_));
  topic_ = new QLineEdit(unit.unitTitleEn, form_);
  topic_->setObjectName(QStringLiteral("aiTopicField"));
  topic_->setLayoutDirection(Qt::LeftToRight);
  topic_->setPlaceholderText(QStringLiteral(u"مثال: ") + unit.unitTitleEn);
  topic_->setMinimumHeight(38);
  connect(topic_, &QLineEdit::returnPressed, this, &AiExamGeneratorSheet::generate);
  column->addWidget(topic_);

  auto *chips = new QGridLayout;
  chips->setSpacing(6);
  const UnitList units = ComprehensiveCurriculumBank::getUnitsForGrade(page.gradeId());
  for (int i = 0; i < units.size(); ++i) {
    auto *chip = new QPushButton(units.at(i)->unitTitleEn, form_);
    chip->setObjectName(QStringLiteral("aiTopicChip%1").arg(i));
    setStyleRole(chip, StyleRole::chip);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    chip->setToolTip(units.at(i)->unitTitleEn);
    connect(chip, &QPushButton::clicked, this, [this, title = units.at(i)->unitTitleEn] { topic_->setText(title); });
    chips->addWidget(chip, i / kChipColumns, i % kChipColumns);
  }
  column->addLayout(chips);

  error_ = statusNote(&StatusColors::error, form_);
  error_->setObjectName(QStringLiteral("aiExamError"));
  error_->hide();
  column->addWidget(error_);

  generate_ = new QPushButton(QStringLiteral(u"توليد الامتحان الآن 🚀"), form_);
  generate_->setObjectName(QStringLiteral("aiGenerateNowButton"));
  generate_->setMinimumHeight(44);
  generate_->setCursor(Qt::PointingHandCursor);
  connect(generate_, &QPushButton::clicked, this, &AiExamGeneratorSheet::generate);
  column->addWidget(generate_);

  body()->addWidget(form_);
  body()->addStretch(1);
  // The form gives way to the wait while the page's AI exam is being written.
  connect(&page.aiWait(), &CancellableWait::changed, this, [this] { followWait(); });
  followWait();
}

bool AiExamGeneratorSheet::isBusy() const { return page_ && page_->aiWait().isRunning(); }

void AiExamGeneratorSheet::followWait() {
  if (form_) form_->setVisible(!isBusy());
}

void AiExamGeneratorSheet::generate() {
  if (!topic_ || isBusy() || !page_) return;
  const QString topic = topic_->text().trimmed();
  if (topic.isEmpty()) return;
  error_->hide();
  // The request belongs to the page, not to the sheet: dismissing the sheet does not stop it.
  runDetached(
      [](QPointer<AiExamGeneratorSheet> self, QPointer<AiExamGeneratorPageState> page, QString topic) -> QCoro::Task<> {
        const exam_generator::AiExamOutcome outcome = co_await exam_generator::generateAiExam(page, topic);
        if (!self) co_return;
        if (outcome.replaced) {
          BottomSheet::dismiss(self);
          co_return;
        }
        self->error_->setText(outcome.error);
        self->error_->setVisible(!outcome.error.isEmpty());
      }(this, page_, topic));
}

namespace exam_generator {
void showAiExamGeneratorDialog(AiExamGeneratorPageState &page, QWidget *host) {
  if (!page.exam()) return;
  ExamScrollSheet::open(host, new AiExamGeneratorSheet(page));
}
}  // namespace exam_generator

#include "moc_ai_exam_generator_sheet.cpp"
