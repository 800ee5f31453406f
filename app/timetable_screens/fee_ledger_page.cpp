#include "timetable_screens/office_centred_note.h"
#include "timetable_screens/fee_ledger_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/progress_accent.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/icons.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/work_progress_dialog.h"
#include "teacher_accounts/whatsapp_launch_helper.h"
#include "teacher_groups/ledger_rounding.h"
#include "timetable/fee_reminder_text.h"
#include "timetable_screens/fee_ledger_page_state.h"
#include "timetable_screens/fee_monthly_fee_dialog.h"
#include "timetable_screens/fee_student_list_model.h"
#include "timetable_screens/fee_student_list_view.h"
#include "platform/ui/style_role.h"

namespace {

const QStringList kFilters = {QStringLiteral("all"), QStringLiteral("paid"), QStringLiteral("due"),
                              QStringLiteral("exempt")};

// One figure of the summary card: its label small and pale over the amount in heavy type.
QWidget *kpi(const QString &label, const QString &value, const QString &objectName, CardFrame::ColorRole color,
             QWidget *parent) {
  auto *box = new QWidget(parent);
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  QLabel *caption = textLabel(label, TextRole::caption, box);
  setLabelColor(caption, [](const ThemeColors &c) { return c.onBrandVariant; });
  QLabel *figure = textLabel(value, TextRole::title, box);
  figure->setObjectName(objectName);
  setLabelColor(figure, std::move(color));
  column->addWidget(caption);
  column->addWidget(figure);
  return box;
}

}  // namespace

TeacherFinanceLedgerPage::TeacherFinanceLedgerPage(std::optional<QString> groupId, QWidget *parent)
    : QWidget(parent), state_(new FeeLedgerPageState(std::move(groupId), this)) {
  setObjectName(QStringLiteral("teacherFinanceLedgerPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  appBar_ = new PageAppBar(QStringLiteral(u"الخزينة المالية والتحصيل الشهري"), this);
  appBar_->setFill(QColor::fromRgb(ThemeAccents::navy));
  exportButton_ = appBar_->addIconAction(QStringLiteral("article"), QStringLiteral(u"تصدير كشف التحصيل PDF"),
                                         QStringLiteral("exportFinancePdf"));
  connect(exportButton_, &QToolButton::clicked, this, [this] { runDetached(exportFinancePdf()); });
  layout->addWidget(appBar_);

  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("feeKeptAsideNotice"));
  setStyleRole(notice_, StyleRole::errorBanner);
  notice_->setWordWrap(true);
  auto *notices = new QVBoxLayout;
  notices->setContentsMargins(16, 8, 16, 0);
  notices->addWidget(notice_);
  layout->addLayout(notices);

  body_ = new QStackedWidget(this);
  loadingView_ = busyView(QStringLiteral("feeLoadingView"), body_);
  body_->addWidget(loadingView_);
  emptyView_ = officeCentredNote(
      QStringLiteral(u"أنشئ مجموعة وأضف طلابك أولاً من \"إدارة المجموعات\" لمتابعة التحصيل الشهري هنا."),
      QStringLiteral("feeNoGroups"), body_);
  body_->addWidget(emptyView_);
  auto *scroll = new QScrollArea(body_);
  scroll->setObjectName(QStringLiteral("feeLedgerScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  ledgerView_ = new QWidget(scroll);
  auto *ledger = new QVBoxLayout(ledgerView_);
  ledger->setContentsMargins(16, 12, 16, 24);
  ledger->setSpacing(12);
  heading_ = new QVBoxLayout;
  heading_->setContentsMargins(0, 0, 0, 0);
  heading_->setSpacing(12);
  ledger->addLayout(heading_);
  students_ = new FeeStudentListModel(this);
  studentList_ = new FeeStudentListView(students_, ledgerView_);
  connect(studentList_, &FeeStudentListView::statusChosen, this, [this](int row, FeeStatus status) {
    const FeeListedStudent &entry = students_->listed(row);
    runDetached(state_->setStudentFeeStatus(entry.groupId, entry.student.id, status));
  });
  connect(studentList_, &FeeStudentListView::reminderPressed, this, [this](int row) {
    const FeeListedStudent &entry = students_->listed(row);
    for (const TeacherGroup &group : state_->groups())
      if (group.id == entry.groupId) runDetached(sendFeeReminderWhatsApp(group, entry.student));
  });
  // The list's own rows are its cards; the gap below the last one stands for the spacing.
  ledger->addWidget(studentList_);
  noStudents_ = officeCentredNote(QStringLiteral(u"لا يوجد طلاب في هذا التصنيف حالياً."),
                                  QStringLiteral("feeNoStudents"), ledgerView_);
  ledger->addWidget(noStudents_);
  ledger->addStretch(1);
  scroll->setWidget(ledgerView_);
  body_->addWidget(scroll);
  layout->addWidget(body_, 1);

  connect(state_, &FeeLedgerPageState::changed, this, &TeacherFinanceLedgerPage::showState);
  AppTheme::onSwitch(this, [this] { rebuildLedger(); });
  showState();
  runDetached(state_->load());
}

TeacherFinanceLedgerPage::~TeacherFinanceLedgerPage() = default;

void TeacherFinanceLedgerPage::showState() {
  notice_->setText(state_->keptAsideNotice());
  notice_->setVisible(!state_->keptAsideNotice().isEmpty());
  const bool exporting = state_->isExporting();
  exportButton_->setEnabled(!exporting && !state_->groups().isEmpty() && !state_->isLoading());
  exportButton_->setIcon(Icons::icon(exporting ? QStringLiteral("progress") : QStringLiteral("article"), Qt::white));
  if (state_->isLoading()) {
    body_->setCurrentWidget(loadingView_);
    return;
  }
  if (state_->groups().isEmpty()) {
    body_->setCurrentWidget(emptyView_);
    return;
  }
  rebuildLedger();
  body_->setCurrentWidget(body_->widget(2));
}

void TeacherFinanceLedgerPage::rebuildLedger() {
  if (state_->isLoading() || state_->groups().isEmpty()) return;
  clearLayout(heading_);
  heading_->addWidget(buildGroupPicker(ledgerView_));
  heading_->addWidget(buildSummaryCard(ledgerView_));
  heading_->addWidget(buildFilterChips(ledgerView_));
  QList<FeeListedStudent> shown;
  for (const TeacherGroup &group : state_->activeGroups())
    for (const GroupStudent &student : group.students)
      if (state_->passesFilter(student)) shown.append({group.id, group.name, group.monthlyFee, student});
  students_->setStudents(std::move(shown));
  studentList_->setVisible(students_->rowCount() > 0);
  noStudents_->setVisible(students_->rowCount() == 0);
  // A theme switch repaints the rows in the new colours.
  studentList_->viewport()->update();
}

QWidget *TeacherFinanceLedgerPage::buildGroupPicker(QWidget *parent) {
  auto *box = new QWidget(parent);
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(textLabel(QStringLiteral(u"المجموعة الدراسية"), TextRole::label, box));
  auto *line = new QHBoxLayout;
  auto *picker = new QComboBox(box);
  picker->setObjectName(QStringLiteral("feeGroupPicker"));
  picker->addItem(QStringLiteral(u"جميع المجموعات (ملخص شامل)"), fee_ledger::kAllGroups);
  for (const TeacherGroup &group : state_->groups()) {
    picker->addItem(bidi::rightToLeftLine(group.name + QStringLiteral(" (") +
                                          ledger_rounding::wholeText(group.monthlyFee) + QStringLiteral(u" ج.م)")),
                    group.id);
  }
  picker->setCurrentIndex(std::max(0, picker->findData(state_->selectedGroupId())));
  // The page is rebuilt by the change: the choice is applied once the picker's signal is done.
  connect(picker, &QComboBox::activated, this, [this, picker](int index) {
    const QString id = picker->itemData(index).toString();
    QMetaObject::invokeMethod(
        state_, [state = state_, id] { state->selectGroup(id); }, Qt::QueuedConnection);
  });
  line->addWidget(picker, 1);
  if (const auto group = state_->selectedGroup()) {
    auto *edit = new QToolButton(box);
    edit->setObjectName(QStringLiteral("editMonthlyFee"));
    edit->setToolTip(QStringLiteral(u"تعديل قيمة الاشتراك الشهري"));
    applyAccentLook(edit, QColor::fromRgb(ThemeAccents::navy), AccentLook::tinted, QStringLiteral("edit"), 10);
    connect(edit, &QToolButton::clicked, this, [this, group = *group] { runDetached(editGroupMonthlyFee(group)); });
    line->addWidget(edit);
  }
  column->addLayout(line);
  return box;
}

QWidget *TeacherFinanceLedgerPage::buildSummaryCard(QWidget *parent) {
  const FeeLedgerTotals totals = state_->totals();
  auto *card = new CardFrame(parent, 16);
  card->setObjectName(QStringLiteral("feeSummaryCard"));
  card->setFill([](const ThemeColors &c) { return c.brand; });
  card->setBorder({});
  card->setTextColor([](const ThemeColors &c) { return c.onBrand; });
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);

  auto *heading = new QHBoxLayout;
  heading->addWidget(textLabel(QStringLiteral(u"ملخص التحصيل الشهري"), TextRole::subtitle, card), 1);
  // On the brand's fill: the kit's pill for a coloured card, which reads on it in both modes.
  auto *rate = StatusChip::onFill(
      QStringLiteral(u"نسبة التحصيل ") + QString::number(totals.collectionPercent()) + QStringLiteral("%"), card);
  rate->setObjectName(QStringLiteral("feeCollectionRate"));
  heading->addWidget(rate);
  column->addLayout(heading);

  auto *figures = new QHBoxLayout;
  figures->addWidget(kpi(QStringLiteral(u"المحصّل فعلياً"), fee_ledger::amountText(totals.collected),
                         QStringLiteral("feeCollected"), CardFrame::fixed(QColor::fromRgb(ThemeAccents::mint)), card),
                     1);
  figures->addWidget(kpi(QStringLiteral(u"المتبقي"), fee_ledger::amountText(totals.outstanding),
                         QStringLiteral("feeOutstanding"), CardFrame::fixed(QColor::fromRgb(ThemeAccents::gold)), card),
                     1);
  figures->addWidget(kpi(
                         QStringLiteral(u"المتوقع"), fee_ledger::amountText(totals.expected()),
                         QStringLiteral("feeExpected"), [](const ThemeColors &c) { return c.onBrand; }, card),
                     1);
  column->addLayout(figures);

  auto *bar = new QProgressBar(card);
  bar->setObjectName(QStringLiteral("feeCollectionBar"));
  bar->setRange(0, 1000);
  bar->setValue(static_cast<int>(totals.collectionRate() * 1000));
  bar->setFixedHeight(8);
  // The card is the brand's navy in both modes: a faint white groove filled in the collected green.
  setProgressAccent(bar, QColor::fromRgb(ThemeAccents::mint), withAlpha(Qt::white, 0.18));
  column->addWidget(bar);

  QLabel *counts =
      textLabel(QStringLiteral(u"مسدد: ") + arabicCount(totals.paidCount, arabic_nouns::student) +
                    QStringLiteral(u" • متبقي: ") + arabicCount(totals.outstandingCount, arabic_nouns::student) +
                    QStringLiteral(u" • معفي: ") + arabicCount(totals.exemptCount, arabic_nouns::student),
                TextRole::caption, card);
  counts->setObjectName(QStringLiteral("feeCounts"));
  setLabelColor(counts, [](const ThemeColors &c) { return c.onBrandVariant; });
  column->addWidget(counts);
  return card;
}

QWidget *TeacherFinanceLedgerPage::buildFilterChips(QWidget *parent) {
  const FeeLedgerTotals totals = state_->totals();
  const auto counted = [](const QString &label, int count) {
    return label + QStringLiteral(" (") + QString::number(count) + QStringLiteral(")");
  };
  auto *chips = new ChoiceChips(
      {counted(QStringLiteral(u"الكل"), totals.studentCount()), counted(QStringLiteral(u"مسدد"), totals.paidCount),
       counted(QStringLiteral(u"متبقي"), totals.outstandingCount),
       counted(QStringLiteral(u"معفي"), totals.exemptCount)},
      ChoiceChips::Mode::single, parent);
  chips->setObjectName(QStringLiteral("feeFilterChips"));
  chips->setSelected({static_cast<int>(kFilters.indexOf(state_->statusFilter()))});
  connect(chips, &ChoiceChips::selectionChanged, this, [this](const QList<int> &indexes) {
    if (indexes.isEmpty()) return;
    const QString filter = kFilters.value(indexes.first());
    QMetaObject::invokeMethod(
        state_, [state = state_, filter] { state->setStatusFilter(filter); }, Qt::QueuedConnection);
  });
  return chips;
}

QCoro::Task<> TeacherFinanceLedgerPage::editGroupMonthlyFee(TeacherGroup group) {
  QPointer<TeacherFinanceLedgerPage> self(this);
  const std::optional<QString> typed = co_await fee_monthly_fee_dialog::ask(this, group);
  if (!self || !typed) co_return;
  co_await state_->setMonthlyFee(group.id, *typed);
}

QCoro::Task<> TeacherFinanceLedgerPage::sendFeeReminderWhatsApp(TeacherGroup group, GroupStudent student) {
  const QString message = fee_reminder::text(group, student, state_->teacherName(), fee_reminder::portalLink(student));
  // A number that cannot reach a chat is not tried: the reminder is copied and the page says to
  // record the parent's number, or what is wrong with the one recorded.
  const WhatsAppLaunchHelper::ChatNumber number = WhatsAppLaunchHelper::parentNumber(student.parentPhone);
  if (number.refusal.isEmpty() && WhatsAppLaunchHelper::openChat(message, number.digits)) co_return;
  Clipboard::setText(message);
  const QString copied = QStringLiteral(u"تم نسخ رسالة التذكير للحافظة (تأكد من تسجيل رقم ولي الأمر).");
  const bool stored = !student.parentPhone.trimmed().isEmpty();
  SnackBar::show(stored && !number.refusal.isEmpty() ? number.refusal + QLatin1Char(' ') + copied : copied,
                 SnackBarKind::info, 4000);
  co_return;
}

QCoro::Task<> TeacherFinanceLedgerPage::exportFinancePdf() {
  if (state_->isExporting() || state_->groups().isEmpty()) co_return;
  QPointer<TeacherFinanceLedgerPage> self(this);
  // Thousands of students make hundreds of pages: they are made off the window's thread, with
  // their progress and a cancel that saves nothing.
  const auto progress = std::make_shared<WorkProgress>();
  const FeeLedgerPageState::Statement statement =
      co_await WorkProgressDialog::runWhile(this, QStringLiteral(u"جارٍ تجهيز كشف التحصيل المالي الشهري..."), progress,
                                            state_->exportStatement(Clock::now().date(), progress));
  if (!self) co_return;
  if (progress->isCancelled()) {
    SnackBar::show(WorkProgressDialog::cancelledMessage(), SnackBarKind::info, SnackBar::shortDurationMs);
    co_return;
  }
  pdf_output::share(statement.bytes, statement.fileName);
}

#include "moc_fee_ledger_page.cpp"
