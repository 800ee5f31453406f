#include "platform/ui/app_style.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QWidget>
#include <optional>

#include "platform/ui/check_indicator.h"
#include "platform/ui/combo_box_text.h"
#include "platform/ui/focus_ring.h"
#include "platform/ui/shown_text.h"

namespace {

// A button, a tab or a box's title takes "&" before a letter as the mark of its shortcut; one that
// no letter follows ("Review & Novel Synthesis", "MRQ & MCQ") is the text's own, and is drawn.
QString contentAmpersandsKept(const QString &text, int flags) {
  if (!(flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)) || !text.contains(u'&')) return text;
  QString out;
  out.reserve(text.size() + 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != u'&') {
      out += c;
    } else if (i + 1 < text.size() && text.at(i + 1) == u'&') {
      out += QStringLiteral("&&");
      ++i;
    } else if (i + 1 < text.size() && text.at(i + 1).isLetterOrNumber()) {
      out += c;
    } else {
      out += QStringLiteral("&&");
    }
  }
  return out;
}

}  // namespace

AppStyle::AppStyle(QStyle *base) : QProxyStyle(base) {}

void AppStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                            const QString &given, QPalette::ColorRole textRole) const {
  // A painter takes the application's direction when it begins, whatever its widget's: a
  // left-to-right part of an Arabic window (a file dialog's folder path) wrote its text right to
  // left, "/tmp/a" as "tmp/a/" at the right. On a widget the text follows the widget.
  std::optional<Qt::LayoutDirection> restore;
  const auto *widget = dynamic_cast<const QWidget *>(painter->device());
  if (widget && painter->layoutDirection() != Qt::LayoutDirectionAuto &&
      painter->layoutDirection() != widget->layoutDirection()) {
    restore = painter->layoutDirection();
    painter->setLayoutDirection(widget->layoutDirection());
  }
  const QString text =
      combo_box_text::fitted(widget, contentAmpersandsKept(given, flags), painter->fontMetrics(), rect.width());
  const bool sided = flags & (Qt::AlignLeft | Qt::AlignRight);
  const Qt::LayoutDirection direction = painter->layoutDirection() == Qt::LayoutDirectionAuto
                                            ? QGuiApplication::layoutDirection()
                                            : painter->layoutDirection();
  if (sided && !(flags & Qt::AlignAbsolute)) flags = int(QStyle::visualAlignment(direction, Qt::Alignment(flags)));
  if (direction == Qt::RightToLeft) {
    // The side stays where the widget put it (absolute above); only the order inside the line
    // follows the rule.
    const ShownText shown = shownText(text);
    if (shown.direction != Qt::LayoutDirectionAuto) {
      flags &= ~(Qt::TextForceLeftToRight | Qt::TextForceRightToLeft);
      flags |= shown.direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft;
      QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown.text, textRole);
      if (restore) painter->setLayoutDirection(*restore);
      return;
    }
  }
  QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
  if (restore) painter->setLayoutDirection(*restore);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const {
  switch (element) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
      paintCheckIndicator(painter, option, widget, false);
      return;
    case PE_IndicatorRadioButton:
      paintCheckIndicator(painter, option, widget, true);
      return;
    case PE_FrameFocusRect:
      // The focus ring (focus_ring.h) shows where the keyboard is on these.
      if (focus_ring::serves(widget)) return;
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    default:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void AppStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const {
  const auto *row = qstyleoption_cast<const QStyleOptionViewItem *>(option);
  if (element != CE_ItemViewItem || !row || row->direction != Qt::RightToLeft || row->text.isEmpty()) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // A row's line keeps the row's direction (its icon and check stay on their side); an English
  // line is isolated inside it so its own order holds.
  const ShownText shown = shownText(row->text);
  if (shown.direction == Qt::LayoutDirectionAuto) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  QStyleOptionViewItem ruled(*row);
  constexpr char16_t kLeftToRightIsolate = 0x2066, kPopIsolate = 0x2069;
  ruled.text =
      shown.direction == Qt::LeftToRight ? QChar(kLeftToRightIsolate) + shown.text + QChar(kPopIsolate) : shown.text;
  QProxyStyle::drawControl(element, &ruled, painter, widget);
}
