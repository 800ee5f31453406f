/*
 * Paints a row of the feed as a card, gives its height and tells where its parts lie. All three
 * start from feed_card_layout::place, which keeps its result on the card, so the height, the
 * drawing and the rectangles handed out come from the same rules. place measures from the row's
 * own origin, and partRects moves the rectangles to where the row stands in the view. A part the
 * card does not show has an empty rectangle, so paint can go through the parts without asking the
 * card about each.
 */
#include "community_screens/feed_card_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

#include "community_screens/feed_card_model.h"
#include "platform/ui/accent_pill.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_elevation.h"
#include "platform/ui/parted_list_view.h"
#include "platform/ui/shown_text.h"
#include "platform/ui/tooltip_text.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"

namespace {
// Points into the model and copies nothing. The result is null for an invalid index or one of
// another model, even a proxy over this one, so callers check it first.
const FeedCard *cardAt(const QModelIndex &index) {
  const auto *model = qobject_cast<const FeedCardModel *>(index.model());
  return model ? &model->card(index.row()) : nullptr;
}

// The width a row is laid out at: the list's own, whatever rectangle the view asks with.
int rowWidth(const QStyleOptionViewItem &option) {
  if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget)) return view->viewport()->width();
  return option.rect.width();
}

const QRect &rectOf(const std::array<QRect, kFeedCardPartCount> &parts, FeedCardPart part) {
  return parts[static_cast<int>(part)];
}

// One line of text from the reading side, by the mixed-direction rule, cut with an ellipsis.
void drawLine(QPainter *painter, const QRect &box, const QString &text, const QFont &font, const QColor &color,
              Qt::LayoutDirection direction) {
  if (box.isEmpty() || text.isEmpty()) return;
  // The cut is made on the bare text and the marks are added afterwards; the other way round, the
  // ellipsis could take away a closing mark.
  const ShownText shown = shownText(QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width()));
  painter->setFont(font);
  painter->setPen(color);
  // paint gives the painter the card's direction, and Qt swaps left and right on a right-to-left
  // painter. AlignAbsolute keeps the side chosen here.
  const Qt::AlignmentFlag side = direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
  painter->drawText(box, side | Qt::AlignVCenter | Qt::AlignAbsolute, shown.text);
}

void drawText(QPainter *painter, const QRect &box, const std::shared_ptr<QTextLayout> &layout, const QColor &color) {
  if (!layout || box.isEmpty()) return;
  painter->setPen(color);
  layout->draw(painter, box.topLeft());
}

// A flat action: its text and icon in the accent, without fill or border.
void drawAction(QPainter *painter, const QRect &box, const QColor &accent, const QString &icon, const QString &text,
                const QFont &font, Qt::LayoutDirection direction) {
  if (box.isEmpty()) return;
  paintAccentPill(painter, box, accent, AccentLook::text, 8, icon, shownText(text).text, font, direction);
}
}  // namespace

FeedCardDelegate::FeedCardDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QSize FeedCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
  const FeedCard *card = cardAt(index);
  const int width = rowWidth(option);
  if (!card) return {width, 0};
  return {width,
          feed_card_layout::place(*card, width, option.direction, feed_card_layout::fontsFrom(option.font)).height};
}

bool FeedCardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) {
  const FeedCard *card = cardAt(index);
  if (event->type() != QEvent::ToolTip || !card) return QStyledItemDelegate::helpEvent(event, view, option, index);
  const QRect caption = rectOf(partRects(option, index), FeedCardPart::caption);
  const QFont font = feed_card_layout::fontsFrom(option.font).caption;
  // Cut again with the font and width paint uses for this line; a result that differs from the
  // whole text means the reader sees an ellipsis.
  const bool cut =
      QFontMetrics(font).elidedText(card->captionLine, Qt::ElideRight, caption.width()) != card->captionLine;
  // A folded card ends here too: its caption rectangle is empty and contains no point. Any tooltip
  // still up from before is taken down.
  if (!caption.contains(event->pos()) || !cut) {
    QToolTip::hideText();
    return false;
  }
  QToolTip::showText(event->globalPos(), tooltipText(card->captionLine), view->viewport());
  return true;
}

std::array<QRect, kFeedCardPartCount> FeedCardDelegate::partRects(const QStyleOptionViewItem &option,
                                                                  const QModelIndex &index) {
  const FeedCard *card = cardAt(index);
  if (!card) return {};
  // A copy of the kept rectangles is moved, not the kept ones, so those stay right when the row
  // scrolls elsewhere.
  std::array<QRect, kFeedCardPartCount> parts =
      feed_card_layout::place(*card, option.rect.width(), option.direction, feed_card_layout::fontsFrom(option.font))
          .parts;
  for (QRect &part : parts)
    if (!part.isNull()) part.translate(option.rect.topLeft());
  return parts;
}

void FeedCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  const FeedCard *card = cardAt(index);
  if (!card) return;
  const ThemeColors colors = AppTheme::current();
  const feed_card_layout::Fonts fonts = feed_card_layout::fontsFrom(option.font);
  const Qt::LayoutDirection direction = option.direction;
  // A reference into the card, not a copy. partRects asks place for the same width and direction
  // just after and finds this layout still kept; a call at another width in between would replace
  // the texts drawn below.
  const auto &geometry = feed_card_layout::place(*card, option.rect.width(), direction, fonts);
  const auto parts = partRects(option, index);
  const QRect frame = feed_card_layout::cardRect(option.rect);
  const std::optional<int> hovered = PartedListView::hoveredPart(option, index);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setLayoutDirection(direction);

  // The card as the style sheet draws a card: the surface, a hairline border, round corners, a
  // soft line under it for its shadow, and the brand's outline while it has the focus.
  const bool focused = option.state & QStyle::State_HasFocus;
  painter->setPen(Qt::NoPen);
  QColor shadow = CardElevation::shadowColor();
  // The copies overlap: the strip just under the card is covered by all of them and the lowest by
  // one, so the shadow fades downwards. It falls into the gap of 12 under the card, and an offsetY
  // above that would reach the next row.
  shadow.setAlphaF(shadow.alphaF() / 2);
  painter->setBrush(shadow);
  for (int offset = 1; offset <= CardElevation::offsetY; ++offset)
    painter->drawRoundedRect(QRectF(frame).adjusted(0, offset, 0, offset), 16, 16);
  painter->setPen(QPen(focused ? colors.primary : colors.cardBorder, focused ? 2 : 1));
  painter->setBrush(colors.surface);
  painter->drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);

  const auto textBox = [&](FeedCardPart part) { return rectOf(parts, part); };
  // A flat action is tinted under the pointer, as a flat button is.
  if (hovered) {
    const FeedCardPart part = static_cast<FeedCardPart>(*hovered);
    const bool filled = part == FeedCardPart::lockButton || part == FeedCardPart::readNote;
    const QRect box = parts[*hovered];
    // The tint goes down before the contents, so they are drawn on top of it. Filled buttons cover
    // their box with their own fill, and the body is not tinted although it can be pressed.
    if (!filled && part != FeedCardPart::body && !box.isEmpty()) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(colors.selectionTint);
      painter->drawRoundedRect(QRectF(box), 8, 8);
    }
  }
  if (card->kind == FeedCardKind::reported) {
    drawText(painter, textBox(FeedCardPart::reportedText), geometry.reported, colors.onSurface);
    drawAction(painter, textBox(FeedCardPart::showPost), colors.primary, {}, card->lockButtonText, fonts.button,
               direction);
  } else {
    const QRect avatar = textBox(FeedCardPart::avatar);
    // The division is between whole numbers: a box 44 high gives 22 * 0.95 = 20.9, cut to 20.
    paintTeacherAvatar(*painter, avatar, card->avatarPicture, false, TeacherAvatarWidget::Style::general,
                       int(avatar.height() / 2 * 0.95), painter->device() ? painter->device()->devicePixelRatioF() : 1);
    const QRect author = textBox(FeedCardPart::author);
    // place made this box as wide as the text plus 20 where there is room, so 100 pixels of text
    // get a box of 122 and 102 to be drawn in. The font must follow authorClaimed as it does in
    // place, or the line would be drawn in a box measured for another font.
    drawLine(painter, author.adjusted(10, 0, -10, 0), card->authorLine,
             card->authorClaimed ? fonts.name : fonts.caption, card->authorClaimed ? colors.primary : colors.caption,
             direction);
    drawLine(painter, textBox(FeedCardPart::caption), card->captionLine, fonts.caption, colors.caption, direction);
    drawAction(painter, textBox(FeedCardPart::teacherPage), colors.primary, QStringLiteral("person"), {}, fonts.button,
               direction);
    drawAction(painter, textBox(FeedCardPart::options), colors.primary, QStringLiteral("more_vert"), {}, fonts.button,
               direction);
    drawLine(painter, textBox(FeedCardPart::opening), QStringLiteral(u"🔓 جارٍ فتح المنشور..."), fonts.caption,
             colors.caption, direction);
    drawText(painter, textBox(FeedCardPart::lockText), geometry.lock, colors.onSurface);
    if (const QRect button = textBox(FeedCardPart::lockButton); !button.isEmpty())
      paintAccentPill(painter, button, colors.brand, AccentLook::filled, 10, {}, shownText(card->lockButtonText).text,
                      fonts.button, direction);
    drawText(painter, textBox(FeedCardPart::body), geometry.body, colors.onSurface);
    // The link's box is its measured text plus 8, so taking 4 off each side leaves just the width
    // the words need.
    drawLine(painter, textBox(FeedCardPart::more).adjusted(4, 0, -4, 0), QStringLiteral(u"عرض المزيد"), fonts.button,
             colors.primary, direction);
    drawLine(painter, textBox(FeedCardPart::less).adjusted(4, 0, -4, 0), QStringLiteral(u"عرض أقل"), fonts.button,
             colors.primary, direction);
    if (const QRect note = textBox(FeedCardPart::note); !note.isEmpty()) {
      const QRect read = textBox(FeedCardPart::readNote);
      const int textHeight = geometry.note ? int(geometry.note->boundingRect().height()) : 0;
      // The title lies between the button and the note's other edge, 10 clear of both. In a note
      // 400 wide from x 14 with a button of 140, a right-to-left card has the button at 24 to 163
      // and the title from 173, 230 wide, which is the width place wrapped it to.
      const QRect title(
          direction == Qt::RightToLeft ? read.right() + 10 : note.left() + 10,
          note.top() + (note.height() - textHeight) / 2,
          direction == Qt::RightToLeft ? note.right() - 10 - read.right() - 10 : read.left() - 10 - note.left() - 10,
          textHeight);
      // The wrapped lines sit at the layout's own width, from its right edge.
      const int laidWidth = geometry.note ? int(geometry.note->lineAt(0).width()) : 0;
      // Normally the two widths agree and this is the title's own place. On a very narrow card
      // place still wraps to 40, and the wider layout then reaches left from the title's right
      // edge.
      drawText(painter, QRect(title.right() + 1 - laidWidth, title.top(), laidWidth, title.height()), geometry.note,
               colors.onSurface);
      paintAccentPill(painter, read, colors.brand, AccentLook::filled, 10, {}, QStringLiteral(u"قراءة الآن"),
                      fonts.button, direction);
    }
    drawAction(painter, textBox(FeedCardPart::like), card->liked ? colors.danger : colors.primary,
               card->liked ? QStringLiteral("favorite") : QStringLiteral("favorite_outlined"), card->likeText,
               fonts.button, direction);
    drawAction(painter, textBox(FeedCardPart::comments), colors.primary, QStringLiteral("forum"), card->commentsText,
               fonts.button, direction);
    drawAction(painter, textBox(FeedCardPart::save), colors.primary, QStringLiteral("check_circle"), card->saveText,
               fonts.button, direction);
    drawAction(painter, textBox(FeedCardPart::share), colors.primary, QStringLiteral("share"), {}, fonts.button,
               direction);
  }
  // The part the keyboard is on, ringed on the focused card.
  if (const std::optional<int> part = PartedListView::ringedPart(option)) {
    // Drawn last, so no part covers the ring. A part the card does not show has an empty box and
    // gets none.
    const QRect box = parts[*part];
    if (!box.isEmpty()) PartedListView::paintRing(painter, box, 8);
  }
  painter->restore();
}

#include "moc_feed_card_delegate.cpp"
