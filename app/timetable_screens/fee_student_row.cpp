#include "timetable_screens/fee_student_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "timetable/fee_ledger_totals.h"
#include "timetable_screens/office_colors.h"

namespace fee_student_row {

QColor statusColor(FeeStatus status) {
  switch (status) {
    case FeeStatus::paid:
      return QColor::fromRgb(ThemeAccents::emerald);
    case FeeStatus::exempt:
      return QColor::fromRgb(office_colors::exemptSlate);
    case FeeStatus::outstanding:
      break;
  }
  return QColor::fromRgb(ThemeAccents::amber);
}

namespace {

QString markGlyph(FeeStatus status) {
  switch (status) {
    case FeeStatus::paid:
      return QStringLiteral(u"✓");
    case FeeStatus::exempt:
      return QStringLiteral(u"🤲");
    case FeeStatus::outstanding:
      break;
  }
  return QStringLiteral(u"🕒");
}

QLabel *statusMark(FeeStatus status, QWidget *parent) {
  auto *mark = new IconBadge(38, parent);
  mark->setObjectName(QStringLiteral("feeStatusMark"));
  mark->setAccent(statusColor(status), IconBadge::Fill::filled);
  mark->setMark(markGlyph(status), 16);
  return mark;
}

QString subtitle(const TeacherGroup &group, FeeStatus status) {
  const QString fee =
      status == FeeStatus::exempt ? QStringLiteral(u"معفي من الاشتراك") : fee_ledger::amountText(group.monthlyFee);
  return bidi::isolateRuns(group.name, bidi::Direction::rightToLeft) + QStringLiteral(u" • ") + fee +
         QStringLiteral(u" • ") + fee_status::rowLabel(status);
}

QToolButton *statusBadge(FeeStatus status, const FeeStudentRowActions &actions, QWidget *parent) {
  auto *badge = new QToolButton(parent);
  badge->setObjectName(QStringLiteral("feeStatusBadge"));
  badge->setText(fee_status::badgeText(status));
  badge->setToolTip(QStringLiteral(u"تغيير حالة الاشتراك"));
  badge->setPopupMode(QToolButton::MenuButtonPopup);
  badge->setToolButtonStyle(Qt::ToolButtonTextOnly);
  applyAccentLook(badge, statusColor(status), AccentLook::tinted, {}, 10);
  auto *menu = new QMenu(badge);
  menu->setObjectName(QStringLiteral("feeStatusMenu"));
  menu->setLayoutDirection(Qt::RightToLeft);
  for (const FeeStatus choice : {FeeStatus::paid, FeeStatus::outstanding, FeeStatus::exempt}) {
    QAction *entry = menu->addAction(fee_status::menuEntry(choice));
    entry->setData(fee_status::storedValue(choice));
    QObject::connect(entry, &QAction::triggered, badge, [set = actions.setStatus, choice] { set(choice); });
  }
  badge->setMenu(menu);
  QObject::connect(badge, &QToolButton::clicked, badge,
                   [set = actions.setStatus, status] { set(fee_status::toggled(status)); });
  return badge;
}

}  // namespace

QWidget *build(const TeacherGroup &group, const GroupStudent &student, const FeeStudentRowActions &actions,
               QWidget *parent) {
  const FeeStatus status = fee_status::of(student.feeStatus);
  auto *row = new CardFrame(parent, 12);
  row->setObjectName(QStringLiteral("feeStudentRow"));
  row->setProperty("studentId", student.id);
  auto *line = new QHBoxLayout(row);
  line->setContentsMargins(12, 8, 12, 8);
  line->setSpacing(10);
  line->addWidget(statusMark(status, row));

  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel *name = textLabel(student.name, TextRole::label, row);
  name->setObjectName(QStringLiteral("feeStudentName"));
  texts->addWidget(name);
  QLabel *details = captionLabel(subtitle(group, status), row);
  details->setObjectName(QStringLiteral("feeStudentDetails"));
  texts->addWidget(details);
  line->addLayout(texts, 1);

  if (status == FeeStatus::outstanding) {
    auto *remind = new QToolButton(row);
    remind->setObjectName(QStringLiteral("feeReminderButton"));
    remind->setToolTip(QStringLiteral(u"إرسال تذكير مهذب عبر واتساب"));
    remind->setText(QStringLiteral(u"💬"));
    applyAccentLook(remind, QColor::fromRgb(ThemeAccents::whatsAppGreen), AccentLook::filled, QStringLiteral("forum"),
                    18);
    remind->setFixedSize(36, 36);
    QObject::connect(remind, &QToolButton::clicked, remind, [send = actions.sendReminder] { send(); });
    line->addWidget(remind);
  }
  line->addWidget(statusBadge(status, actions, row));
  return row;
}

}  // namespace fee_student_row
