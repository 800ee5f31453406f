#include "platform/ui/field_icon.h"

#include <QAction>
#include <QLineEdit>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"

void addLeadingFieldIcon(QLineEdit *field, const QString &iconName) {
  QAction *mark = field->addAction(QIcon(), QLineEdit::LeadingPosition);
  AppTheme::follow(
      field, [mark, iconName] { mark->setIcon(Icons::icon(iconName, AppTheme::current().onSurfaceVariant, 18)); });
}
