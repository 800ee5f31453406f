#include "academy_screens/academy_tool_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/elided_label.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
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
  strip->setAttribute(Qt::WA_StyledBackground);
  strip->setStyleSheet(QStringLiteral("#academyToolStrip{background:%1} QLabel{color:white;background:transparent} QToolButton{border:none}")
                           .arg(theme.darker(112).name()));
  auto *row = new QHBoxLayout(strip);
  row->setContentsMargins(8, 6, 12, 6);
  auto *back = new QToolButton(strip);
  back->setObjectName(QStringLiteral("academyToolBack"));
  back->setIcon(Icons::icon(QStringLiteral("arrow_right"), Qt::white));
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
  auto *pill = new QLabel(QStringLiteral(u"تطبيق المعلم"), strip);
  pill->setStyleSheet(QStringLiteral("QLabel{background:rgba(255,255,255,46);border-radius:9px;padding:2px 8px;color:white}"));
  row->addWidget(pill);
  column->addWidget(strip);
  tool->setParent(this);
  column->addWidget(tool, 1);
}
