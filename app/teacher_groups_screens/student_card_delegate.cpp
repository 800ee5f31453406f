#include "teacher_groups_screens/student_card_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/core/theme_accents.h"
#include "platform/ui/accent_pill.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_elevation.h"
#include "platform/ui/icons.h"
#include "platform/ui/parted_list_view.h"
#include "platform/ui/tooltip_text.h"
#include "teacher_groups_screens/attendance_colors.h"
#include "teacher_groups_screens/student_card_list_model.h"

namespace {

using student_card_layout::CardFonts;
using student_card_layout::CardTexts;

QFont sized(QFont font, int pixels, QFont::Weight weight) {
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}

CardFonts fontsOf(const QStyleOptionViewItem &option) {
  return {sized(option.font, 14, QFont::ExtraBold), sized(option.font, 13, QFont::Bold)};
}

CardTexts textsOf(const QModelIndex &index) {
  return {index.data(StudentCardListModel::bonusRole).toString(),
          index.data(StudentCardListModel::attendanceRole).toString(),
          index.data(StudentCardListModel::gradesRole).toString(),
          index.data(StudentCardListModel::contactRole).toString()};
}

const QRect &rectOf(const student_card_layout::PartRects &rects, StudentCardPart part) {
  return rects[static_cast<int>(part)];
}

// The name as the card paints it: one line, cut with an ellipsis to its place.
QString shownName(const QModelIndex &index, const QFont &font, const QRect &place) {
  return QFontMetrics(font).elidedText(index.data(StudentCardListModel::nameRole).toString(), Qt::ElideRight,
                                       place.width());
}

struct MarkLook {
  StudentCardPart part;
  AttendanceMark mark;
  const char16_t *label;
  const char *icon;
};

constexpr MarkLook kMarks[] = {
    {StudentCardPart::markPresent, AttendanceMark::present, u"حاضر", "check"},
    {StudentCardPart::markAbsent, AttendanceMark::absent, u"غائب", "close"},
    {StudentCardPart::markLate, AttendanceMark::late, u"متأخر", "progress"},
};

}  // namespace

StudentCardDelegate::StudentCardDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QSize StudentCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
  return {option.rect.width(), student_card_layout::cardHeight + student_card_layout::cardGap};
}

bool StudentCardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) {
  if (event->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  // A name the card cuts shows whole (within a tooltip's bound) over its place.
  const QRect name = rectOf(partRects(option, index), StudentCardPart::name);
  const QString whole = index.data(StudentCardListModel::fullNameRole).toString();
  const bool cut =
      shownName(index, fontsOf(option).label, name) != index.data(StudentCardListModel::nameRole).toString() ||
      whole.size() > StudentCardListModel::shownNameLetters;
  if (!name.contains(event->pos()) || !cut) {
    QToolTip::hideText();
    return false;
  }
  QToolTip::showText(event->globalPos(), tooltipText(whole), view->viewport());
  return true;
}

student_card_layout::PartRects StudentCardDelegate::partRects(const QStyleOptionViewItem &option,
                                                              const QModelIndex &index) {
  return student_card_layout::place(student_card_layout::cardRect(option.rect), option.direction, textsOf(index),
                                    fontsOf(option));
}

void StudentCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  const ThemeColors colors = AppTheme::current();
  const CardFonts fonts = fontsOf(option);
  const CardTexts texts = textsOf(index);
  const QRect card = student_card_layout::cardRect(option.rect);
  const auto rects = student_card_layout::place(card, option.direction, texts, fonts);
  const bool rtl = option.direction == Qt::RightToLeft;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setLayoutDirection(option.direction);

  // The card as the style sheet draws a card: the surface, a hairline border, round corners; a
  // soft line under it for its shadow, and the brand's outline while it has the focus.
  const bool focused = option.state & QStyle::State_HasFocus;
  painter->setPen(Qt::NoPen);
  painter->setBrush(CardElevation::shadowColor());
  painter->drawRoundedRect(QRectF(card).adjusted(0, CardElevation::offsetY, 0, CardElevation::offsetY), 16, 16);
  painter->setPen(QPen(focused ? colors.primary : colors.outlineVariant, focused ? 2 : 1));
  painter->setBrush(colors.surface);
  painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);

  // The number in the group, on a filled round badge.
  const QRect number = rectOf(rects, StudentCardPart::number);
  painter->setPen(Qt::NoPen);
  painter->setBrush(colors.primary);
  painter->drawRoundedRect(number, number.height() / 2.0, number.height() / 2.0);
  painter->setPen(colors.onPrimary);
  painter->setFont(sized(option.font, 13, QFont::Bold));
  painter->drawText(number, Qt::AlignCenter, index.data(StudentCardListModel::numberRole).toString());

  // The name, one line cut with an ellipsis; the model already holds no more than a card shows.
  const QRect name = rectOf(rects, StudentCardPart::name);
  painter->setFont(fonts.label);
  painter->setPen(colors.onSurface);
  const QString shown = shownName(index, fonts.label, name);
  painter->drawText(name, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute, shown);

  const Qt::LayoutDirection direction = option.direction;
  paintAccentPill(painter, rectOf(rects, StudentCardPart::bonusChip), QColor(ThemeAccents::gold), AccentLook::tinted,
                  12, {}, texts.bonus, fonts.chip, direction);
  paintAccentPill(painter, rectOf(rects, StudentCardPart::parentReportButton), QColor(ThemeAccents::brightIndigo),
                  AccentLook::tinted, 17, QStringLiteral("article"), {}, fonts.chip, direction);
  paintAccentPill(painter, rectOf(rects, StudentCardPart::editStudentButton), colors.primary, AccentLook::tinted, 17,
                  QStringLiteral("edit"), {}, fonts.chip, direction);

  paintAccentPill(painter, rectOf(rects, StudentCardPart::attendanceBadge), QColor(ThemeAccents::deepTeal),
                  AccentLook::tinted, 10, QStringLiteral("check_circle"), texts.attendance, fonts.chip, direction);
  paintAccentPill(painter, rectOf(rects, StudentCardPart::gradesBadge), QColor(ThemeAccents::brightIndigo),
                  AccentLook::tinted, 10, QStringLiteral("school"), texts.grades, fonts.chip, direction);
  const bool phone = index.data(StudentCardListModel::hasParentPhoneRole).toBool();
  paintAccentPill(painter, rectOf(rects, StudentCardPart::contactBadge),
                  phone ? attendance_colors::present() : attendance_colors::late(), AccentLook::tinted, 10,
                  phone ? QStringLiteral("forum") : QStringLiteral("person"), texts.contact, fonts.chip, direction);

  const int current = index.data(StudentCardListModel::markRole).toInt();
  for (const MarkLook &mark : kMarks) {
    const bool chosen = current == static_cast<int>(mark.mark);
    paintAccentPill(painter, rectOf(rects, mark.part), attendance_colors::forMark(mark.mark),
                    chosen ? AccentLook::filled : AccentLook::neutral, 10, QString::fromLatin1(mark.icon),
                    QString::fromUtf16(mark.label), fonts.chip, direction);
  }
  // The part the keyboard is on, ringed on the focused card.
  if (const std::optional<int> part = PartedListView::ringedPart(option)) {
    const QRect box = rects[*part];
    PartedListView::paintRing(painter, box, (box.height() + 6) / 2.0);
  }
  painter->restore();
}

#include "moc_student_card_delegate.cpp"
