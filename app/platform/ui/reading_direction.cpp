#include "platform/ui/reading_direction.h"

#include <QAbstractSlider>
#include <QWidget>

#include "platform/core/bidi_text.h"
#include "platform/ui/icons.h"

namespace {
// Whether the mark points to the left side of the screen.
bool pointsLeft(Heading heading, Qt::LayoutDirection direction) {
  return (heading == Heading::forward) == (direction == Qt::RightToLeft);
}

Qt::LayoutDirection directionOf(const QWidget *widget) { return widget ? widget->layoutDirection() : Qt::RightToLeft; }
}  // namespace

QString chevronIconName(Heading heading, Qt::LayoutDirection direction) {
  return pointsLeft(heading, direction) ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right");
}

QString arrowIconName(Heading heading, Qt::LayoutDirection direction) {
  return pointsLeft(heading, direction) ? QStringLiteral("arrow_left") : QStringLiteral("arrow_right");
}

QIcon chevronIcon(const QWidget *widget, Heading heading, const QColor &color, int size) {
  return Icons::icon(chevronIconName(heading, directionOf(widget)), color, size);
}

QIcon arrowIcon(const QWidget *widget, Heading heading, const QColor &color, int size) {
  return Icons::icon(arrowIconName(heading, directionOf(widget)), color, size);
}

// The glyphs are mirrored inside a right-to-left run; kept in a left-to-right isolate they show
// as written.
QString chevronText(Heading heading, Qt::LayoutDirection direction) {
  return bidi::isolateLeftToRight(pointsLeft(heading, direction) ? QStringLiteral(u"‹") : QStringLiteral(u"›"));
}

QString arrowText(Heading heading, Qt::LayoutDirection direction) {
  return bidi::isolateLeftToRight(pointsLeft(heading, direction) ? QStringLiteral(u"←") : QStringLiteral(u"→"));
}

QString withChevron(const QString &label, Heading heading, Qt::LayoutDirection direction) {
  const QString mark = chevronText(heading, direction);
  const QString words = direction == Qt::RightToLeft ? bidi::isolateRightToLeft(label) : label;
  // Forward reads after the words (at the line's end side), back before them.
  return heading == Heading::forward ? words + u' ' + mark : mark + u' ' + words;
}

void followReadingDirection(QAbstractSlider *slider) {
  // A horizontal slider lays its minimum out at the reading start of its own direction; an
  // inverted appearance set earlier (to make it run right to left by hand) would turn it back.
  slider->setInvertedAppearance(false);
  slider->setInvertedControls(false);
}
