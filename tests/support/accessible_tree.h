// What a screen reader meets under a widget: the accessibility tree walked through Qt's
// interfaces (the ones an assistive technology reads), flattened in reading order.
#pragma once
#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

struct AccessibleNode {
  QAccessibleInterface *node = nullptr;
  QAccessible::Role role = QAccessible::NoRole;
  QString name;
  QRect rect;
  bool invisible = false;
  int depth = 0;
};

// Every node under the widget's interface (itself included), depth first.
QList<AccessibleNode> accessibleTree(QWidget *root);
// The buttons among them that show on the screen (a hidden widget's buttons left out).
QList<AccessibleNode> shownButtons(QWidget *root);
