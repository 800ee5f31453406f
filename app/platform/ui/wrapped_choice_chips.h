// Choice chips that take as many lines as the width needs, for long labels (a teacher's slots,
// the packages of a booking); otherwise the same chips, selection and signal as ChoiceChips.
#pragma once
#include "platform/ui/choice_chips.h"

class WrappedChoiceChips : public ChoiceChips {
  Q_OBJECT
 public:
  explicit WrappedChoiceChips(const QStringList &labels, Mode mode = Mode::single, QWidget *parent = nullptr);
};
