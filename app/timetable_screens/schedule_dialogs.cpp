#include "timetable_screens/schedule_dialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "curriculum/curriculum_map_service.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/style_role.h"
#include "platform/ui/text_role.h"

namespace schedule_dialogs {
namespace {

struct Form {
  QDialog *dialog = nullptr;
  QVBoxLayout *column = nullptr;
  QHBoxLayout *actions = nullptr;

  Form(QWidget *context, const QString &objectName, const QString &title) {
    dialog = new QDialog(context);
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setLayoutDirection(Qt::RightToLeft);
    dialog->setMinimumWidth(420);
    column = new QVBoxLayout(dialog);
    column->addWidget(textLabel(title, TextRole::title, dialog));
    actions = new QHBoxLayout;
  }

  QLineEdit *field(const QString &objectName, const QString &label, const QString &text) const {
    column->addWidget(textLabel(label, TextRole::label, dialog));
    auto *edit = new QLineEdit(text, dialog);
    edit->setObjectName(objectName);
    edit->setAccessibleName(label);
    column->addWidget(edit);
    return edit;
  }

  QPushButton *button(const QString &text, const QString &objectName, std::optional<StyleRole> role = {}) const {
    auto *b = new QPushButton(text, dialog);
    b->setObjectName(objectName);
    if (role) setStyleRole(b, *role);
    actions->addWidget(b);
    return b;
  }

  void finishLayout() const {
    column->addSpacing(6);
    column->addLayout(actions);
  }
};

}  // namespace

QString schoolDayName(int dayIndex) {
  static const QStringList days{QStringLiteral(u"الأحد"), QStringLiteral(u"الإثنين"), QStringLiteral(u"الثلاثاء"),
                                QStringLiteral(u"الأربعاء"), QStringLiteral(u"الخميس")};
  return days.value(dayIndex);
}

QString periodOrdinal(int period) {
  static const QStringList ordinals{QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd"),
                                    QStringLiteral("4th"), QStringLiteral("5th"), QStringLiteral("6th"),
                                    QStringLiteral("7th")};
  return ordinals.value(period - 1);
}

QCoro::Task<std::optional<PeriodDialogResult>> editSchoolSlot(QWidget *context, int dayIndex, int period,
                                                              std::optional<SchoolTimetableSlot> slot) {
  Form form(context, QStringLiteral("schoolPeriodDialog"),
            schoolDayName(dayIndex) + QStringLiteral(u" • الحصة ") + periodOrdinal(period));
  QLineEdit *label = form.field(QStringLiteral("classLabelField"), QStringLiteral(u"اسم الفصل (مثال: Class 3/A)"),
                                slot ? slot->classLabel : QStringLiteral("3/A"));
  label->setLayoutDirection(Qt::LeftToRight);
  label->setAlignment(Qt::AlignLeft);
  form.column->addWidget(textLabel(QStringLiteral(u"الصف الدراسي"), TextRole::label, form.dialog));
  auto *grade = new QComboBox(form.dialog);
  grade->setObjectName(QStringLiteral("gradeChoice"));
  const QString wanted = slot ? slot->gradeId : QStringLiteral("prep3");
  int start = 0;
  for (const CurriculumGradeMap &map : CurriculumMapService::allGradeMaps()) {
    if (map.gradeId == wanted) start = grade->count();
    grade->addItem(map.titleAr, map.gradeId);
  }
  grade->setCurrentIndex(start);
  form.column->addWidget(grade);

  form.actions->addStretch(1);
  QPushButton *remove =
      slot ? form.button(QStringLiteral(u"حذف الحصة"), QStringLiteral("removePeriodButton"), StyleRole::danger)
           : nullptr;
  QPushButton *cancel = form.button(QStringLiteral(u"إلغاء"), QStringLiteral("cancelPeriodButton"), StyleRole::text);
  QPushButton *save = form.button(QStringLiteral(u"حفظ"), QStringLiteral("savePeriodButton"));
  save->setDefault(true);
  form.finishLayout();
  QObject::connect(cancel, &QPushButton::clicked, form.dialog, &QDialog::reject);
  QObject::connect(save, &QPushButton::clicked, form.dialog, [=] {
    DialogHelper::finish(save, PeriodDialogResult{PeriodDialogResult::Action::save, label->text().trimmed(),
                                                  grade->currentData().toString()});
  });
  if (remove)
    QObject::connect(remove, &QPushButton::clicked, form.dialog, [=] {
      DialogHelper::finish(remove, PeriodDialogResult{PeriodDialogResult::Action::remove, {}, {}});
    });
  co_return co_await DialogHelper::ask<PeriodDialogResult>(form.dialog);
}

QCoro::Task<std::optional<QString>> editGroupSchedule(QWidget *context, QString groupName, QString scheduleLabel) {
  Form form(context, QStringLiteral("groupScheduleDialog"), QStringLiteral(u"مواعيد: ") + groupName);
  QLineEdit *field = form.field(QStringLiteral("groupScheduleField"),
                                QStringLiteral(u"أدخل الأيام والوقت (مثال: السبت والثلاثاء 5:00 م)"), scheduleLabel);
  form.actions->addStretch(1);
  QPushButton *cancel = form.button(QStringLiteral(u"إلغاء"), QStringLiteral("cancelScheduleButton"), StyleRole::text);
  QPushButton *save = form.button(QStringLiteral(u"حفظ الموعد"), QStringLiteral("saveScheduleButton"));
  save->setDefault(true);
  form.finishLayout();
  QObject::connect(cancel, &QPushButton::clicked, form.dialog, &QDialog::reject);
  QObject::connect(save, &QPushButton::clicked, form.dialog,
                   [=] { DialogHelper::finish(save, field->text().trimmed()); });
  co_return co_await DialogHelper::ask<QString>(form.dialog);
}

}  // namespace schedule_dialogs
