#include "shell/placeholder_page.h"
#include "platform/ui/text_role.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString &title, QWidget *parent) : QWidget(parent), title_(title) {
  setObjectName(QStringLiteral("placeholderPage"));
  auto *layout = new QVBoxLayout(this);
  layout->addStretch();
  auto *heading = new QLabel(title, this);
  heading->setAlignment(Qt::AlignCenter);
  setTextRole(heading, TextRole::headline);
  auto *note = new QLabel(QStringLiteral(u"هذه الصفحة قيد الإعداد وستتوفر في إصدار قادم."), this);
  note->setAlignment(Qt::AlignCenter);
  note->setProperty("role", QStringLiteral("secondaryText"));
  layout->addWidget(heading);
  layout->addWidget(note);
  layout->addStretch();
}

#include "moc_placeholder_page.cpp"
