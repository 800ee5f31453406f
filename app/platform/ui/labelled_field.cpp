#include "platform/ui/labelled_field.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/style_role.h"

QLabel *fieldLabel(const QString &label, QWidget *field, QVBoxLayout *column) {
  auto *caption = new QLabel(label, field->parentWidget());
  caption->setObjectName(field->objectName().isEmpty() ? QString() : field->objectName() + QStringLiteral("Label"));
  caption->setTextFormat(Qt::PlainText);
  setStyleRole(caption, StyleRole::secondaryText);
  column->addWidget(caption);
  field->setAccessibleName(label);
  return caption;
}

QLineEdit *labelledField(QVBoxLayout *column, const QString &objectName, const QString &label, QWidget *parent,
                         const QString &hint, const QString &icon) {
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(objectName);
  fieldLabel(label, edit, column);
  edit->setPlaceholderText(hint);
  if (!icon.isEmpty()) {
    auto *mark = edit->addAction(QIcon(), QLineEdit::LeadingPosition);
    QPointer<QAction> guard(mark);
    AppTheme::follow(edit, [guard, icon] {
      if (guard) guard->setIcon(Icons::icon(icon, AppTheme::current().onSurfaceVariant, 18));
    });
  }
  column->addWidget(edit);
  return edit;
}
