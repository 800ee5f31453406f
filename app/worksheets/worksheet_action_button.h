// The worksheet screens' action button: named for tests and hooks, a pointing hand, and an
// optional white icon before its label.
#pragma once
#include <QString>

class QPushButton;
class QWidget;

QPushButton *worksheetActionButton(const QString &name, const QString &label, QWidget *parent,
                                   const QString &icon = {});
