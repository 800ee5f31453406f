#include "platform/ui/choice_chips.h"
#include "platform/ui/style_role.h"

#include <QHBoxLayout>

#include "platform/ui/flow_layout.h"

#include "platform/ui/chip_text.h"

ChoiceChips::ChoiceChips(const QStringList &labels, Mode mode, QWidget *parent)
    : QWidget(parent), mode_(mode), group_(new QButtonGroup(this)) {
  group_->setExclusive(mode == Mode::single);
  // A row that is narrower than its chips takes another line rather than cutting the chips at
  // its far edge.
  auto *layout = new FlowLayout(this, 8, 8);
  layout->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < labels.size(); ++i) {
    auto *chip = new QPushButton(labels[i], this);
    chip->setCheckable(true);
    setStyleRole(chip, StyleRole::chip);
    chip->setCursor(Qt::PointingHandCursor);
    group_->addButton(chip, i);
    cutLongChipLabel(chip);
    layout->addWidget(chip);
    chips_ << chip;
  }
  // clicked, not toggled: it fires for the user only, once per click, after the group has
  // settled the exclusive state.
  connect(group_, &QButtonGroup::buttonClicked, this, [this] { emit selectionChanged(selected()); });
}

QList<int> ChoiceChips::selected() const {
  QList<int> indexes;
  for (int i = 0; i < chips_.size(); ++i) {
    if (chips_[i]->isChecked()) indexes << i;
  }
  return indexes;
}

int ChoiceChips::selectedIndex() const {
  const QList<int> indexes = selected();
  return indexes.isEmpty() ? -1 : indexes.first();
}

void ChoiceChips::setSelected(const QList<int> &indexes) {
  QList<int> wanted;
  for (int i : indexes) {
    if (i >= 0 && i < chips_.size() && !wanted.contains(i)) wanted << i;
  }
  if (mode_ == Mode::single && wanted.size() > 1) wanted = {wanted.first()};
  // An exclusive group refuses to uncheck its last checked button, so it is lifted meanwhile.
  group_->setExclusive(false);
  for (int i = 0; i < chips_.size(); ++i) chips_[i]->setChecked(wanted.contains(i));
  group_->setExclusive(mode_ == Mode::single);
}

void ChoiceChips::fillWidthEqually() {
  // Chips that share the width fit it by their nature: one row of equal parts.
  delete layout();
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  for (QPushButton *chip : chips_) {
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    policy.setHorizontalStretch(1);
    chip->setSizePolicy(policy);
    row->addWidget(chip, 1);
  }
}

void ChoiceChips::keepOnOneLine() {
  delete layout();
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  for (QPushButton *chip : chips_) row->addWidget(chip);
  row->addStretch(1);
}

#include "moc_choice_chips.cpp"
