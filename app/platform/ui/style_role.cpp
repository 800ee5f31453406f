#include "platform/ui/style_role.h"

#include <QList>
#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace {
// The dynamic property the style sheet's "[role=...]" selectors read.
constexpr char kRoleProperty[] = "role";

struct RoleName {
  StyleRole role;
  const char *name;
};

constexpr RoleName kNames[] = {
    {StyleRole::card, "card"},
    {StyleRole::appBar, "appBar"},
    {StyleRole::barBadge, "barBadge"},
    {StyleRole::chip, "chip"},
    {StyleRole::danger, "danger"},
    {StyleRole::success, "success"},
    {StyleRole::text, "text"},
    {StyleRole::flat, "flat"},
    {StyleRole::dangerText, "dangerText"},
    {StyleRole::secondaryText, "secondaryText"},
    {StyleRole::caption, "caption"},
    {StyleRole::errorText, "errorText"},
    {StyleRole::errorBanner, "errorBanner"},
    {StyleRole::divider, "divider"},
};
}  // namespace

QString styleRoleName(StyleRole role) {
  for (const RoleName &entry : kNames) {
    if (entry.role == role) return QString::fromLatin1(entry.name);
  }
  return {};
}

QList<StyleRole> allStyleRoles() {
  QList<StyleRole> roles;
  for (const RoleName &entry : kNames) roles.append(entry.role);
  return roles;
}

void setStyleRole(QWidget *widget, StyleRole role) {
  if (!widget) return;
  widget->setProperty(kRoleProperty, styleRoleName(role));
  // A property selector is matched when the widget is polished: one already polished is
  // polished again so the new look shows now.
  if (widget->testAttribute(Qt::WA_WState_Polished)) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
  }
}

bool hasStyleRole(const QWidget *widget, StyleRole role) {
  return widget && widget->property(kRoleProperty).toString() == styleRoleName(role);
}
