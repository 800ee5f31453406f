/*
 * Asks for a password in a dialog built here and returns the answer through a coroutine. The open
 * button ends the dialog with the typed text, cancel rejects it, and the final co_await waits for
 * either outcome.
 */
#include "library_screens/reader_password_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialog_helper.h"
#include "platform/ui/note_label.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/text_role.h"

// The title and the reason are taken by value, so the coroutine holds its own copies whatever
// happens to the caller's while it is suspended.
QCoro::Task<std::optional<QString>> reader_password_dialog::ask(QWidget *parent, QString fileTitle,
                                                                ReaderOpenFailure why) {
  auto *dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("readerPasswordDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"ملف محمي بكلمة مرور"));
  dialog->setMinimumWidth(380);
  auto *column = new QVBoxLayout(dialog);
  column->addWidget(textLabel(fileTitle, TextRole::title, dialog, true));
  auto *said = new NoteLabel(why.sentence, dialog);
  said->setObjectName(QStringLiteral("readerPasswordSaid"));
  // Only a password that failed is shown as an error; the first request keeps the plain look.
  if (why.kind == ReaderOpenFailure::Kind::wrongPassword) said->setStatus(&StatusColors::error);
  column->addWidget(said);
  auto *field = new QLineEdit(dialog);
  field->setObjectName(QStringLiteral("readerPasswordField"));
  field->setEchoMode(QLineEdit::Password);
  field->setLayoutDirection(Qt::LeftToRight);
  column->addWidget(field);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto *open = new QPushButton(QStringLiteral(u"فتح الملف"), dialog);
  open->setObjectName(QStringLiteral("readerPasswordOpen"));
  // As the default button it is also pressed by Enter in the password field.
  open->setDefault(true);
  QObject::connect(open, &QPushButton::clicked, dialog, [dialog, field] {
    // An empty field does nothing and leaves the dialog open, so this path never returns an empty
    // password.
    if (!field->text().isEmpty()) DialogHelper::finish<QString>(dialog, field->text());
  });
  buttons->addWidget(cancel);
  buttons->addWidget(open);
  column->addLayout(buttons);
  field->setFocus();
  co_return co_await DialogHelper::ask<QString>(dialog);
}
