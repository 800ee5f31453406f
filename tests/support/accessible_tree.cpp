#include "support/accessible_tree.h"

#include <QWidget>

namespace {
void walk(QAccessibleInterface *node, int depth, QList<AccessibleNode> &into) {
  if (!node || !node->isValid() || depth > 64) return;
  into.append({node, node->role(), node->text(QAccessible::Name), node->rect(), bool(node->state().invisible), depth});
  for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), depth + 1, into);
}
}  // namespace

QList<AccessibleNode> accessibleTree(QWidget *root) {
  QList<AccessibleNode> nodes;
  walk(QAccessible::queryAccessibleInterface(root), 0, nodes);
  return nodes;
}

QList<AccessibleNode> shownButtons(QWidget *root) {
  QList<AccessibleNode> buttons;
  for (const AccessibleNode &node : accessibleTree(root)) {
    const bool button = node.role == QAccessible::Button || node.role == QAccessible::CheckBox ||
                        node.role == QAccessible::RadioButton || node.role == QAccessible::Link;
    if (button && !node.invisible && !node.rect.isEmpty()) buttons.append(node);
  }
  return buttons;
}
