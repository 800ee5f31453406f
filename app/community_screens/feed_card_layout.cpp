/*
 * Measures a card and stacks its blocks from the top down, giving a rectangle for each part shown
 * and the wrapped texts to draw in them. place does the work with one running y, while Line turns
 * distances from the reading side into x positions for either direction. The result is stored on
 * the card and handed out again while the row width, the direction and the heights of the held
 * widgets stay the same. Nothing else is compared, so a change to the card's text, kind or
 * buttons, or to the fonts, needs the kept geometry cleared first.
 */
#include "community_screens/feed_card_layout.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QWidget>
#include <cmath>
#include <tuple>

#include "platform/ui/shown_text.h"
#include "platform/ui/text_role.h"

namespace feed_card_layout {
namespace {
QFont sized(QFont font, TextRole role) {
  const TextRoleLook look = textRoleLook(role);
  font.setPixelSize(look.pixels);
  font.setWeight(look.weight);
  return font;
}

// Places boxes along a line from its reading side: on the right in an Arabic layout.
struct Line {
  QRect inner;
  Qt::LayoutDirection direction;
  // The offset runs from the reading side to the box's nearer edge. With inner 400 wide from x 14,
  // offset 50 and width 100 give x 64 from the left, and 413 + 1 - 50 - 100 = 264 from the right.
  // The 1 is there because QRect::right() is the last pixel inside.
  QRect fromLead(int offset, int y, int width, int height) const {
    const int x = direction == Qt::RightToLeft ? inner.right() + 1 - offset - width : inner.left() + offset;
    return {x, y, width, height};
  }
  QRect fromTrail(int offset, int y, int width, int height) const {
    return fromLead(inner.width() - offset - width, y, width, height);
  }
};

// The width of a text as the rule lays it out (its marks and isolates), with a pixel to spare.
int textWidth(const QFont &font, const QString &text) {
  return text.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(shownText(text).text) + 2;
}

// A flat action's box: its text (and icon) with the padding of a flat button.
int actionWidth(const QFont &font, const QString &text, bool icon) {
  // kPad is both sides together, 10 each. Text measured at 52 with an icon makes 20 + 18 + 6 + 52
  // = 96, and an icon alone 38. The delegate's inset of the author line relies on this padding.
  constexpr int kIcon = 18, kSpace = 6, kPad = 20;
  return kPad + (icon ? kIcon : 0) + (icon && !text.isEmpty() ? kSpace : 0) +
         (text.isEmpty() ? 0 : textWidth(font, text));
}

}  // namespace

int widgetHeight(QWidget *widget, int width) {
  if (!widget) return 0;
  // A widget whose height depends on its width is asked for this one; without a usable answer its
  // size hint counts. Its minimum height holds in either case.
  const int forWidth = widget->hasHeightForWidth() ? widget->heightForWidth(width) : -1;
  return std::max(forWidth > 0 ? forWidth : widget->sizeHint().height(), widget->minimumHeight());
}

std::array<QWidget *, 3> widgetsOf(const FeedCard &card) {
  return {card.pollWidget.data(), card.examWidget.data(), card.imagesWidget.data()};
}

std::array<int, 3> heldHeights(const FeedCard &card, int width) {
  std::array<int, 3> heights{};
  // Zeros for the other kinds match what place leaves in widgetHeights for them, so a locked
  // card's layout is still found again.
  if (card.kind != FeedCardKind::full) return heights;
  const auto held = widgetsOf(card);
  for (size_t i = 0; i < held.size(); ++i) heights[i] = widgetHeight(held[i], width);
  return heights;
}

Fonts fontsFrom(const QFont &base) {
  QFont button = sized(base, TextRole::body);
  button.setWeight(QFont::Bold);
  return {sized(base, TextRole::body), sized(base, TextRole::label), sized(base, TextRole::caption), button};
}

QRect cardRect(const QRect &row) { return row.adjusted(0, 0, 0, -gap); }

std::shared_ptr<QTextLayout> wrapped(const QString &text, const QFont &font, int width, int *height) {
  const ShownText shown = shownText(text);
  QString laid = shown.text;
  // QTextLayout does not break a line at a newline character, only at a line separator.
  laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
  auto layout = std::make_shared<QTextLayout>(laid, font);
  QTextOption option;
  // A text with no direction of its own, such as bare digits, is read from the right.
  const Qt::LayoutDirection direction = shown.direction == Qt::LayoutDirectionAuto ? Qt::RightToLeft : shown.direction;
  option.setTextDirection(direction);
  // A line reads from its own side: an English post from the left, an Arabic one from the right.
  option.setAlignment((direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
  // A long word or link without spaces is broken inside rather than running past the card's edge.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  const QFontMetricsF metrics(font);
  qreal y = 0;
  layout->beginLayout();
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    // Lines advance by the font's own spacing, not by each line's height, so glyphs taken from a
    // taller fallback font do not spread them unevenly. The sum is rounded up: three lines of 21.4
    // make 64.2, so 65.
    y += metrics.lineSpacing();
  }
  layout->endLayout();
  *height = static_cast<int>(std::ceil(y));
  return layout;
}

const FeedCard::Geometry &place(const FeedCard &card, int rowWidth, Qt::LayoutDirection direction, const Fonts &fonts) {
  FeedCard::Geometry &g = card.geometry;
  if (g.width == rowWidth && g.direction == direction && g.widgetHeights == heldHeights(card, rowWidth - 2 * padX))
    return g;
  // Starting from empty drops the rectangles of parts the card no longer shows; the painter takes
  // an empty rectangle as a hidden part.
  g = FeedCard::Geometry{};
  g.width = rowWidth;
  g.direction = direction;
  const QRect inner(padX, padY, std::max(0, rowWidth - 2 * padX), 0);
  const Line line{inner, direction};
  const int w = inner.width();
  auto &parts = g.parts;
  const auto set = [&parts](FeedCardPart part, const QRect &box) { parts[static_cast<int>(part)] = box; };
  int y = padY;
  // Gives the top of a new block and moves y past it and the space after it: from y 12, a block of
  // 64 starts at 12 and leaves y at 84. Blocks must therefore be asked for in the order they
  // appear.
  const auto next = [&y](int height) {
    const int top = y;
    y += height + spacing;
    return top;
  };

  if (card.kind == FeedCardKind::reported) {
    int h = 0;
    g.reported = wrapped(card.lockMessage, fonts.body, w, &h);
    set(FeedCardPart::reportedText, line.fromLead(0, next(h), w, h));
    set(FeedCardPart::showPost,
        line.fromLead(0, next(footerHeight), actionWidth(fonts.button, card.lockButtonText, false), footerHeight));
  } else {
    // The author line: the picture, the name over the caption, the buttons at the far end.
    const int top = next(headerHeight);
    const int middle = top + headerHeight / 2;
    set(FeedCardPart::avatar, line.fromLead(0, middle - avatarSize / 2, avatarSize, avatarSize));
    // Counts the width taken at the far end. Both buttons take 80, and a missing one leaves its
    // room to the names.
    int trail = 0;
    if (card.optionsButton) {
      set(FeedCardPart::options, line.fromTrail(trail, middle - iconButton / 2, iconButton, iconButton));
      trail += iconButton + 4;
    }
    if (card.teacherPageButton) {
      set(FeedCardPart::teacherPage, line.fromTrail(trail, middle - iconButton / 2, iconButton, iconButton));
      trail += iconButton + 4;
    }
    const int names = avatarSize + 6;
    const int room = std::max(0, w - names - trail);
    set(FeedCardPart::author,
        line.fromLead(
            names, top + 2,
            std::min(room, actionWidth(card.authorClaimed ? fonts.name : fonts.caption, card.authorLine, false)), 32));
    set(FeedCardPart::caption, line.fromLead(names, top + 38, room, 20));
    if (card.kind == FeedCardKind::opening) {
      set(FeedCardPart::opening, line.fromLead(0, next(18), w, 18));
    } else if (card.kind != FeedCardKind::full) {
      // The lock: its message over the button that opens it.
      int h = 0;
      g.lock = wrapped(card.lockMessage, fonts.body, w - 18, &h);
      const int boxTop = next(9 + h + 8 + filledHeight + 9);
      set(FeedCardPart::lockText, line.fromLead(9, boxTop + 9, w - 18, h));
      set(FeedCardPart::lockButton, line.fromLead(9, boxTop + 9 + h + 8, w - 18, filledHeight));
    } else {
      if (!card.bodyShown.isEmpty()) {
        int h = 0;
        g.body = wrapped(card.bodyShown, fonts.body, w, &h);
        set(FeedCardPart::body, line.fromLead(0, next(h), w, h));
        if (!card.bodyWhole || card.bodyParts > 1) {
          // y already lies one spacing below the text, so the links are pulled up to 2 below it.
          // With the text ending at 150, y is 158, the links start at 152 and the next block at
          // 186.
          const int linkTop = y - spacing + 2;
          y = linkTop + 26 + spacing;
          int lead = 0;
          if (!card.bodyWhole) {
            const int width = actionWidth(fonts.button, QStringLiteral(u"عرض المزيد"), false) - 12;
            set(FeedCardPart::more, line.fromLead(lead, linkTop, width, 26));
            lead += width + 4;
          }
          if (card.bodyParts > 1)
            set(FeedCardPart::less,
                line.fromLead(lead, linkTop, actionWidth(fonts.button, QStringLiteral(u"عرض أقل"), false) - 12, 26));
        }
      }
      g.widgetHeights = heldHeights(card, w);
      if (card.pollWidget) set(FeedCardPart::poll, line.fromLead(0, next(g.widgetHeights[0]), w, g.widgetHeights[0]));
      if (card.examWidget) set(FeedCardPart::exam, line.fromLead(0, next(g.widgetHeights[1]), w, g.widgetHeights[1]));
      if (!card.noteText.isEmpty()) {
        // The note: its title and grade, and the button that opens it at the far end.
        const QString read = QStringLiteral(u"قراءة الآن");
        const int button = textWidth(fonts.button, read) + 40;
        int h = 0;
        // Taken off are 10 of padding on each side and 10 between title and button. The floor of
        // 40 keeps a narrow card from wrapping to nothing or a negative width.
        g.note = wrapped(card.noteText, fonts.name, std::max(40, w - 20 - button - 10), &h);
        const int boxHeight = std::max(h, filledHeight) + 20;
        const int boxTop = next(boxHeight);
        set(FeedCardPart::note, line.fromLead(0, boxTop, w, boxHeight));
        set(FeedCardPart::readNote, line.fromTrail(10, boxTop + (boxHeight - filledHeight) / 2, button, filledHeight));
      }
      if (card.imagesWidget)
        set(FeedCardPart::images, line.fromLead(0, next(g.widgetHeights[2]), w, g.widgetHeights[2]));
      // The footer: like, comments and save from the reading side, share at the far end.
      const int foot = next(footerHeight);
      int lead = 0;
      for (const auto &[part, text, icon] : {std::tuple{FeedCardPart::like, card.likeText, true},
                                             std::tuple{FeedCardPart::comments, card.commentsText, true},
                                             std::tuple{FeedCardPart::save, card.saveText, true}}) {
        const int width = actionWidth(fonts.button, text, icon);
        set(part, line.fromLead(lead, foot, width, footerHeight));
        lead += width + 6;
      }
      set(FeedCardPart::share, line.fromTrail(0, foot, iconButton, footerHeight));
    }
  }
  // The last block left a spacing after it, which gives way to the bottom padding and the gap. A
  // folded card with a message 42 high ends at y 104, so its row is 104 - 8 + 12 + 12 = 120.
  g.height = y - spacing + padY + gap;
  return g;
}
}  // namespace feed_card_layout
