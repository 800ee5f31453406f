#include "assignments_screens/teacher_bank_and_assignments_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "assignments/assignment_code.h"
#include "assignments/bank_question_extraction.h"
#include "assignments/custom_bank_worksheet_pdf_builder.h"
#include "assignments/custom_teacher_bank_service.h"
#include "assignments/interactive_assignment_service.h"
#include "assignments_screens/assignment_create_dialog.h"
#include "assignments_screens/assignment_honor_hand_over.h"
#include "assignments_screens/assignment_results_sheet.h"
#include "assignments_screens/bank_question_dialogs.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clipboard.h"
#include "platform/core/theme_accents.h"
#include "platform/core/bidi_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/text_limits.h"
#include "platform/ui/icon_tab_bar.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/tappable_card.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/modal_outcome.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "services/ai_failure_message.h"
#include "services/gemini_proxy_service.h"
#include "worksheets/certificates_and_honor_board_page.h"
#include "worksheets/teacher_print_name.h"
#include "worksheets/vocabulary_dictation_page.h"
#include "platform/ui/typed_length.h"

namespace {
constexpr int kBankSnackMs = 4000;
// The question cards the bank tab lays out; a card each for thousands would stop the window.
constexpr qsizetype kShownQuestionCards = 100;
const QColor kBankResultsTeal(ThemeAccents::deepTeal);

QPushButton *bankPageButton(const QString &text, const QString &name, const QString &icon, QWidget *parent,
                            AccentLook look = AccentLook::tinted) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(name);
  // The primary colour is read again after a switch: navy in light, the light blue of dark
  // (the navy a button kept from its creation vanished on the dark page).
  AppTheme::follow(button, [button, look, icon] { applyAccentLook(button, AppTheme::current().primary, look, icon); });
  return button;
}

// The icon's colour is read again after every switch between light and dark.
QToolButton *bankPageToolButton(const QString &icon, const QString &tooltip, const QString &name,
                                const std::function<QColor(const ThemeColors &)> &color, QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(tooltip);
  AppTheme::follow(button, [button, icon, color] { button->setIcon(Icons::icon(icon, color(AppTheme::current()))); });
  button->setAutoRaise(true);
  return button;
}

QCoro::Task<bool> bankPageRecordDictation(QString code, DictationResultEntry entry) {
  AssignmentResultEntry result;
  result.studentName = entry.studentName;
  result.score = entry.score;
  result.total = entry.total;
  result.submittedAtIso = entry.submittedAtIso;
  co_return co_await InteractiveAssignmentService::recordResult(code, result);
}
}  // namespace

TeacherBankAndAssignmentsPage::TeacherBankAndAssignmentsPage(TeacherBankAndAssignmentsInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)), teacherName_(teacher_print_name::kDefaultName) {
  setObjectName(QStringLiteral("teacherBankAndAssignmentsPage"));
  setLayoutDirection(Qt::RightToLeft);
  // The extraction button and the wait's row follow the extraction's wait.
  connect(&extractWait_, &CancellableWait::changed, this, &TeacherBankAndAssignmentsPage::rebuildBankTab);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto *bar = new PageAppBar(inputs_.studentMode ? QStringLiteral(u"تحديات وواجبات المعلم بالكود")
                                                 : QStringLiteral(u"بنك أسئلتي وواجبات الكود"),
                             this);
  layout->addWidget(bar);
  if (!inputs_.studentMode) {
    tabs_ = new IconTabBar(this);
    tabs_->setObjectName(QStringLiteral("bankTabs"));
    tabs_->setExpanding(true);
    tabs_->addTab(QStringLiteral(u"بنك أسئلتي الخاص"));
    tabs_->addTab(QStringLiteral(u"واجبات الكود التفاعلية"));
    AppTheme::follow(tabs_, [tabs = tabs_] {
      const QColor color = AppTheme::current().onSurface;
      tabs->setTabGlyph(0, Icons::icon(QStringLiteral("folder_open"), color));
      tabs->setTabGlyph(1, Icons::icon(QStringLiteral("quiz"), color));
    });
    layout->addWidget(tabs_);
  }
  body_ = new QStackedWidget(this);
  body_->addWidget(busyView(QStringLiteral("bankLoading"), body_));
  pages_ = new QStackedWidget(body_);
  const auto makeColumn = [this](const QString &name) {
    return addScrollingPage(pages_, name, QMargins(16, 12, 16, 16));
  };
  if (!inputs_.studentMode) bankColumn_ = makeColumn(QStringLiteral("bankTab"));
  assignmentsColumn_ = makeColumn(QStringLiteral("assignmentsTab"));
  body_->addWidget(pages_);
  layout->addWidget(body_, 1);
  if (tabs_) {
    tabs_->setCurrentIndex(std::clamp(inputs_.initialTab, 0, 1));
    pages_->setCurrentIndex(tabs_->currentIndex());
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
  }
  refreshBody();
  runDetached(loadAll());
}

int TeacherBankAndAssignmentsPage::currentTab() const { return tabs_ ? tabs_->currentIndex() : 0; }

void TeacherBankAndAssignmentsPage::showTab(int index) {
  if (tabs_) tabs_->setCurrentIndex(std::clamp(index, 0, 1));
}

QCoro::Task<> TeacherBankAndAssignmentsPage::loadAll() {
  QPointer<TeacherBankAndAssignmentsPage> self = this;
  const QString name = teacher_print_name::resolved();
  const StoredBank bank = CustomTeacherBankService::readBank();
  const LocalAssignments local = InteractiveAssignmentService::readLocal();
  if (!self) co_return;
  teacherName_ = name;
  bank_ = bank.questions;
  assignments_ = local.assignments;
  loading_ = false;
  // What either store kept aside is told by the preference store's notices, both on one bar.
  refreshBody();
  emit loaded();
  if (inputs_.studentMode && !inputs_.assignmentCode.trimmed().isEmpty()) {
    if (nameField_->text().trimmed().isEmpty()) nameField_->setFocus();
    // Once the page is on screen: its task opens over it, not under it.
    QMetaObject::invokeMethod(
        this, [this] { runDetached(joinAssignmentByCode()); }, Qt::QueuedConnection);
  }
}

void TeacherBankAndAssignmentsPage::refreshBody() {
  body_->setCurrentIndex(loading_ ? 0 : 1);
  if (loading_) return;
  rebuildBankTab();
  rebuildAssignmentsTab();
}

// Bank tab ----------------------------------------------------------------------------------

void TeacherBankAndAssignmentsPage::saveBank() { runDetached(CustomTeacherBankService::saveQuestions(bank_)); }

void TeacherBankAndAssignmentsPage::addQuestion(const CustomTeacherQuestion &question) {
  if (const QString refusal = CustomTeacherBankService::fullRefusal(bank_.size(), 1); !refusal.isEmpty()) {
    SnackBar::show(refusal, SnackBarKind::error, kBankSnackMs);
    return;
  }
  bank_.prepend(question);
  saveBank();
  rebuildBankTab();
  emit bankChanged();
}

void TeacherBankAndAssignmentsPage::removeQuestion(int index) {
  if (index < 0 || index >= bank_.size()) return;
  bank_.removeAt(index);
  saveBank();
  rebuildBankTab();
  emit bankChanged();
}

QCoro::Task<> TeacherBankAndAssignmentsPage::extractFromText(QString text) {
  text = text.trimmed();
  if (text.isEmpty() || extractWait_.isRunning()) co_return;
  if (!GeminiProxyService::isConfigured()) {
    SnackBar::show(GeminiProxyService::notConfiguredMessage(), SnackBarKind::info, kBankSnackMs);
    co_return;
  }
  if (const QString refusal =
          text_limits::refusal(QStringLiteral(u"النص الملصوق"), text, bank_question_extraction::kPastedTextMaxChars);
      !refusal.isEmpty()) {
    SnackBar::show(refusal, SnackBarKind::error, kBankSnackMs);
    co_return;
  }
  // A full bank is told before anything is sent.
  if (const QString refusal = CustomTeacherBankService::fullRefusal(bank_.size(), 1); !refusal.isEmpty()) {
    SnackBar::show(refusal, SnackBarKind::error, kBankSnackMs);
    co_return;
  }
  QPointer<TeacherBankAndAssignmentsPage> self = this;
  QCoro::Task<BankExtraction> work = CustomTeacherBankService::extractFromTextWithAi(text);
  const std::optional<BankExtraction> extracted =
      co_await awaitCancellable(&extractWait_, QStringLiteral(u"جارٍ استخراج الأسئلة من النص..."),
                                GeminiProxyService::defaultTimeoutMs, std::move(work));
  if (!self || !extracted) co_return;
  if (!extracted->refusal.isEmpty()) {
    SnackBar::show(extracted->refusal, SnackBarKind::error, kBankSnackMs);
  } else if (!extracted->answered) {
    SnackBar::show(ai_failure_message::of(extracted->failure,
                                          QStringLiteral(u"تعذر الاستخراج حالياً؛ تأكد من الاتصال وحاول مجدداً."),
                                          QStringLiteral(u"لم يُضف شيء إلى بنكك؛ حاول مجدداً.")),
                   SnackBarKind::error, kBankSnackMs);
  } else if (extracted->value.value_or(QList<CustomTeacherQuestion>{}).isEmpty()) {
    SnackBar::show(extracted->leftOut.isEmpty()
                       ? QStringLiteral(u"لم يحمل رد الذكاء الاصطناعي سؤالاً صالحاً (نص السؤال وإجابته)، فلم يُضف"
                                        u" شيء إلى بنكك. حاول مرة أخرى.")
                       : extracted->leftOut.unusableSentence(arabic_nouns::question) +
                             QStringLiteral(u" لم يُضف شيء إلى بنكك؛ حاول مرة أخرى."),
                   SnackBarKind::error, kBankSnackMs);
  } else if (const QString full = CustomTeacherBankService::fullRefusal(bank_.size(), extracted->value->size());
             !full.isEmpty()) {
    SnackBar::show(full, SnackBarKind::error, kBankSnackMs);
  } else {
    const QList<CustomTeacherQuestion> &questions = *extracted->value;
    bank_ = questions + bank_;
    saveBank();
    rebuildBankTab();
    emit bankChanged();
    const QString done = QStringLiteral(u"تم استخراج وحفظ ") + arabicCount(questions.size(), arabic_nouns::question) +
                         QStringLiteral(u" في بنكك الخاص.");
    if (extracted->leftOut.isEmpty())
      SnackBar::show(done, SnackBarKind::success, kBankSnackMs);
    else
      SnackBar::show(done + QLatin1Char(' ') + extracted->leftOut.sentence(arabic_nouns::question),
                     SnackBarKind::warning, 2 * kBankSnackMs);
  }
}

QCoro::Task<> TeacherBankAndAssignmentsPage::exportBankPdf() {
  if (bank_.isEmpty()) co_return;
  QPointer<TeacherBankAndAssignmentsPage> self = this;
  const QByteArray bytes = co_await CustomBankWorksheetPdfBuilder::buildPdfBytes(
      bank_, teacherName_, CustomBankWorksheetPdfBuilder::worksheetTitle(static_cast<int>(bank_.size())));
  if (!self) co_return;
  if (bytes.isEmpty()) {
    SnackBar::show(QStringLiteral(u"تعذر إنشاء ملف PDF لبنك الأسئلة، حاول مرة أخرى."), SnackBarKind::error,
                   kBankSnackMs);
    co_return;
  }
  pdf_output::share(bytes, CustomBankWorksheetPdfBuilder::fileName);
}

QCoro::Task<> TeacherBankAndAssignmentsPage::showAddQuestionDialog() {
  QPointer<TeacherBankAndAssignmentsPage> self = this;
  const std::optional<CustomTeacherQuestion> question = co_await bank_question_dialogs::askQuestion(this);
  if (self && question) addQuestion(*question);
}

QCoro::Task<> TeacherBankAndAssignmentsPage::showExtractDialog() {
  QPointer<TeacherBankAndAssignmentsPage> self = this;
  const std::optional<QString> text = co_await bank_question_dialogs::askText(this);
  if (self && text && !text->isEmpty()) co_await extractFromText(*text);
}

void TeacherBankAndAssignmentsPage::rebuildBankTab() {
  if (!bankColumn_ || loading_) return;
  clearLayout(bankColumn_);
  auto *buttons = new QWidget;
  auto *flow = new FlowLayout(buttons, 8, 8);
  QPushButton *add = bankPageButton(QStringLiteral(u"إضافة سؤال"), QStringLiteral("addQuestionButton"),
                                    QStringLiteral("add"), buttons);
  connect(add, &QPushButton::clicked, this, [this] { runDetached(showAddQuestionDialog()); });
  flow->addWidget(add);
  const bool extracting = extractWait_.isRunning();
  QPushButton *ai =
      bankPageButton(extracting ? QStringLiteral(u"جارٍ الاستخراج...") : QStringLiteral(u"استخراج من نص بالـ AI"),
                     QStringLiteral("extractButton"),
                     extracting ? QStringLiteral("progress") : QStringLiteral("auto_awesome"), buttons);
  ai->setEnabled(!extracting);
  connect(ai, &QPushButton::clicked, this, [this] { runDetached(showExtractDialog()); });
  flow->addWidget(ai);
  QPushButton *pdf = bankPageButton(QStringLiteral(u"تصدير PDF (") + QString::number(bank_.size()) + QLatin1Char(')'),
                                    QStringLiteral("exportButton"), QStringLiteral("print"), buttons);
  pdf->setEnabled(!bank_.isEmpty());
  connect(pdf, &QPushButton::clicked, this, [this] { runDetached(exportBankPdf()); });
  flow->addWidget(pdf);
  bankColumn_->addWidget(buttons);
  bankColumn_->addWidget(extractWait_.newView(nullptr));
  if (bank_.isEmpty()) {
    QLabel *empty =
        textLabel(QStringLiteral(u"احفظ هنا أسئلتك الخاصة أو استخرج أسئلة من أي نص لتصديرها كأوراق عمل لاحقاً."),
                  TextRole::body, nullptr, true);
    empty->setObjectName(QStringLiteral("bankEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    bankColumn_->addStretch(1);
    bankColumn_->addWidget(empty);
    bankColumn_->addStretch(1);
    return;
  }
  // A bank stored before it had a bound may hold thousands: the newest are laid out, the rest
  // stay in the bank and in its PDF, and the tab says so.
  const int shown = static_cast<int>(std::min<qsizetype>(bank_.size(), kShownQuestionCards));
  if (shown < bank_.size()) {
    QLabel *note = textLabel(
        QStringLiteral(u"تظهر هنا أحدث %1 من %2 في بنكك؛ البقية محفوظة كما هي وتُصدَّر كلها في"
                       u" ملف PDF.")
            .arg(arabicCount(shown, arabic_nouns::question), arabicCount(bank_.size(), arabic_nouns::question)),
        TextRole::label, nullptr, true);
    note->setObjectName(QStringLiteral("bankShownNote"));
    bankColumn_->addWidget(note);
  }
  for (int i = 0; i < shown; ++i) {
    const CustomTeacherQuestion &q = bank_[i];
    auto *card = new CardFrame;
    card->setObjectName(QStringLiteral("questionCard"));
    auto *row = new QHBoxLayout(card);
    auto *texts = new QVBoxLayout;
    QLabel *prompt = textLabel(q.prompt, TextRole::subtitle, card, true);
    texts->addWidget(prompt);
    const QString answer = bidi::firstStrongDirection(q.answer) == bidi::Direction::leftToRight
                               ? bidi::isolateOwnDirection(q.answer)
                               : q.answer;
    QLabel *meta = textLabel(custom_question_kind::label(q.kind) + QStringLiteral(u" • الإجابة: ") + answer,
                             TextRole::label, card, true);
    setLabelColor(meta, [](const ThemeColors &c) { return c.success; });
    texts->addWidget(meta);
    row->addLayout(texts, 1);
    QToolButton *bin = bankPageToolButton(
        QStringLiteral("delete"), QStringLiteral(u"حذف"), QStringLiteral("deleteQuestion"),
        [](const ThemeColors &c) { return c.danger; }, card);
    connect(bin, &QToolButton::clicked, this, [this, i] { removeQuestion(i); });
    row->addWidget(bin);
    bankColumn_->addWidget(card);
  }
  bankColumn_->addStretch(1);
}

// Assignments tab ---------------------------------------------------------------------------

QWidget *TeacherBankAndAssignmentsPage::codeBox(QWidget *parent) {
  auto *card = new CardFrame(parent);
  card->setObjectName(QStringLiteral("codeBox"));
  auto *layout = new QVBoxLayout(card);
  layout->addWidget(
      textLabel(QStringLiteral(u"دخول واجب تسميع أو لعبة بالكود (للطلاب):"), TextRole::subtitle, card, true));
  layout->addWidget(new QLabel(QStringLiteral(u"اسم الطالب الثلاثي"), card));
  const QString name = nameField_ ? nameField_->text() : inputs_.studentName;
  const QString code = codeField_ ? codeField_->text() : inputs_.assignmentCode;
  nameField_ = new QLineEdit(name, card);
  nameField_->setObjectName(QStringLiteral("studentNameField"));
  typed_length::limit(nameField_, text_limits::kNameMaxChars, QStringLiteral(u"اسم الطالب"));
  nameField_->setPlaceholderText(QStringLiteral(u"اكتب اسمك ليظهر عند المعلم مع درجتك"));
  layout->addWidget(nameField_);
  auto *row = new QHBoxLayout;
  codeField_ = new QLineEdit(code, card);
  codeField_->setObjectName(QStringLiteral("assignmentCodeField"));
  codeField_->setPlaceholderText(QStringLiteral(u"أدخل كود الواجب (6 أحرف)"));
  codeField_->setInputMethodHints(Qt::ImhUppercaseOnly);
  codeField_->setLayoutDirection(Qt::LeftToRight);
  row->addWidget(codeField_, 1);
  QPushButton *start =
      bankPageButton(QStringLiteral(u"ابدأ الآن"), QStringLiteral("joinButton"), QString(), card, AccentLook::filled);
  connect(start, &QPushButton::clicked, this, [this] { runDetached(joinAssignmentByCode()); });
  connect(codeField_, &QLineEdit::returnPressed, this, [this] { runDetached(joinAssignmentByCode()); });
  row->addWidget(start);
  layout->addLayout(row);
  return card;
}

QWidget *TeacherBankAndAssignmentsPage::assignmentCard(const InteractiveAssignmentData &a, QWidget *parent) {
  // Tapping the card opens its results, as its results button does.
  const auto openResults = [this, a] { runDetached(showResultsSheet(a)); };
  auto *card = new TappableCard(openResults, parent);
  card->setObjectName(QStringLiteral("assignmentCard_") + a.code);
  auto *row = new QHBoxLayout(card);
  auto *texts = new QVBoxLayout;
  texts->addWidget(textLabel(a.title, TextRole::subtitle, card, true));
  QLabel *meta = textLabel(assignment_create_dialog::taskLabel(a.taskType) + QString::fromUtf8(" • ") +
                               assignment_honor_hand_over::gradeAndUnit(a) + QStringLiteral(u" • الكود: ") +
                               bidi::isolateLeftToRight(a.code) + QString::fromUtf8(" • ") +
                               arabicCount(a.results.size(), arabic_nouns::submission),
                           TextRole::caption, card, true);
  meta->setObjectName(QStringLiteral("assignmentMeta"));
  texts->addWidget(meta);
  row->addLayout(texts, 1);
  QToolButton *results = bankPageToolButton(
      QStringLiteral("dashboard_customize"),
      QStringLiteral(u"نتائج الطلاب (") + QString::number(a.results.size()) + QLatin1Char(')'),
      QStringLiteral("resultsButton"),
      [](const ThemeColors &c) { return c.dark ? kBankResultsTeal.lighter(170) : kBankResultsTeal; }, card);
  connect(results, &QToolButton::clicked, this, openResults);
  QToolButton *copy = bankPageToolButton(
      QStringLiteral("share"), QStringLiteral(u"نسخ رسالة الكود"), QStringLiteral("copyButton"),
      [](const ThemeColors &c) { return c.onSurface; }, card);
  connect(copy, &QToolButton::clicked, this, [this, a] { copyAssignmentMessage(a); });
  QToolButton *open = bankPageToolButton(
      QStringLiteral("arrow_left"), QStringLiteral(u"معاينة / فتح"), QStringLiteral("openButton"),
      [](const ThemeColors &c) { return c.onSurface; }, card);
  connect(open, &QToolButton::clicked, this, [this, a] { runDetached(launchAssignment(a, false, std::nullopt)); });
  row->addWidget(results);
  row->addWidget(copy);
  row->addWidget(open);
  return card;
}

void TeacherBankAndAssignmentsPage::rebuildAssignmentsTab() {
  if (loading_) return;
  clearLayout(assignmentsColumn_);
  assignmentsColumn_->addWidget(codeBox(nullptr));
  if (!inputs_.studentMode) {
    QPushButton *create =
        bankPageButton(QStringLiteral(u"إنشاء كود واجب تسميع أو لعبة جديدة للطلاب"),
                       QStringLiteral("createAssignmentButton"), QStringLiteral("add"), nullptr, AccentLook::filled);
    connect(create, &QPushButton::clicked, this, [this] { runDetached(showCreateAssignmentDialog()); });
    assignmentsColumn_->addWidget(create);
    for (const InteractiveAssignmentData &a : assignments_) assignmentsColumn_->addWidget(assignmentCard(a, nullptr));
  }
  assignmentsColumn_->addStretch(1);
}

QCoro::Task<> TeacherBankAndAssignmentsPage::createAssignment(AssignmentChoice choice) {
  QPointer<TeacherBankAndAssignmentsPage> self = this;
  const QString title = choice.title.trimmed().isEmpty() ? QStringLiteral(u"واجب تفاعلي") : choice.title.trimmed();
  const CreatedAssignment created = co_await InteractiveAssignmentService::createAssignment(
      choice.gradeId, choice.taskType, teacherName_, title, choice.unitNumber);
  if (!self) co_return;
  assignments_.prepend(created.assignment);
  rebuildAssignmentsTab();
  emit assignmentsChanged();
  if (created.published) {
    SnackBar::show(QStringLiteral(u"تم إنشاء كود الواجب بنجاح: ") + created.assignment.code, SnackBarKind::success,
                   kBankSnackMs);
  } else {
    SnackBar::show(QStringLiteral(u"تعذر نشر الواجب في السحابة؛ الكود ") + created.assignment.code +
                       QStringLiteral(u" يعمل على هذا الجهاز فقط. تأكد من الاتصال وأنشئ كوداً جديداً."),
                   SnackBarKind::error, kBankSnackMs);
  }
}

QCoro::Task<> TeacherBankAndAssignmentsPage::showCreateAssignmentDialog() {
  QPointer<TeacherBankAndAssignmentsPage> self = this;
  const std::optional<AssignmentChoice> choice = co_await assignment_create_dialog::ask(this);
  if (self && choice) co_await createAssignment(*choice);
}

void TeacherBankAndAssignmentsPage::copyAssignmentMessage(const InteractiveAssignmentData &a) {
  Clipboard::setText(a.title + QLatin1Char('\n') + assignment_create_dialog::taskLabel(a.taskType) +
                     QStringLiteral(" (") + a.teacherName + QStringLiteral(")\n") +
                     QStringLiteral(u"افتح التطبيق ← تحديات وواجبات المعلم بالكود ← أدخل الكود: ") + a.code);
  SnackBar::show(QStringLiteral(u"تم نسخ كود الواجب: ") + a.code, SnackBarKind::info, kBankSnackMs);
}

void TeacherBankAndAssignmentsPage::replaceAssignment(const InteractiveAssignmentData &assignment) {
  for (InteractiveAssignmentData &a : assignments_) {
    if (a.code == assignment.code) {
      a = assignment;
      rebuildAssignmentsTab();
      emit assignmentsChanged();
      return;
    }
  }
}

void TeacherBankAndAssignmentsPage::openHonorBoard(const InteractiveAssignmentData &assignment) {
  CertificatesAndHonorBoardPage::openOnHonorBoard(assignment.title, assignment_honor_hand_over::recipients(assignment),
                                                  assignment_honor_hand_over::honorEntries(assignment));
}

QCoro::Task<> TeacherBankAndAssignmentsPage::showResultsSheet(InteractiveAssignmentData assignment) {
  QPointer<TeacherBankAndAssignmentsPage> self = this;
  auto shown = std::make_shared<InteractiveAssignmentData>(assignment);
  std::function<void(const InteractiveAssignmentData &)> onRefreshed = [self,
                                                                        shown](const InteractiveAssignmentData &a) {
    *shown = a;
    if (self) self->replaceAssignment(a);
  };
  const bool certificates = co_await AssignmentResultsSheet::show(window(), assignment, std::move(onRefreshed));
  if (self && certificates) openHonorBoard(*shown);
}

void TeacherBankAndAssignmentsPage::reloadLocalAssignments() {
  assignments_ = InteractiveAssignmentService::readLocal().assignments;
  rebuildAssignmentsTab();
  emit assignmentsChanged();
}

QCoro::Task<> TeacherBankAndAssignmentsPage::launchAssignment(InteractiveAssignmentData assignment,
                                                              bool recordSubmission,
                                                              std::optional<QString> studentName) {
  QPointer<TeacherBankAndAssignmentsPage> self = this;
  const std::optional<QString> code = recordSubmission ? std::optional<QString>(assignment.code) : std::nullopt;
  QWidget *screen = nullptr;
  if (assignment.taskType == AssignmentTaskType::dictation) {
    VocabularyDictationInputs in;
    in.gradeId = assignment.gradeId;
    in.unitNumber = assignment.unitNumber;
    in.assignmentCode = code;
    in.studentName = studentName;
    in.itemCount = assignment.itemCount;
    in.recordResult = bankPageRecordDictation;
    screen = new VocabularyDictationPage(std::move(in));
  } else if (inputs_.gamesPage) {
    screen = inputs_.gamesPage({assignment.gradeId, assignment.unitNumber, code, studentName});
  }
  Navigator *navigator = Navigator::root();
  if (!screen || !navigator) {
    delete screen;
    co_return;
  }
  // Resolved when the task screen is gone (popped or dropped with the stack).
  ModalOutcome closed;
  connect(screen, &QObject::destroyed, &closed, [&closed] { closed.dismiss(); });
  navigator->push(screen);
  emit launched(screen);
  co_await closed.wait();
  if (self && !inputs_.studentMode) reloadLocalAssignments();
}

QCoro::Task<> TeacherBankAndAssignmentsPage::joinAssignmentByCode() {
  const QString code = assignment_code::normalize(codeField_->text());
  if (code.isEmpty()) co_return;
  const QString name = nameField_->text().trimmed();
  if (inputs_.studentMode && name.isEmpty()) {
    SnackBar::show(QStringLiteral(u"من فضلك اكتب اسمك أولاً قبل الدخول للواجب."), SnackBarKind::warning, kBankSnackMs);
    co_return;
  }
  QPointer<TeacherBankAndAssignmentsPage> self = this;
  const std::optional<InteractiveAssignmentData> found = co_await InteractiveAssignmentService::findByCode(code);
  if (!self) co_return;
  if (!found) {
    SnackBar::show(QStringLiteral(u"لم يتم العثور على واجب بهذا الكود."), SnackBarKind::error, kBankSnackMs);
    co_return;
  }
  co_await launchAssignment(*found, !name.isEmpty(), name.isEmpty() ? std::nullopt : std::optional<QString>(name));
}

#include "moc_teacher_bank_and_assignments_page.cpp"
