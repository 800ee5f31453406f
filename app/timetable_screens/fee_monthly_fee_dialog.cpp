#include "timetable_screens/fee_monthly_fee_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialog_helper.h"
#include "platform/ui/number_field.h"
#include "teacher_groups/ledger_number_rules.h"
#include "teacher_groups/ledger_rounding.h"
#include "timetable_screens/office_dialog_frame.h"

namespace fee_monthly_fee_dialog {

QCoro::Task<std::optional<QString>> ask(QWidget *context, TeacherGroup group) {
  const OfficeDialogFrame frame = officeDialogFrame(context, QStringLiteral("monthlyFeeDialog"),
                                                    QStringLiteral(u"تعديل قيمة الاشتراك الشهري — ") + group.name);
  QDialog *dialog = frame.dialog;
  QVBoxLayout *layout = frame.layout;
  layout->addWidget(new QLabel(QStringLiteral(u"قيمة الاشتراك الشهري للطالب (ج.م)"), dialog));
  auto *field = new NumberField(ledger_numbers::monthlyFeeName, ledger_numbers::monthlyFee,
                                ledger_rounding::wholeText(group.monthlyFee), dialog);
  field->edit()->setObjectName(QStringLiteral("monthlyFeeField"));
  field->edit()->setLayoutDirection(Qt::LeftToRight);
  layout->addWidget(field);
  auto *buttons = new QHBoxLayout;
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
  cancel->setObjectName(QStringLiteral("monthlyFeeCancel"));
  auto *save = new QPushButton(QStringLiteral(u"حفظ"), dialog);
  save->setObjectName(QStringLiteral("monthlyFeeSave"));
  save->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  layout->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  // A fee that is not one (negative, not a number, past the field's bound) keeps the dialog open
  // with the reason under the field.
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, field] {
    if (field->take().value) DialogHelper::finish(dialog, field->edit()->text());
  });
  co_return co_await DialogHelper::ask<QString>(dialog);
}

}  // namespace fee_monthly_fee_dialog
