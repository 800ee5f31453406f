#include "shell/about_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/text_role.h"
#include "shell/app_icon_picture.h"
#include "services/app_identity.h"
#include "platform/ui/style_role.h"

void AboutDialog::show(QWidget *parent, const std::function<void()> &openPolicy) {
  auto *dialog = new QDialog(parent ? parent->window() : nullptr);
  dialog->setObjectName(QStringLiteral("aboutDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"عن Tarnavelo"));
  dialog->setMinimumWidth(420);
  auto *layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(22, 20, 22, 16);
  auto *title = new QHBoxLayout;
  auto *icon = new QLabel(dialog);
  icon->setPixmap(roundedAppIcon(36, 8, dialog->devicePixelRatioF()));
  title->addWidget(icon);
  auto *name = new QLabel(QStringLiteral(u"عن Tarnavelo"), dialog);
  setTextRole(name, TextRole::title);
  title->addWidget(name, 1);
  layout->addLayout(title);
  auto *text = new QLabel(
      QStringLiteral(
          u"منصة «Tarnavelo» (تارنافيلو — فيسبرا الإنجليزية سابقاً) هي منظومتك التعليمية الذكية للمناهج والمذكرات والاختبارات الإلكترونية وحجز المعلمين وإدارة المجموعات في مصر والوطن العربي."),
      dialog);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto *version = new QLabel(QStringLiteral(u"الإصدار: ") + app_identity::versionText, dialog);
  version->setObjectName(QStringLiteral("aboutVersion"));
  layout->addWidget(version);
  setTextRole(version, TextRole::tag);
  setLabelColor(version, [](const ThemeColors &c) { return c.primary; });

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  auto *policy = new QPushButton(QStringLiteral(u"سياسة الخصوصية"), dialog);
  policy->setObjectName(QStringLiteral("aboutPolicyButton"));
  setStyleRole(policy, StyleRole::text);
  auto *close = new QPushButton(QStringLiteral(u"إغلاق"), dialog);
  close->setObjectName(QStringLiteral("aboutCloseButton"));
  close->setDefault(true);
  buttons->addWidget(policy);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(policy, &QPushButton::clicked, dialog, [dialog, openPolicy] {
    dialog->accept();
    // After the dialog has gone, so the policy is the one screen left on top.
    if (openPolicy) QTimer::singleShot(0, openPolicy);
  });
  dialog->setWindowModality(Qt::WindowModal);
  dialog->show();
}
