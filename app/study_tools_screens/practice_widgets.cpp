/*
 * Builds small styled widgets for a given parent and returns them for the caller to place in a
 * layout.
 */
#include "study_tools_screens/practice_widgets.h"

#include <QLabel>

#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "study_tools/practice_text.h"

namespace practice_widgets {

QLabel *directedLabel(const QString &text, QWidget *parent, bool selectable, bool forceArabic) {
  // forceArabic covers text that opens with a Latin word but belongs in a right-to-left block.
  const bool arabic = forceArabic || practice_text::startsWithArabic(text);
  auto *label = textLabel(arabic ? practice_text::formatBidiArabic(text) : text, TextRole::body, parent, true);
  label->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  // AlignAbsolute stops Qt from mirroring the side: without it, AlignRight in a right-to-left
  // label would land on the left.
  label->setAlignment((arabic ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
  if (selectable) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QLabel *tag(const QString &text, const QColor &color, QWidget *parent) {
  auto *chip = new StatusChip(text, color, parent);
  // Set explicitly, otherwise the chip would inherit right-to-left from the page around it.
  chip->setLayoutDirection(Qt::LeftToRight);
  return chip;
}

CardFrame *tintedBox(const QColor &color, QWidget *parent) {
  auto *box = new CardFrame(parent, 10);
  box->setFill(CardFrame::fixed(color, 0.10));
  box->setBorder(CardFrame::fixed(color, 0.35));
  return box;
}
}  // namespace practice_widgets
