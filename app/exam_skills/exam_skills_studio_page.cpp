#include "exam_skills/exam_skills_studio_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_skills/exam_skills_drills.h"
#include "platform/core/bidi_text.h"
#include "platform/core/number_forms.h"
#include "platform/core/theme_accents.h"
#include "platform/core/detached_task.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/divider.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/text_role.h"
#include "services/ai_failure_message.h"
#include "services/gemini_proxy_service.h"
#include "worksheets/unified_curriculum_selector.h"
#include "worksheets/unit_revision_data_loader.h"

namespace {
constexpr int kSkillsBlanks = 4;
const QColor kSkillsViolet(ThemeAccents::violet);

QVBoxLayout *skillsHolder(QVBoxLayout *column) {
  auto *holder = new QWidget;
  auto *layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(holder);
  return layout;
}

QLabel *skillsEnglishBox(const QString &text, QWidget *parent, const QString &name) {
  auto *card = new CardFrame(parent, 8);
  auto *layout = new QVBoxLayout(card);
  QLabel *label = textLabel(text, TextRole::body, card, true);
  label->setObjectName(name);
  label->setLayoutDirection(Qt::LeftToRight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(label);
  return label;
}

QPushButton *skillsButton(const QString &text, const QString &name, QWidget *parent,
                          AccentLook look = AccentLook::filled) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(name);
  // Filled buttons carry the brand in both modes; the lighter looks take the mode's primary.
  applyAccentLook(button, look == AccentLook::filled ? AppTheme::current().brand : AppTheme::current().primary, look);
  return button;
}

int skillsPosition(int position, int count) { return count > 0 ? position % count : 0; }
}  // namespace

ExamSkillsStudioPage::ExamSkillsStudioPage(int, const std::optional<QString> &gradeId, int unitNumber, QWidget *parent)
    : QWidget(parent),
      gradeId_(UnitRevisionDataLoader::normalizeGradeId(gradeId)),
      unitNumber_(std::clamp(unitNumber, 1, 6)),
      stageKey_(exam_skills_drills::stageKeyForGrade(gradeId_)) {
  setObjectName(QStringLiteral("examSkillsStudioPage"));
  // The marking button and the wait's row follow the marking's wait.
  connect(&aiWait_, &CancellableWait::changed, this, &ExamSkillsStudioPage::rebuildEvaluation);
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new PageAppBar(QStringLiteral(u"استوديو الكتابة والمحادثة و Rewrite"), this));
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("skillsTabs"));
  tabs_->setExpanding(true);
  tabs_->addTab(QStringLiteral(u"الكتابة Writing"));
  tabs_->addTab(QStringLiteral(u"المحادثة Dialogue"));
  tabs_->addTab(QStringLiteral(u"تحويل Rewrite"));
  layout->addWidget(tabs_);
  pages_ = new QStackedWidget(this);
  const auto column = [this](const QString &name) { return addScrollingPage(pages_, name, QMargins(16, 12, 16, 16)); };
  QVBoxLayout *writing = column(QStringLiteral("writingTab"));
  QVBoxLayout *dialogue = column(QStringLiteral("dialogueTab"));
  QVBoxLayout *rewrite = column(QStringLiteral("rewriteTab"));
  layout->addWidget(pages_, 1);
  connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);

  // Writing: the stage's chips and suggestions above the draft, the evaluation below it.
  writingColumn_ = skillsHolder(writing);
  auto *countRow = new QHBoxLayout;
  countRow->addWidget(textLabel(QStringLiteral(u"مساحة الكتابة:"), TextRole::subtitle, nullptr));
  countRow->addStretch(1);
  counter_ = textLabel(QString(), TextRole::label, nullptr);
  counter_->setObjectName(QStringLiteral("wordCounter"));
  countRow->addWidget(counter_);
  writing->addLayout(countRow);
  draft_ = new QPlainTextEdit;
  draft_->setObjectName(QStringLiteral("draftField"));
  draft_->setPlaceholderText(QStringLiteral("Write your paragraph or essay here..."));
  draft_->setLayoutDirection(Qt::LeftToRight);
  draft_->setFixedHeight(draft_->fontMetrics().lineSpacing() * 7 + 16);
  connect(draft_, &QPlainTextEdit::textChanged, this, [this] {
    refreshCounter();
    emit changed();
  });
  writing->addWidget(draft_);
  auto *buttons = new QHBoxLayout;
  QPushButton *offline = skillsButton(QStringLiteral(u"فحص سريع (أوفلاين)"), QStringLiteral("offlineCheckButton"),
                                      nullptr, AccentLook::tinted);
  connect(offline, &QPushButton::clicked, this, &ExamSkillsStudioPage::checkOffline);
  aiButton_ = skillsButton(QStringLiteral(u"تصحيح بالذكاء الاصطناعي"), QStringLiteral("aiMarkButton"), nullptr);
  connect(aiButton_, &QPushButton::clicked, this, [this] { runDetached(evaluateDraftWithAi()); });
  buttons->addWidget(offline);
  buttons->addWidget(aiButton_);
  buttons->addStretch(1);
  writing->addLayout(buttons);
  evaluationColumn_ = skillsHolder(writing);
  writing->addStretch(1);

  // Dialogue: selector and tips, the dialogue, the four blanks, the answers.
  dialogue->addWidget(selectorRow(nullptr));
  auto *tips = new CardFrame;
  auto *tipsLayout = new QVBoxLayout(tips);
  tipsLayout->addWidget(
      textLabel(QStringLiteral(u"القاعدة الذهبية لحل سؤال المحادثة (Dialogue):"), TextRole::subtitle, tips, true));
  for (const QString &line :
       {QStringLiteral(u"1. لتكوين سؤال: أداة استفهام + فعل مساعد (do/does/did/is/are/can/will) + فاعل + مصدر؟"),
        QStringLiteral(u"2. لو الإجابة تبدأ بـ Yes أو No: السؤال يبدأ بالفعل المساعد مباشرة."),
        QStringLiteral(u"3. اقرأ المحادثة كاملة أولاً قبل كتابة أي فراغ لفهم الزمن والسياق.")})
    tipsLayout->addWidget(textLabel(line, TextRole::body, tips, true));
  dialogue->addWidget(tips);
  dialogueColumn_ = skillsHolder(dialogue);
  dialogue->addStretch(1);
  for (int i = 0; i < kSkillsBlanks; ++i) {
    auto *field = new QLineEdit(this);
    field->hide();
    field->setObjectName(QStringLiteral("blankField%1").arg(i + 1));
    field->setLayoutDirection(Qt::LeftToRight);
    blanks_ << field;
  }

  // Rewrite: selector, the five rule cards, the drill.
  rewrite->addWidget(selectorRow(nullptr));
  struct Rule {
    QString title, rule, example;
  };
  const QList<Rule> rules{
      {QStringLiteral("1. If <-> Unless (النفي والشرط)"),
       QStringLiteral(u"Unless = If ... not. عند استبدال If بـ Unless نحذف النفي ونضبط الفعل."),
       QStringLiteral("If he doesn't study, he will fail. -> Unless he studies, he will fail.")},
      {QStringLiteral("2. Although <-> Despite / In spite of"),
       QStringLiteral(u"Although يتبعها جملة كاملة (فاعل + فعل)، بينما Despite / In spite of يتبعها اسم أو (V+ing)."),
       QStringLiteral("Although it rained, we went out. -> Despite the rain, we went out.")},
      {QStringLiteral(u"3. Active <-> Passive (المبني للمجهول)"),
       QStringLiteral(u"ابدأ بالمفعول + (verb to be حسب الزمن) + التصريف الثالث (P.P.)."),
       QStringLiteral("People speak English everywhere. -> English is spoken everywhere.")},
      {QStringLiteral(u"4. Direct <-> Reported Speech (غير المباشر)"),
       QStringLiteral(u"نحول الضمائر والأزمنة خطوة للماضي مع استخدام told / asked / ordered."),
       QStringLiteral("He said, \"I am busy.\" -> He said that he was busy.")},
      {QStringLiteral("5. Too ... to <-> So ... that"),
       QStringLiteral(u"too + صفة + to + مصدر  =  so + صفة + that + فاعل + can't/couldn't + مصدر."),
       QStringLiteral("The tea is too hot to drink. -> The tea is so hot that I can't drink it.")}};
  for (const Rule &r : rules) {
    auto *card = new CardFrame;
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->addWidget(textLabel(r.title, TextRole::subtitle, card, true));
    cardLayout->addWidget(textLabel(r.rule, TextRole::body, card, true));
    QLabel *example = textLabel(r.example, TextRole::caption, card, true);
    example->setLayoutDirection(Qt::LeftToRight);
    example->setAlignment(Qt::AlignLeft);
    cardLayout->addWidget(example);
    rewrite->addWidget(card);
  }
  rewrite->addWidget(new Divider);
  rewriteColumn_ = skillsHolder(rewrite);
  rewrite->addStretch(1);
  rewriteAnswer_ = new QLineEdit(this);
  rewriteAnswer_->setObjectName(QStringLiteral("rewriteAnswer"));
  rewriteAnswer_->setLayoutDirection(Qt::LeftToRight);
  rewriteAnswer_->setPlaceholderText(QStringLiteral(u"اكتب الجملة بعد إعادة الصياغة"));

  refreshSelectors();
  rebuildWriting();
  rebuildEvaluation();
  rebuildDialogue();
  rebuildRewrite();
  refreshCounter();
}

int ExamSkillsStudioPage::currentTab() const { return tabs_->currentIndex(); }
void ExamSkillsStudioPage::showTab(int index) { tabs_->setCurrentIndex(std::clamp(index, 0, 2)); }

QWidget *ExamSkillsStudioPage::selectorRow(QWidget *parent) {
  auto *selector = new UnifiedCurriculumSelector(CurriculumSelectorInputs{}, parent);
  selector->setObjectName(QStringLiteral("skillsSelector"));
  selectors_ << selector;
  return selector;
}

void ExamSkillsStudioPage::refreshSelectors() {
  for (UnifiedCurriculumSelector *selector : selectors_) {
    selector->setInputs({.gradeId = gradeId_,
                         .currentUnitNumber = unitNumber_,
                         .onGradeChanged =
                             [this](const QString &id) {
                               QMetaObject::invokeMethod(
                                   this, [this, id] { selectGrade(id); }, Qt::QueuedConnection);
                             },
                         .onUnitChanged =
                             [this](int unit) {
                               QMetaObject::invokeMethod(
                                   this, [this, unit] { selectUnit(unit); }, Qt::QueuedConnection);
                             },
                         .keyPrefix = QStringLiteral("skills")});
  }
}

void ExamSkillsStudioPage::selectGrade(const QString &gradeId) {
  const QString grade = UnitRevisionDataLoader::normalizeGradeId(gradeId);
  if (grade == gradeId_) return;
  gradeId_ = grade;
  stageKey_ = exam_skills_drills::stageKeyForGrade(grade);
  refreshSelectors();
  resetDrills();
  rebuildWriting();
  refreshCounter();
}

void ExamSkillsStudioPage::selectUnit(int unitNumber) {
  const int unit = std::clamp(unitNumber, 1, 6);
  if (unit == unitNumber_) return;
  unitNumber_ = unit;
  refreshSelectors();
  resetDrills();
}

void ExamSkillsStudioPage::resetDrills() {
  dialoguePosition_ = 0;
  rewritePosition_ = 0;
  answersShown_ = false;
  blankResults_.clear();
  rewriteResult_ = Mark::none;
  rewriteAnswer_->clear();
  for (QLineEdit *blank : blanks_) blank->clear();
  rebuildDialogue();
  rebuildRewrite();
  emit changed();
}

// Writing ------------------------------------------------------------------------------------

void ExamSkillsStudioPage::setStage(const QString &stageKey) {
  stageKey_ = stageKey;
  rebuildWriting();
  refreshCounter();
  emit changed();
}

void ExamSkillsStudioPage::refreshCounter() {
  const int words = writing_coach::wordCount(draft_->toPlainText());
  const int target = writing_coach::wordTarget(stageKey_);
  counter_->setText(QStringLiteral(u"الكلمات: ") + number_forms::fraction(words, target));
  setLabelColor(counter_,
                [reached = words >= target](const ThemeColors &c) { return reached ? c.success : c.primary; });
}

void ExamSkillsStudioPage::rebuildWriting() {
  clearLayout(writingColumn_);
  const QStringList stages{QStringLiteral("primary"), QStringLiteral("prep"), QStringLiteral("sec")};
  auto *chips = new ChoiceChips(
      {QStringLiteral(u"ابتدائي (50 كلمة)"), QStringLiteral(u"إعدادي (110 كلمة)"), QStringLiteral(u"ثانوي (170 كلمة)")},
      ChoiceChips::Mode::single);
  chips->setObjectName(QStringLiteral("stageChips"));
  chips->setSelected({static_cast<int>(std::max<qsizetype>(0, stages.indexOf(stageKey_)))});
  connect(chips, &ChoiceChips::selectionChanged, this, [this, chips, stages] {
    const int index = chips->selectedIndex();
    if (index >= 0 && stages[index] != stageKey_)
      QMetaObject::invokeMethod(
          this, [this, key = stages[index]] { setStage(key); }, Qt::QueuedConnection);
  });
  writingColumn_->addWidget(chips);
  auto *card = new CardFrame;
  auto *layout = new QVBoxLayout(card);
  layout->addWidget(textLabel(QStringLiteral(u"موضوعات مقترحة وجمل افتتاحية جاهزة:"), TextRole::subtitle, card, true));
  for (const QString &topic : writing_coach::topics(stageKey_)) {
    QLabel *line = textLabel(QStringLiteral("- ") + topic, TextRole::body, card, true);
    line->setLayoutDirection(Qt::LeftToRight);
    line->setAlignment(Qt::AlignLeft);
    layout->addWidget(line);
  }
  layout->addWidget(new Divider(card));
  layout->addWidget(textLabel(QStringLiteral(u"اضغط لإدراج جملة افتتاحية أو أداة ربط:"), TextRole::label, card, true));
  auto *chipBox = new QWidget(card);
  chipBox->setLayoutDirection(Qt::LeftToRight);
  auto *flow = new FlowLayout(chipBox, 6, 6);
  for (const QString &chip : writing_coach::openers(stageKey_) + writing_coach::linkingChips()) {
    auto *button = new QPushButton(bidi::isolateLeftToRight(chip), chipBox);
    button->setObjectName(QStringLiteral("writingChip"));
    button->setLayoutDirection(Qt::LeftToRight);
    applyAccentLook(button, AppTheme::current().primary, AccentLook::outlined);
    connect(button, &QPushButton::clicked, this, [this, chip] { insertChip(chip); });
    flow->addWidget(button);
  }
  layout->addWidget(chipBox);
  writingColumn_->addWidget(card);
}

void ExamSkillsStudioPage::insertChip(const QString &chip) {
  draft_->setPlainText(writing_coach::insertChip(draft_->toPlainText(), chip));
  draft_->moveCursor(QTextCursor::End);
}

void ExamSkillsStudioPage::checkOffline() {
  evaluation_ = WritingOfflineEvaluation::evaluate(draft_->toPlainText(), writing_coach::wordTarget(stageKey_));
  rebuildEvaluation();
  emit changed();
}

void ExamSkillsStudioPage::rebuildEvaluation() {
  clearLayout(evaluationColumn_);
  const bool aiBusy = aiWait_.isRunning();
  aiButton_->setEnabled(!aiBusy);
  aiButton_->setText(aiBusy ? QStringLiteral(u"جارٍ التقييم...") : QStringLiteral(u"تصحيح بالذكاء الاصطناعي"));
  evaluationColumn_->addWidget(aiWait_.newView(nullptr));
  if (evaluation_) {
    auto *card = new CardFrame;
    card->setObjectName(QStringLiteral("evaluationCard"));
    auto *layout = new QVBoxLayout(card);
    QLabel *summary =
        textLabel(QStringLiteral(u"التحليل الفوري: ") + arabicCount(evaluation_->words, arabic_nouns::word) +
                      QStringLiteral(" | ") + arabicCount(evaluation_->sentences, arabic_nouns::sentence) +
                      QStringLiteral(" | ") + arabicCount(evaluation_->linkingWords, arabic_nouns::linkingWord),
                  TextRole::subtitle, card, true);
    summary->setObjectName(QStringLiteral("evaluationSummary"));
    layout->addWidget(summary);
    for (const QString &line : evaluation_->feedback)
      layout->addWidget(textLabel(QString::fromUtf8("• ") + line, TextRole::body, card, true));
    evaluationColumn_->addWidget(card);
  }
  if (aiFeedback_) {
    auto *card = new CardFrame;
    card->setObjectName(QStringLiteral("aiFeedbackCard"));
    card->setFill(CardFrame::fixed(kSkillsViolet, 0.08));
    card->setBorder(CardFrame::fixed(kSkillsViolet, 0.4));
    auto *layout = new QVBoxLayout(card);
    QLabel *text = textLabel(*aiFeedback_, TextRole::body, card, true);
    text->setObjectName(QStringLiteral("aiFeedback"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    evaluationColumn_->addWidget(card);
  }
}

QCoro::Task<> ExamSkillsStudioPage::evaluateDraftWithAi() {
  const QString d = draft_->toPlainText().trimmed();
  if (d.isEmpty() || aiWait_.isRunning()) co_return;
  QPointer<ExamSkillsStudioPage> self = this;
  evaluation_ = WritingOfflineEvaluation::evaluate(d, writing_coach::wordTarget(stageKey_));
  if (!GeminiProxyService::isConfigured()) {
    // Nothing is sent without a configured proxy: the offline evaluation stands, and the card
    // says why no marking came, instead of a cloud that could not be reached.
    aiFeedback_ = GeminiProxyService::notConfiguredMessage();
    rebuildEvaluation();
    emit changed();
    co_return;
  }
  const QString stage = stageKey_;
  const Json contents = Json::array(
      {Json{{"role", "user"},
            {"parts", Json::array({Json{{"text", json::toStd(writing_coach::markingPrompt(d, stageKey_))}}})}}});
  const QStringList models = writing_coach::markingModels();
  QCoro::Task<GeminiReply> work = GeminiProxyService::ask(contents, models);
  const std::optional<GeminiReply> reply =
      co_await awaitCancellable(&aiWait_, QStringLiteral(u"جارٍ تصحيح موضوعك بالذكاء الاصطناعي..."),
                                GeminiProxyService::defaultTimeoutMs, std::move(work));
  if (!self || !reply) co_return;
  // Notes on a text the student has changed since, or for another stage, would mark the wrong
  // paragraph.
  if (draft_->toPlainText().trimmed() != d || stageKey_ != stage) {
    SnackBar::show(QStringLiteral(u"تغيّر موضوعك أثناء التصحيح، فلم تُعرض ملاحظات الذكاء الاصطناعي على النص السابق."
                                  u" أعد التصحيح لنصك الحالي."),
                   SnackBarKind::info);
    rebuildEvaluation();
    emit changed();
    co_return;
  }
  const QString refusal = ai_answer_bounds::refusal(*reply, writing_coach::kMarkingAnswerBounds);
  if (!refusal.isEmpty())
    aiFeedback_ = refusal;
  else
    aiFeedback_ = reply->text && !reply->text->trimmed().isEmpty()
                      ? *reply->text
                      : ai_failure_message::of(reply->failure, writing_coach::offlineNotice(),
                                               QStringLiteral(u"تم تقييم الفقرة أوفلاين بنجاح أعلاه."));
  rebuildEvaluation();
  emit changed();
}

// Dialogue -----------------------------------------------------------------------------------

QList<Json> ExamSkillsStudioPage::dialogues() const {
  return exam_skills_drills::dialoguesFor(ComprehensiveCurriculumBank::allUnits(), gradeId_, unitNumber_);
}

Json ExamSkillsStudioPage::currentDialogue() const {
  const QList<Json> items = dialogues();
  if (items.isEmpty()) return Json{{"text", ""}, {"answers", Json::array()}};
  return items[skillsPosition(dialoguePosition_, static_cast<int>(items.size()))];
}

void ExamSkillsStudioPage::rebuildDialogue() {
  // The blanks keep their text across redraws: only their rows are rebuilt.
  for (QLineEdit *blank : blanks_) {
    blank->hide();
    blank->setParent(this);
  }
  clearLayout(dialogueColumn_);
  const QList<Json> items = dialogues();
  const int n = static_cast<int>(items.size());
  const Json current = currentDialogue();
  auto *heading = new QHBoxLayout;
  QLabel *title = textLabel(QStringLiteral(u"تدريب محادثة #") +
                                QString::number(skillsPosition(dialoguePosition_, std::max(n, 1)) + 1) +
                                QStringLiteral(u" — Unit ") + QString::number(unitNumber_),
                            TextRole::subtitle, nullptr);
  title->setObjectName(QStringLiteral("dialogueHeading"));
  heading->addWidget(title, 1);
  QPushButton *next =
      skillsButton(QStringLiteral(u"محادثة أخرى"), QStringLiteral("nextDialogue"), nullptr, AccentLook::outlined);
  next->setEnabled(n >= 2);
  connect(next, &QPushButton::clicked, this, &ExamSkillsStudioPage::nextDialogue);
  heading->addWidget(next);
  dialogueColumn_->addLayout(heading);
  QLabel *text = skillsEnglishBox(QString::fromStdString(current.value("text", std::string())), nullptr,
                                  QStringLiteral("dialogueText"));
  dialogueColumn_->addWidget(text->parentWidget());

  const QStringList answers = exam_skills_drills::dialogueAnswers(current);
  const int shown = exam_skills_drills::shownBlanks(current);
  for (int i = 0; i < shown; ++i) {
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral(u"فراغ رقم (") + QString::number(i + 1) + QLatin1Char(')')));
    row->addWidget(blanks_[i], 1);
    blanks_[i]->show();
    auto *mark = new QLabel;
    mark->setObjectName(QStringLiteral("blankMark%1").arg(i + 1));
    const Mark result = blankResults_.value(i, Mark::none);
    if (result != Mark::none) {
      mark->setText(result == Mark::right ? QString::fromUtf8("✓") : QStringLiteral("ⓘ"));
      setLabelColor(mark, [result](const ThemeColors &c) { return result == Mark::right ? c.success : c.warning; });
    }
    row->addWidget(mark);
    dialogueColumn_->addLayout(row);
  }
  auto *buttons = new QHBoxLayout;
  QPushButton *check = skillsButton(QStringLiteral(u"تحقق من إجاباتي"), QStringLiteral("checkDialogue"), nullptr);
  check->setEnabled(!answers.isEmpty());
  connect(check, &QPushButton::clicked, this, &ExamSkillsStudioPage::checkDialogue);
  QPushButton *toggle =
      skillsButton(answersShown_ ? QStringLiteral(u"إخفاء الإجابات") : QStringLiteral(u"الإجابات النموذجية"),
                   QStringLiteral("toggleAnswers"), nullptr, AccentLook::tinted);
  connect(toggle, &QPushButton::clicked, this, &ExamSkillsStudioPage::toggleModelAnswers);
  buttons->addWidget(check);
  buttons->addWidget(toggle);
  buttons->addStretch(1);
  dialogueColumn_->addLayout(buttons);
  if (answersShown_) {
    auto *card = new CardFrame;
    card->setObjectName(QStringLiteral("modelAnswers"));
    auto *layout = new QVBoxLayout(card);
    layout->addWidget(textLabel(QStringLiteral(u"الإجابات النموذجية المقترحة:"), TextRole::subtitle, card, true));
    for (int i = 0; i < answers.size(); ++i) {
      QLabel *line = textLabel(QString::number(i + 1) + QStringLiteral(") ") + answers[i], TextRole::body, card, true);
      line->setLayoutDirection(Qt::LeftToRight);
      line->setAlignment(Qt::AlignLeft);
      layout->addWidget(line);
    }
    dialogueColumn_->addWidget(card);
  }
}

void ExamSkillsStudioPage::checkDialogue() {
  const Json current = currentDialogue();
  const QStringList answers = exam_skills_drills::dialogueAnswers(current);
  if (answers.isEmpty()) return;
  blankResults_.clear();
  for (int i = 0; i < exam_skills_drills::shownBlanks(current); ++i)
    blankResults_ << (exam_skills_drills::blankIsRight(blanks_[i]->text(), answers[i]) ? Mark::right : Mark::wrong);
  answersShown_ = true;
  rebuildDialogue();
  emit changed();
}

void ExamSkillsStudioPage::nextDialogue() {
  const int n = static_cast<int>(dialogues().size());
  if (n < 2) return;
  dialoguePosition_ = (dialoguePosition_ + 1) % n;
  answersShown_ = false;
  blankResults_.clear();
  for (QLineEdit *blank : blanks_) blank->clear();
  rebuildDialogue();
  emit changed();
}

void ExamSkillsStudioPage::toggleModelAnswers() {
  answersShown_ = !answersShown_;
  rebuildDialogue();
  emit changed();
}

// Rewrite ------------------------------------------------------------------------------------

QList<Json> ExamSkillsStudioPage::rewrites() const {
  return exam_skills_drills::rewritesFor(ComprehensiveCurriculumBank::allUnits(), gradeId_, unitNumber_);
}

Json ExamSkillsStudioPage::currentRewrite() const {
  const QList<Json> items = rewrites();
  if (items.isEmpty()) return exam_skills_drills::fallbackRewrite();
  return items[skillsPosition(rewritePosition_, static_cast<int>(items.size()))];
}

void ExamSkillsStudioPage::rebuildRewrite() {
  rewriteAnswer_->hide();
  rewriteAnswer_->setParent(this);
  clearLayout(rewriteColumn_);
  const int n = static_cast<int>(rewrites().size());
  const Json item = currentRewrite();
  auto *heading = new QHBoxLayout;
  QLabel *title = textLabel(QStringLiteral(u"تطبيق تفاعلي (") +
                                QString::number(skillsPosition(rewritePosition_, std::max(n, 1)) + 1) +
                                QLatin1Char('/') + QString::number(n) + QStringLiteral("):"),
                            TextRole::subtitle, nullptr);
  title->setObjectName(QStringLiteral("rewriteHeading"));
  heading->addWidget(title, 1);
  QPushButton *next =
      skillsButton(QStringLiteral(u"جملة أخرى"), QStringLiteral("nextRewrite"), nullptr, AccentLook::outlined);
  next->setEnabled(n >= 2);
  connect(next, &QPushButton::clicked, this, &ExamSkillsStudioPage::nextRewrite);
  heading->addWidget(next);
  rewriteColumn_->addLayout(heading);
  QLabel *raw =
      skillsEnglishBox(QString::fromStdString(item.value("raw", std::string())), nullptr, QStringLiteral("rewriteRaw"));
  rewriteColumn_->addWidget(raw->parentWidget());
  rewriteColumn_->addWidget(rewriteAnswer_);
  rewriteAnswer_->show();
  QPushButton *check = skillsButton(QStringLiteral(u"تحقق من الحل"), QStringLiteral("checkRewrite"), nullptr);
  connect(check, &QPushButton::clicked, this, &ExamSkillsStudioPage::checkRewrite);
  rewriteColumn_->addWidget(check, 0, Qt::AlignLeading);
  if (rewriteResult_ != Mark::none) {
    auto *box = new CardFrame;
    box->setObjectName(QStringLiteral("rewriteResult"));
    box->setStatus(rewriteResult_ == Mark::right ? &StatusColors::success : &StatusColors::warning);
    auto *layout = new QVBoxLayout(box);
    const bool right = rewriteResult_ == Mark::right;
    QLabel *text =
        textLabel(right ? QStringLiteral(u"صحيح! إجابة مطابقة تماماً.")
                        : QStringLiteral(u"الحل النموذجي: ") + QString::fromStdString(item.value("ans", std::string())),
                  TextRole::body, box, true);
    text->setObjectName(QStringLiteral("rewriteResultText"));
    if (!right) {
      text->setLayoutDirection(Qt::LeftToRight);
      text->setAlignment(Qt::AlignLeft);
    }
    layout->addWidget(text);
    rewriteColumn_->addWidget(box);
  }
}

void ExamSkillsStudioPage::checkRewrite() {
  rewriteResult_ =
      exam_skills_drills::rewriteIsRight(rewriteAnswer_->text(), currentRewrite()) ? Mark::right : Mark::wrong;
  rebuildRewrite();
  emit changed();
}

void ExamSkillsStudioPage::nextRewrite() {
  const int n = static_cast<int>(rewrites().size());
  if (n < 2) return;
  rewritePosition_ = (rewritePosition_ + 1) % n;
  rewriteAnswer_->clear();
  rewriteResult_ = Mark::none;
  rebuildRewrite();
  emit changed();
}

#include "moc_exam_skills_studio_page.cpp"
