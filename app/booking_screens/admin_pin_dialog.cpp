#include "booking_screens/admin_pin_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "booking/admin_pin.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/text_role.h"

namespace admin_pin_dialog {

QCoro::Task<bool> ask(QWidget *parent, QString expected) {
  auto *dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("adminPinDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"خزينة المنصة (أدمن)"));
  auto *column = new QVBoxLayout(dialog);
  column->addWidget(textLabel(QStringLiteral(u"🛡 خزينة المنصة (أدمن)"), TextRole::title, dialog));
  column->addWidget(textLabel(
      QStringLiteral(u"أدخل رمز التحقق الثاني الخاص بالأدمن لمراجعة تحويلات الحصص الحية وتسوية مستحقات المعلمين:"),
      TextRole::body, dialog, true));
  column->addWidget(textLabel(QStringLiteral(u"رمز التحقق الثاني (PIN)"), TextRole::label, dialog));
  auto *field = new QLineEdit(dialog);
  field->setObjectName(QStringLiteral("adminPinField"));
  field->setEchoMode(QLineEdit::Password);
  field->setLayoutDirection(Qt::LeftToRight);
  field->setAlignment(Qt::AlignCenter);
  field->setInputMethodHints(Qt::ImhDigitsOnly);
  column->addWidget(field);
  auto *error = textLabel(QString(), TextRole::caption, dialog, true);
  error->setObjectName(QStringLiteral("adminPinError"));
  setAccentText(error, QColor(ThemeAccents::alertRed));
  error->hide();
  column->addWidget(error);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto *enter = new QPushButton(QStringLiteral(u"دخول الخزينة"), dialog);
  enter->setObjectName(QStringLiteral("adminPinEnter"));
  enter->setDefault(true);
  applyAccentLook(enter, QColor(ThemeAccents::navy), AccentLook::filled);
  QObject::connect(enter, &QPushButton::clicked, dialog, [dialog, field, error, expected] {
    const admin_pin::Check check = admin_pin::attempt(field->text(), expected);
    if (check.verdict == admin_pin::Verdict::accepted) {
      DialogHelper::finish<bool>(dialog, true);
      return;
    }
    error->setText(admin_pin::errorText(check));
    error->show();
    field->selectAll();
  });
  buttons->addWidget(cancel);
  buttons->addWidget(enter);
  column->addLayout(buttons);
  dialog->resize(420, dialog->sizeHint().height());
  const std::optional<bool> passed = co_await DialogHelper::ask<bool>(dialog);
  co_return passed.value_or(false);
}

}  // namespace admin_pin_dialog
