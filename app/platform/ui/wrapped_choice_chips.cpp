#include "platform/ui/wrapped_choice_chips.h"

#include <QPushButton>

#include "platform/ui/flow_layout.h"

WrappedChoiceChips::WrappedChoiceChips(const QStringList &labels, Mode mode, QWidget *parent)
    : ChoiceChips(labels, mode, parent) {
  // The row's layout gives way to a flowing one; the chips stay (a layout owns no widgets).
  delete layout();
  auto *flow = new FlowLayout(this, 8, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < count(); ++i) flow->addWidget(chip(i));
}

#include "moc_wrapped_choice_chips.cpp"
