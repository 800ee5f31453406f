#include "timetable_screens/cards_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "platform/core/bidi_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/tappable_card.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/icons.h"
#include "platform/ui/note_label.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"
#include "platform/ui/work_progress_dialog.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_groups/ledger_rounding.h"
#include "timetable/student_cards_pdf_builder.h"
#include "timetable/student_qr_identity.h"
#include "timetable_screens/card_preview_dialog.h"
#include "timetable_screens/card_whatsapp_sending.h"
#include "timetable_screens/schedule_and_cards_state.h"

namespace {

QPushButton *roundButton(const QString &objectName, const QString &icon, const QString &tooltip, const QColor &accent,
                         QWidget *parent) {
  auto *button = new QPushButton(parent);
  button->setObjectName(objectName);
  button->setToolTip(tooltip);
  button->setFixedSize(34, 34);
  button->setCursor(Qt::PointingHandCursor);
  applyAccentLook(button, accent, AccentLook::tinted, icon, 17);
  return button;
}

}  // namespace

CardsTab::CardsTab(ScheduleAndCardsState *state, QWidget *parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("cardsTab"));
  body_ = new QVBoxLayout(this);
  body_->setContentsMargins(16, 12, 16, 12);
  body_->setSpacing(10);
  rebuild();
  // Rows pick their accents from the theme in use: a switch builds them again.
  AppTheme::onSwitch(this, [this] { rebuild(); });
}

void CardsTab::rebuild() {
  clearLayout(body_);
  const std::optional<TeacherGroup> &group = state_->selectedGroup();
  const bool hasStudents = group && !group->students.isEmpty();

  body_->addWidget(textLabel(QStringLiteral(u"اختر المجموعة لإصدار الكروت"), TextRole::label, this));
  auto *selector = new QComboBox(this);
  selector->setObjectName(QStringLiteral("cardsGroupSelector"));
  for (const TeacherGroup &g : state_->groups())
    selector->addItem(bidi::rightToLeftLine(
                          g.name + QStringLiteral(" (%1)").arg(arabicCount(g.students.size(), arabic_nouns::student))),
                      g.id);
  if (group) selector->setCurrentIndex(selector->findData(group->id));
  connect(selector, &QComboBox::activated, this,
          [this, selector](int index) { state_->selectGroup(selector->itemData(index).toString()); });
  body_->addWidget(selector);

  auto *buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  auto *sheets = new QPushButton(QStringLiteral(u"شيت A4 (8 كروت)"), this);
  sheets->setObjectName(QStringLiteral("a4SheetsButton"));
  auto *pages = new QPushButton(QStringLiteral(u"PDF مقاس CR80"), this);
  pages->setObjectName(QStringLiteral("cr80PagesButton"));
  for (QPushButton *button : {sheets, pages}) {
    button->setEnabled(hasStudents);
    button->setMinimumHeight(38);
    const ThemeColors colors = AppTheme::current();
    applyAccentLook(button, button == sheets ? colors.brand : colors.primary,
                    button == sheets ? AccentLook::filled : AccentLook::outlined, QStringLiteral("print"), 10);
    buttons->addWidget(button, 1);
  }
  connect(sheets, &QPushButton::clicked, this, [this] { exportGroup(true); });
  connect(pages, &QPushButton::clicked, this, [this] { exportGroup(false); });
  body_->addLayout(buttons);

  if (!hasStudents) {
    auto *empty = captionLabel(QStringLiteral(u"اختر مجموعة تحتوي على طلاب لعرض وإصدار الكروت."), this, true);
    empty->setObjectName(QStringLiteral("noStudentsNote"));
    empty->setAlignment(Qt::AlignCenter);
    body_->addWidget(empty, 1);
    return;
  }
  // A card whose QR code leads nowhere prints no scan prompt over it: the teacher hears why and
  // which setting makes the link.
  if (const std::optional<QString> notice =
          StudentQrIdentity::missingLinkNotice(TeacherAuthService::currentProfileNotifier().value())) {
    auto *note = new NoteLabel(*notice, this);
    note->setObjectName(QStringLiteral("cardsLinkNotice"));
    note->setStatus(&StatusColors::warning);
    body_->addWidget(note);
  }
  auto *hint =
      captionLabel(QStringLiteral(u"اضغط على أي طالب لمعاينة الكارت بدقة 300 DPI ومشاركته كصورة PNG"), this, true);
  hint->setObjectName(QStringLiteral("cardsHint"));
  body_->addWidget(hint);

  auto *list = new QWidget(this);
  auto *rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(8);
  for (int i = 0; i < group->students.size(); ++i) {
    const GroupStudent &student = group->students.at(i);
    const QString code = StudentQrIdentity::codeFor(*group, i, student);
    auto *row = new TappableCard([this, i] { openPreview(i); }, list);
    row->setObjectName(QStringLiteral("studentCardRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(10);
    auto *tile = new IconBadge(40, row);
    tile->setCornerRadius(10);
    tile->setAccent([](const ThemeColors &c) { return c.brand; }, IconBadge::Fill::filled);
    tile->setIconName(QStringLiteral("badge"), 22);
    line->addWidget(tile);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(textLabel(bidi::rightToLeftLine(student.name), TextRole::label, row));
    auto *facts = new QHBoxLayout;
    facts->setSpacing(8);
    auto *pill = new StatusChip(code, QColor(ThemeAccents::gold), row, 12);
    pill->setObjectName(QStringLiteral("studentCodePill"));
    pill->setLayoutDirection(Qt::LeftToRight);
    facts->addWidget(pill);
    facts->addWidget(
        captionLabel(QStringLiteral(u"حضور: %1%").arg(ledger_rounding::wholeText(student.attendancePercent())), row));
    facts->addStretch(1);
    texts->addLayout(facts);
    line->addLayout(texts, 1);
    QPushButton *preview =
        roundButton(QStringLiteral("previewCardButton"), QStringLiteral("badge"),
                    QStringLiteral(u"معاينة الكارت وحفظه كصورة PNG / PDF"), AppTheme::current().primary, row);
    connect(preview, &QPushButton::clicked, this, [this, i] { openPreview(i); });
    line->addWidget(preview);
    QPushButton *send =
        roundButton(QStringLiteral("sendCardButton"), QStringLiteral("forum"),
                    QStringLiteral(u"إرسال بيانات الكارت عبر واتساب"), AppTheme::current().success, row);
    connect(send, &QPushButton::clicked, this, [this, i, code] {
      const std::optional<TeacherGroup> &current = state_->selectedGroup();
      if (current && i < current->students.size())
        card_whatsapp_sending::send(code, *current, current->students.at(i), state_->teacherName());
    });
    line->addWidget(send);
    rows->addWidget(row);
  }
  rows->addStretch(1);
  auto *scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(list);
  makeScrollTransparent(scroll);
  body_->addWidget(scroll, 1);
}

void CardsTab::exportGroup(bool a4Sheets) {
  const std::optional<TeacherGroup> group = state_->selectedGroup();
  if (!group || group->students.isEmpty()) return;
  runDetached([](QPointer<CardsTab> self, TeacherGroup group, bool a4, QString teacher) -> QCoro::Task<> {
    // A group of hundreds is hundreds of pages: made off the window's thread, under the
    // progress dialog with its cancel. Each build awaited in a statement of its own: GCC 12
    // mishandles an await inside ?:.
    const auto progress = std::make_shared<WorkProgress>();
    const QString what = QStringLiteral(u"جارٍ تجهيز كروت طلاب المجموعة...");
    QByteArray bytes;
    if (a4)
      bytes = co_await WorkProgressDialog::runWhile(
          self, what, progress, StudentCardsPdfBuilder::buildGroupCardsPdf(group, std::nullopt, teacher, progress));
    else
      bytes = co_await WorkProgressDialog::runWhile(
          self, what, progress, StudentCardsPdfBuilder::buildGroupCardsCr80Pdf(group, std::nullopt, teacher, progress));
    if (progress->isCancelled()) {
      SnackBar::show(WorkProgressDialog::cancelledMessage(), SnackBarKind::info, SnackBar::shortDurationMs);
      co_return;
    }
    pdf_output::share(bytes, a4 ? StudentCardsPdfBuilder::groupSheetsFileName(group)
                                : StudentCardsPdfBuilder::groupCardPagesFileName(group));
  }(this, *group, a4Sheets, state_->teacherName()));
}

void CardsTab::openPreview(int index) {
  const std::optional<TeacherGroup> group = state_->selectedGroup();
  if (!group || index >= group->students.size()) return;
  runDetached(card_preview_dialog::open(this, *group, index, group->students.at(index), state_->teacherName()));
}

#include "moc_cards_tab.cpp"
