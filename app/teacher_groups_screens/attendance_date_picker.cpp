#include "teacher_groups_screens/attendance_date_picker.h"

#include <QCalendarWidget>
#include <algorithm>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialog_helper.h"
#include "platform/ui/style_role.h"

namespace attendance_date_picker {

QCoro::Task<std::optional<QDate>> pick(QWidget *context, QDate initial) {
  auto *dialog = new QDialog(context);
  dialog->setObjectName(QStringLiteral("attendanceDateDialog"));
  dialog->setWindowTitle(QStringLiteral(u"تاريخ الحضور"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(dialog);
  auto *calendar = new QCalendarWidget(dialog);
  calendar->setObjectName(QStringLiteral("attendanceCalendar"));
  calendar->setDateRange(firstDate(), lastDate());
  calendar->setGridVisible(false);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // A day outside the range (a clock after 2030) opens on the nearest day the range holds.
  const QDate start = initial.isValid() ? initial : QDate::currentDate();
  calendar->setSelectedDate(std::clamp(start, firstDate(), lastDate()));
  layout->addWidget(calendar);
  auto *actions = new QHBoxLayout;
  actions->addStretch(1);
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
  cancel->setObjectName(QStringLiteral("dateCancel"));
  setStyleRole(cancel, StyleRole::text);
  auto *choose = new QPushButton(QStringLiteral(u"اختيار"), dialog);
  choose->setObjectName(QStringLiteral("dateChoose"));
  choose->setDefault(true);
  actions->addWidget(cancel);
  actions->addWidget(choose);
  layout->addLayout(actions);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(choose, &QPushButton::clicked, dialog,
                   [dialog, calendar] { DialogHelper::finish<QDate>(dialog, calendar->selectedDate()); });
  QObject::connect(calendar, &QCalendarWidget::activated, dialog,
                   [dialog](QDate day) { DialogHelper::finish<QDate>(dialog, day); });
  co_return co_await DialogHelper::ask<QDate>(dialog);
}

}  // namespace attendance_date_picker
