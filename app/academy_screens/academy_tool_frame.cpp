#include "academy_screens/academy_tool_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"

AcademyToolFrame::AcademyToolFrame(QWidget *tool, const QColor &theme, const QString &appName, const QString &photoUrl,
                                   const std::optional<QString> &studentName, QWidget *parent)
    : QWidget(parent), tool_(tool) {
  setObjectName(QStringLiteral("academyToolFrame"));
  setLayoutDirection(Qt::RightToLeft);
  title_ = studentName ? appName + QStringLiteral(" • ") + *studentName : appName;
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *strip = new QWidget(this);
  strip->setObjectName(QStringLiteral("academyToolStrip"));
  const QColor stripFill = theme.darker(112);
  styleSurface(strip, {.fill = [stripFill](const ThemeColors &) { return stripFill; },
                       .text = [](const ThemeColors &c) { return c.onBrand; }});
  auto *row = new QHBoxLayout(strip);
  row->setContentsMargins(8, 6, 12, 6);
  auto *back = new QToolButton(strip);
  back->setObjectName(QStringLiteral("academyToolBack"));
  applyAccentLook(back, Qt::white, AccentLook::overlay, QStringLiteral("arrow_right"));
  back->setToolTip(QStringLiteral(u"رجوع"));
  connect(back, &QToolButton::clicked, this, [] {
    if (Navigator::root()) Navigator::root()->goBack();
  });
  row->addWidget(back);
  row->addWidget(new TeacherAvatarWidget(photoUrl, 13, true, strip));
  auto *title = new ElidedLabel(title_, strip);
  title->setObjectName(QStringLiteral("academyToolTitle"));
  setTextRole(title, TextRole::label);
  row->addWidget(title, 1);
  row->addWidget(StatusChip::onFill(QStringLiteral(u"تطبيق المعلم"), strip));
  column->addWidget(strip);
  tool->setParent(this);
  column->addWidget(tool, 1);
}
