#include "library_screens/library_card_delegate.h"

#include <QPainter>
#include <algorithm>
#include <QPainterPath>
#include <QTextLayout>

#include "library_screens/library_grid_model.h"
#include "platform/core/number_forms.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"

namespace {

constexpr int kPadding = 8;
constexpr int kCoverRadius = 10;
constexpr int kCardRadius = 14;
constexpr int kBadgeHeight = 18;
constexpr int kHeartSize = 24;

QFont sized(QFont font, int pixels, int weight) {
  font.setPixelSize(pixels);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

Qt::LayoutDirection directionOf(const QString &text) {
  return bidi::firstStrongDirection(text, bidi::Direction::rightToLeft) == bidi::Direction::rightToLeft
             ? Qt::RightToLeft
             : Qt::LeftToRight;
}

QTextOption wrapping(Qt::LayoutDirection direction, Qt::Alignment alignment) {
  QTextOption textOption(alignment | Qt::AlignAbsolute);
  textOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  textOption.setTextDirection(direction);
  return textOption;
}

QString directedText(const QString &given) {
  return directionOf(given) == Qt::RightToLeft ? bidi::rightToLeftLine(given) : bidi::leftToRightLine(given);
}

// How many lines the text takes, wrapped to width.
int wrappedLineCount(const QString &given, const QFont &font, int width) {
  QTextLayout layout(directedText(given), font);
  layout.setTextOption(wrapping(directionOf(given), Qt::AlignHCenter));
  int count = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    ++count;
  }
  layout.endLayout();
  return count;
}

// Up to maxLines lines of text in box, the last cut with an ellipsis when more remains; each
// text takes its direction and alignment from its own first letters. Gives the height used.
int drawLines(QPainter *painter, const QRect &box, const QString &given, const QFont &font, int maxLines,
              bool centred = false) {
  const Qt::LayoutDirection direction = directionOf(given);
  // Mixed titles go through the platform's direction rule, so that an English stretch broken
  // over two lines keeps its place in the Arabic line.
  const QString text = directedText(given);
  const Qt::Alignment alignment =
      centred ? Qt::AlignHCenter : (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  QTextLayout layout(text, font);
  layout.setTextOption(wrapping(direction, alignment));
  const QFontMetrics metrics(font);
  int y = 0;
  int lines = 0;
  int lastStart = -1;
  layout.beginLayout();
  while (lines < maxLines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(box.width());
    line.setPosition(QPointF(0, y));
    lastStart = line.textStart();
    y += metrics.height();
    ++lines;
  }
  const bool more = layout.createLine().isValid();
  layout.endLayout();
  painter->setFont(font);
  for (int i = 0; i < layout.lineCount() && i < lines; ++i) {
    const QTextLine line = layout.lineAt(i);
    if (i == lines - 1 && more) {
      const QString rest = metrics.elidedText(text.mid(lastStart).simplified(), Qt::ElideRight, box.width());
      // The rest keeps the whole text's direction: left to itself, a rest that starts with an
      // English word ("Discovery — الصف …") would be laid out left to right.
      const int forced = direction == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
      painter->drawText(QRect(box.left(), box.top() + static_cast<int>(line.y()), box.width(), metrics.height()),
                        alignment | Qt::AlignVCenter | Qt::AlignAbsolute | forced, rest);
    } else {
      line.draw(painter, box.topLeft());
    }
  }
  return y;
}

// A rounded badge holding one short text; its left or right edge at x, as `fromRight` says.
void drawBadge(QPainter *painter, int x, int y, bool fromRight, const QString &text, const QColor &fill,
               const QColor &ink, const QFont &font) {
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(text) + 12;
  const QRect box(fromRight ? x - width : x, y, width, kBadgeHeight);
  painter->setPen(Qt::NoPen);
  painter->setBrush(fill);
  painter->drawRoundedRect(box, kBadgeHeight / 2.0, kBadgeHeight / 2.0);
  painter->setPen(ink);
  painter->setFont(font);
  painter->drawText(box, Qt::AlignCenter, text);
}

void drawHeart(QPainter *painter, const QRect &box, bool filled, const ThemeColors &colors) {
  painter->setPen(Qt::NoPen);
  painter->setBrush(withAlpha(colors.surface, 0.92));
  painter->drawEllipse(box);
  const QRectF h = QRectF(box).adjusted(6, 7, -6, -5);
  QPainterPath heart;
  heart.moveTo(h.center().x(), h.bottom());
  heart.cubicTo(h.left() - h.width() * 0.1, h.top() + h.height() * 0.55, h.left() + h.width() * 0.1,
                h.top() - h.height() * 0.2, h.center().x(), h.top() + h.height() * 0.25);
  heart.cubicTo(h.right() - h.width() * 0.1, h.top() - h.height() * 0.2, h.right() + h.width() * 0.1,
                h.top() + h.height() * 0.55, h.center().x(), h.bottom());
  if (filled) {
    painter->setBrush(colors.danger);
    painter->drawPath(heart);
  } else {
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(colors.onSurfaceVariant, 1.6));
    painter->drawPath(heart);
  }
}

// "ترم 1", "ترم 2" or the term's own text, with its colour; the tests go in this order.
std::pair<QString, QColor> termBadge(const QString &term, const ThemeColors &colors) {
  if (term.contains(u"أول") || term.contains(u"اول") || term.contains(u'1'))
    return {QStringLiteral(u"ترم 1"), QColor(ThemeAccents::skyBlue)};
  if (term.contains(u"ثان") || term.contains(u"تان") || term.contains(u'2'))
    return {QStringLiteral(u"ترم 2"), QColor(ThemeAccents::rose)};
  return {term, colors.onSurfaceVariant};
}

QRect cardRect(const QRect &cell) {
  return cell.adjusted(LibraryCardDelegate::cellMargin, LibraryCardDelegate::cellMargin,
                       -LibraryCardDelegate::cellMargin, -LibraryCardDelegate::cellMargin);
}

void drawCover(QPainter *painter, const QRect &cover, const Post &post, const QColor &accent, const ThemeColors &colors,
               const QFont &base) {
  QPainterPath clip;
  clip.addRoundedRect(cover, kCoverRadius, kCoverRadius);
  painter->save();
  painter->setClipPath(clip);
  QLinearGradient gradient(cover.topLeft(), cover.bottomRight());
  gradient.setColorAt(0, colors.dark ? accent.darker(140) : accent);
  gradient.setColorAt(1, QColor(ThemeAccents::navy).darker(colors.dark ? 160 : 110));
  painter->fillRect(cover, gradient);
  const int badge = 40;
  const QRect round(cover.center().x() - badge / 2, cover.top() + cover.height() / 5, badge, badge);
  painter->setPen(Qt::NoPen);
  painter->setBrush(withAlpha(QColor(Qt::white), 0.9));
  painter->drawEllipse(round);
  const QString icon = post.grade ? post.grade->stageIcon() : QStringLiteral("menu_book");
  const QPixmap picture = Icons::pixmap(icon, accent, 24, painter->device()->devicePixelRatioF());
  painter->drawPixmap(QRect(round.center().x() - 12, round.center().y() - 12, 24, 24), picture);
  painter->setPen(QColor(Qt::white));
  const QRect titleBox(cover.left() + 8, round.bottom() + 8, cover.width() - 16,
                       cover.bottom() - round.bottom() - 8 - kBadgeHeight - 10);
  painter->save();
  painter->setClipRect(titleBox);
  // The whole title, in the largest size down to 8 pixels at which it fits the cover; only a
  // title too long even then is cut.
  QFont titleFont;
  int lines = 0;
  for (int pixels = 11; pixels >= 8; --pixels) {
    titleFont = sized(base, pixels, QFont::Bold);
    lines = std::max(1, titleBox.height() / QFontMetrics(titleFont).height());
    if (wrappedLineCount(post.title, titleFont, titleBox.width()) <= lines) break;
  }
  drawLines(painter, titleBox, post.title, titleFont, lines, true);
  painter->restore();
  painter->restore();
}

}  // namespace

LibraryCardDelegate::LibraryCardDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QSize LibraryCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const { return cellSize_; }

QRect LibraryCardDelegate::coverRect(const QRect &cell, Qt::LayoutDirection direction) {
  const QRect card = cardRect(cell);
  const int height = card.height() - 2 * kPadding;
  const int width = height * 2 / 3;
  const int left = direction == Qt::RightToLeft ? card.right() - kPadding - width + 1 : card.left() + kPadding;
  return {left, card.top() + kPadding, width, height};
}

QRect LibraryCardDelegate::heartRect(const QRect &cell, Qt::LayoutDirection direction) {
  const QRect cover = coverRect(cell, direction);
  return {cover.left() + 6, cover.top() + 6, kHeartSize, kHeartSize};
}

void LibraryCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  const auto *model = qobject_cast<const LibraryGridModel *>(index.model());
  if (!model) return;
  const Post &post = model->post(index.row());
  const ThemeColors colors = AppTheme::current();
  const QColor accent = post.grade ? post.grade->stageColor() : QColor(ThemeAccents::navy);
  const Qt::LayoutDirection direction = option.direction;
  const QRect card = cardRect(option.rect);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  const bool focused = option.state & QStyle::State_HasFocus;
  const bool hovered = option.state & QStyle::State_MouseOver;
  painter->setPen(QPen(focused ? colors.primary : withAlpha(accent, hovered ? 0.55 : 0.25), focused ? 2 : 1));
  painter->setBrush(colors.surface);
  painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);

  const QRect cover = coverRect(option.rect, direction);
  drawCover(painter, cover, post, accent, colors, option.font);

  const QFont badgeFont = sized(option.font, 10, QFont::Bold);
  drawHeart(painter, heartRect(option.rect, direction), model->isFavorite(index.row()), colors);
  const int bottom = cover.bottom() - 6 - kBadgeHeight + 1;
  drawBadge(painter, cover.right() - 5, bottom, true, post.grade ? post.grade->shortLabel : QStringLiteral(u"عام"),
            accent, QColor(Qt::white), badgeFont);
  if (!post.term.isEmpty() && post.term != u"الكل") {
    const auto [label, colour] = termBadge(post.term, colors);
    drawBadge(painter, cover.left() + 6, bottom, false, label, colour, QColor(Qt::white), badgeFont);
  }
  if (model->isDownloaded(index.row()))
    drawBadge(painter, cover.right() - 5, cover.top() + 8, true, QStringLiteral(u"محمّل"), colors.success,
              QColor(Qt::white), badgeFont);
  else if (post.isNew())
    drawBadge(painter, cover.right() - 5, cover.top() + 8, true, QStringLiteral(u"جديد"), colors.danger,
              QColor(Qt::white), badgeFont);

  // The words beside the cover.
  const int gap = 12;
  const QRect text = direction == Qt::RightToLeft
                         ? QRect(card.left() + kPadding + 4, card.top() + kPadding + 2,
                                 cover.left() - gap - card.left() - kPadding - 4, card.height() - 2 * kPadding - 4)
                         : QRect(cover.right() + gap, card.top() + kPadding + 2,
                                 card.right() - kPadding - 4 - cover.right() - gap, card.height() - 2 * kPadding - 4);
  painter->setPen(colors.onSurface);
  const int titleHeight = drawLines(painter, text, post.title, sized(option.font, 14, QFont::ExtraBold), 2);

  const QFont small = sized(option.font, 12, QFont::DemiBold);
  const QFontMetrics smallMetrics(small);
  const int rowTop = text.top() + titleHeight + 8;
  const bool rtl = direction == Qt::RightToLeft;
  int kindWidth = 0;
  if (!post.kind.isEmpty()) {
    kindWidth = std::min(smallMetrics.horizontalAdvance(post.kind) + 14, text.width() / 2);
    const QRect kindBox(rtl ? text.right() - kindWidth + 1 : text.left(), rowTop, kindWidth, smallMetrics.height() + 6);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(accent, colors.dark ? 0.35 : 0.12));
    painter->drawRoundedRect(kindBox, 6, 6);
    painter->setPen(colors.dark ? colors.onSurface : accent);
    painter->setFont(small);
    painter->drawText(kindBox, Qt::AlignCenter, smallMetrics.elidedText(post.kind, Qt::ElideRight, kindWidth - 8));
    kindWidth += 8;
  }
  const QString author = post.author == u"غير مذكور" ? QStringLiteral("Tarnavelo") : post.author;
  const QRect authorBox(rtl ? text.left() : text.left() + kindWidth, rowTop, text.width() - kindWidth,
                        smallMetrics.height() + 6);
  painter->setPen(colors.onSurfaceVariant);
  painter->setFont(small);
  painter->setLayoutDirection(directionOf(author));
  painter->drawText(authorBox, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute,
                    smallMetrics.elidedText(author, Qt::ElideRight, authorBox.width()));

  const bool pages = !post.pageCount.isEmpty() && post.pageCount != u"غير مذكور";
  const bool sizeKnown = !post.fileSize.isEmpty() && post.fileSize != u"غير مذكور";
  const QString meta = (pages ? post.pageCount + QStringLiteral("  •  ") : QString()) +
                       (sizeKnown ? number_forms::statedFileSize(post.fileSize) : QStringLiteral(u"تحميل مباشر"));
  const QFont metaFont = sized(option.font, 11, QFont::Normal);
  painter->setFont(metaFont);
  painter->setPen(colors.caption);
  painter->setLayoutDirection(Qt::RightToLeft);
  const QRect metaBox(text.left(), text.bottom() - QFontMetrics(metaFont).height(), text.width(),
                      QFontMetrics(metaFont).height());
  painter->drawText(metaBox, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute,
                    QFontMetrics(metaFont).elidedText(bidi::rightToLeftLine(meta), Qt::ElideRight, metaBox.width()));
  painter->restore();
}

#include "moc_library_card_delegate.cpp"
