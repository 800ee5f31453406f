#include "timetable_screens/fee_student_delegate.h"

#include <QPainter>

#include "platform/core/theme_accents.h"
#include "platform/ui/accent_pill.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/parted_list_view.h"
#include "platform/ui/text_role.h"
#include "timetable/fee_status.h"
#include "timetable_screens/fee_student_list_model.h"
#include "timetable_screens/office_colors.h"

namespace {

QColor statusColor(FeeStatus status) {
  switch (status) {
    case FeeStatus::paid:
      return QColor::fromRgb(ThemeAccents::emerald);
    case FeeStatus::exempt:
      return QColor::fromRgb(office_colors::exemptSlate);
    case FeeStatus::outstanding:
      break;
  }
  return QColor::fromRgb(ThemeAccents::amber);
}

QString markGlyph(FeeStatus status) {
  switch (status) {
    case FeeStatus::paid:
      return QStringLiteral(u"✓");
    case FeeStatus::exempt:
      return QStringLiteral(u"🤲");
    case FeeStatus::outstanding:
      break;
  }
  return QStringLiteral(u"🕒");
}

QFont inRole(QFont font, TextRole role) {
  const TextRoleLook look = textRoleLook(role);
  font.setPixelSize(look.pixels);
  font.setWeight(look.weight);
  return font;
}

FeeStatus statusOf(const QModelIndex &index) {
  return static_cast<FeeStatus>(index.data(FeeStudentListModel::statusRole).toInt());
}

}  // namespace

FeeStudentDelegate::FeeStudentDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QSize FeeStudentDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
  return {option.rect.width(), fee_row_layout::cardHeight + fee_row_layout::cardGap};
}

fee_row_layout::PartRects FeeStudentDelegate::partRects(const QStyleOptionViewItem &option, const QModelIndex &index) {
  return fee_row_layout::place(fee_row_layout::cardRect(option.rect), option.direction,
                               index.data(FeeStudentListModel::badgeRole).toString(),
                               inRole(option.font, TextRole::tag), statusOf(index) == FeeStatus::outstanding);
}

void FeeStudentDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  const ThemeColors colors = AppTheme::current();
  const FeeStatus status = statusOf(index);
  const QColor accent = statusColor(status);
  const QRect card = fee_row_layout::cardRect(option.rect);
  const auto rects = partRects(option, index);
  const auto rectOf = [&](FeeRowPart part) { return rects[static_cast<int>(part)]; };
  const bool rtl = option.direction == Qt::RightToLeft;
  const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setLayoutDirection(option.direction);

  // The card as a card frame draws it; the brand's outline while it has the focus.
  const bool focused = option.state & QStyle::State_HasFocus;
  painter->setPen(QPen(focused ? colors.primary : colors.outlineVariant, focused ? 2 : 1));
  painter->setBrush(colors.surface);
  painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

  // The status mark: the status colour filled, its sign in white.
  const QRect mark = rectOf(FeeRowPart::mark);
  painter->setPen(Qt::NoPen);
  painter->setBrush(accent);
  painter->drawEllipse(mark);
  QFont glyph = option.font;
  glyph.setPixelSize(16);
  painter->setFont(glyph);
  painter->setPen(Qt::white);
  painter->drawText(mark, Qt::AlignCenter, markGlyph(status));

  const QFont nameFont = inRole(option.font, TextRole::label);
  const QRect name = rectOf(FeeRowPart::name);
  painter->setFont(nameFont);
  painter->setPen(colors.onSurface);
  painter->drawText(name, start,
                    QFontMetrics(nameFont).elidedText(index.data(FeeStudentListModel::nameRole).toString(),
                                                      Qt::ElideRight, name.width()));
  const QFont detailsFont = inRole(option.font, TextRole::caption);
  const QRect details = rectOf(FeeRowPart::details);
  painter->setFont(detailsFont);
  painter->setPen(colors.onSurfaceVariant);
  painter->drawText(
      details, start,
      QFontMetrics(detailsFont)
          .elidedText(index.data(FeeStudentListModel::detailsRole).toString(), Qt::ElideRight, details.width()));

  const QFont chip = inRole(option.font, TextRole::tag);
  if (status == FeeStatus::outstanding)
    paintAccentPill(painter, rectOf(FeeRowPart::reminder), QColor::fromRgb(ThemeAccents::whatsAppGreen),
                    AccentLook::filled, 18, QStringLiteral("forum"), {}, chip, option.direction);
  paintAccentPill(painter, rectOf(FeeRowPart::badge), accent, AccentLook::tinted, 10, {},
                  index.data(FeeStudentListModel::badgeRole).toString(), chip, option.direction);
  paintAccentPill(painter, rectOf(FeeRowPart::badgeMenu), accent, AccentLook::tinted, 10,
                  QStringLiteral("arrow_drop_down"), {}, chip, option.direction);

  if (const std::optional<int> part = PartedListView::ringedPart(option))
    PartedListView::paintRing(painter, rects[*part], 10);
  painter->restore();
}

#include "moc_fee_student_delegate.cpp"
