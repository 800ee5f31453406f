#include "teacher_accounts_ui/teacher_schedule_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/center_schedule.h"
#include "platform/ui/style_role.h"

TeacherScheduleCard::TeacherScheduleCard(const Json &entry, QWidget *parent) : CardFrame(parent, 12) {
  setObjectName(QStringLiteral("scheduleCard"));
  const QString status = center_schedule::status(entry);
  const QColor colour = center_schedule::statusColor(status);
  setFill(fixed(colour, 0.05));
  setBorder(fixed(colour, 0.6), 1.5);
  auto *layout = new QVBoxLayout(this);
  auto *top = new QHBoxLayout;
  auto *names = new QVBoxLayout;
  auto *center = new QLabel(center_schedule::field(entry, "centerName"), this);
  center->setObjectName(QStringLiteral("scheduleCenter"));
  setTextRole(center, TextRole::label);
  names->addWidget(center);
  const QString grade = center_schedule::field(entry, "grade");
  if (!grade.isEmpty()) {
    auto *gradeLine = new QLabel(grade, this);
    setAccentText(gradeLine, colour);
    names->addWidget(gradeLine);
  }
  top->addLayout(names, 1);
  auto *pill = new StatusChip(status, colour, this);
  pill->setObjectName(QStringLiteral("scheduleStatus"));
  top->addWidget(pill);
  auto *edit = new QPushButton(QStringLiteral(u"تعديل"), this);
  edit->setObjectName(QStringLiteral("editSchedule"));
  edit->setToolTip(QStringLiteral(u"تعديل"));
  setStyleRole(edit, StyleRole::text);
  connect(edit, &QPushButton::clicked, this, &TeacherScheduleCard::editRequested);
  auto *remove = new QPushButton(QStringLiteral(u"حذف"), this);
  remove->setObjectName(QStringLiteral("removeSchedule"));
  remove->setToolTip(QStringLiteral(u"حذف"));
  setStyleRole(remove, StyleRole::dangerText);
  connect(remove, &QPushButton::clicked, this, &TeacherScheduleCard::removeRequested);
  top->addWidget(edit);
  top->addWidget(remove);
  layout->addLayout(top);

  const QString days = center_schedule::field(entry, "days");
  const QString time = center_schedule::field(entry, "time");
  if (!days.isEmpty() || !time.isEmpty()) {
    QStringList parts;
    if (!days.isEmpty()) parts << QStringLiteral(u"الأيام: ") + days;
    if (!time.isEmpty()) parts << QStringLiteral(u"التوقيت: ") + time;
    auto *when = new QLabel(parts.join(QStringLiteral("   •   ")), this);
    when->setObjectName(QStringLiteral("scheduleWhen"));
    layout->addWidget(when);
  }
  const QString notes = center_schedule::field(entry, "notes");
  if (!notes.isEmpty()) {
    auto *note = new QLabel(notes, this);
    note->setWordWrap(true);
    setStyleRole(note, StyleRole::secondaryText);
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    layout->addWidget(note);
  }
}

#include "moc_teacher_schedule_card.cpp"
