#include "platform/ui/choice_chips.h"
#include "platform/ui/style_role.h"

#include <QHBoxLayout>

#include "platform/ui/chip_text.h"

ChoiceChips::ChoiceChips(const QStringList &labels, Mode mode, QWidget *parent)
    : QWidget(parent), mode_(mode), group_(new QButtonGroup(this)) {
  group_->setExclusive(mode == Mode::single);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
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
  layout->addStretch(1);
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
  auto *row = static_cast<QHBoxLayout *>(layout());
  for (int i = row->count() - 1; i >= 0; --i) {
    if (row->itemAt(i)->spacerItem()) delete row->takeAt(i);
  }
  for (QPushButton *chip : chips_) {
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    policy.setHorizontalStretch(1);
    chip->setSizePolicy(policy);
    row->setStretchFactor(chip, 1);
  }
}

#include "moc_choice_chips.cpp"
