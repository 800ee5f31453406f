#include "worksheets/worksheet_app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "platform/ui/icons.h"
#include "worksheets/worksheet_look.h"

WorksheetAppBar::WorksheetAppBar(const QString &title, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("worksheetAppBar"));
  setAttribute(Qt::WA_StyledBackground);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(16, 10, 12, 10);
  auto *label = new QLabel(title, this);
  label->setObjectName(QStringLiteral("appBarTitle"));
  label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 800;"));
  row_->addWidget(label, 1);
  setAccent(worksheet_look::defaultAccent());
}

QToolButton *WorksheetAppBar::addAction(const QString &objectName, const QString &icon, const QString &tooltip,
                                        std::function<void()> action) {
  auto *button = new QToolButton(this);
  button->setObjectName(objectName);
  button->setIcon(Icons::icon(icon, Qt::white));
  button->setIconSize({22, 22});
  button->setToolTip(tooltip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  connect(button, &QToolButton::clicked, this, [action = std::move(action)] {
    if (action) action();
  });
  row_->addWidget(button);
  return button;
}

void WorksheetAppBar::setAccent(const QColor &accent) {
  accent_ = accent;
  // White on the accent: hover and focus tint a button instead of filling it.
  setStyleSheet(QStringLiteral("#worksheetAppBar { background: %1; } #worksheetAppBar QLabel { color: white; }"
                               "#worksheetAppBar QToolButton { background: transparent; border: none; border-radius: 6px; }"
                               "#worksheetAppBar QToolButton:hover, #worksheetAppBar QToolButton:focus"
                               " { background: rgba(255, 255, 255, 40); }"
                               "#worksheetAppBar QToolButton:disabled { background: transparent; }")
                    .arg(worksheet_look::css(accent)));
}
