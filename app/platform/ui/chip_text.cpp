#include "platform/ui/chip_text.h"

#include <QAbstractButton>
#include <QFontMetrics>

#include "platform/core/bidi_text.h"
#include "platform/core/text_limits.h"
#include "platform/ui/tooltip_text.h"

namespace {
// Far more than a chip shows: a name of hundreds of kilobytes is not laid out whole to be cut.
constexpr qsizetype kMeasuredChars = 400;
}  // namespace

void setChipText(QAbstractButton *chip, const QString &text, int mostPixels, const QString &keptEnd) {
  chip->ensurePolished();
  const QFontMetrics metrics(chip->font());
  const QString head = text_limits::excerpt(text, kMeasuredChars, 1);
  const int room = std::max(metrics.horizontalAdvance(QChar(0x2026)), mostPixels - metrics.horizontalAdvance(keptEnd));
  const QString shown = metrics.elidedText(head, Qt::ElideRight, room);
  chip->setText(bidi::rightToLeftButtonText(shown + keptEnd));
  chip->setToolTip(shown == text ? QString() : tooltipText(text + keptEnd));
}

void cutLongChipLabel(QAbstractButton *chip, int mostPixels) {
  chip->ensurePolished();
  const QString label = chip->text();
  const QFontMetrics metrics(chip->font());
  const QString head = text_limits::excerpt(label, kMeasuredChars, 1);
  if (head == label && metrics.horizontalAdvance(label) <= mostPixels) return;
  chip->setText(metrics.elidedText(head, Qt::ElideRight, mostPixels));
  chip->setToolTip(tooltipText(label));
}
