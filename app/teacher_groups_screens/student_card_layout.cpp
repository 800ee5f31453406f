/*
 * Turns a card's rectangle, texts and fonts into one rectangle per part, and finds the part under
 * a point in that same array. place() fills three bands from the top down: a header line, a line
 * of badges and a line of three equal buttons. It works as if reading left to right and mirrors
 * everything in one last step, so no earlier step needs to know the direction. The arrays are
 * indexed by the integer value of StudentCardPart, which ties the enum, its count and the name
 * table together. Nothing is kept between calls.
 */
#include "teacher_groups_screens/student_card_layout.h"

#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

namespace student_card_layout {
namespace {

// The heights must add up to cardHeight: 12 + 34 + 10 + 30 + 10 + 36 + 12 = 144. Making one band
// taller without raising cardHeight pushes the attendance buttons into the bottom padding or off
// the card.
constexpr int kPadX = 14, kPadY = 12, kGap = 10, kHeaderHeight = 34, kBadgeHeight = 30, kMarkHeight = 36;
constexpr int kNumberSize = 30, kChipPad = 10, kBadgeIcon = 18, kRowSpacing = 8;
// Room beyond a text's measured width: a text measured to the pixel may still be cut when drawn.
constexpr int kTextSlack = 6;

// Indexed by the enum's value, so the order here must be the enum's order. A part added to the
// count but not here would leave a null pointer at the end.
constexpr const char *kNames[kStudentCardPartCount] = {
    "studentNumber", "studentName",  "bonusChip",   "parentReportButton", "editStudentButton", "attendanceBadge",
    "gradesBadge",   "contactBadge", "markPresent", "markAbsent",         "markLate"};

// Everything but the text takes 20 + 18 + 6 + 6 = 50 pixels, so a text of 80 asks for 130. With
// only 100 left on the line the badge gets 100.
int badgeWidth(const QString &text, const QFontMetrics &metrics, int room) {
  return std::min(room, kChipPad * 2 + kBadgeIcon + 6 + kTextSlack + metrics.horizontalAdvance(text));
}

}  // namespace

// A row of 154 pixels gives a card of 144; the gap is taken from the bottom only.
QRect cardRect(const QRect &row) { return row.adjusted(0, 0, 0, -cardGap); }

PartRects place(const QRect &card, Qt::LayoutDirection direction, const CardTexts &texts, const CardFonts &fonts) {
  // Laid out from the reading side's start as if left to right, then mirrored for Arabic.
  const QRect inner = card.adjusted(kPadX, kPadY, -kPadX, -kPadY);
  PartRects logical;
  const auto at = [&](StudentCardPart part) -> QRect & { return logical[static_cast<int>(part)]; };
  const QFontMetrics chip(fonts.chip);

  int top = inner.top();
  int x = inner.left();
  at(StudentCardPart::number) = QRect(x, top + (kHeaderHeight - kNumberSize) / 2, kNumberSize, kNumberSize);
  x += kNumberSize + kRowSpacing;
  // QRect::right() is the last pixel inside, so one is added to get the edge just past it. On a
  // card 400 wide at x 0 this is 386, which puts the editor button at 352 and the report button at
  // 310.
  int end = inner.right() + 1;
  end -= buttonSize;
  at(StudentCardPart::editStudentButton) = QRect(end, top, buttonSize, buttonSize);
  end -= kRowSpacing + buttonSize;
  at(StudentCardPart::parentReportButton) = QRect(end, top, buttonSize, buttonSize);
  const int bonusWidth = kChipPad * 2 + kTextSlack + chip.horizontalAdvance(texts.bonus);
  end -= kRowSpacing + bonusWidth;
  at(StudentCardPart::bonusChip) = QRect(end, top, bonusWidth, kHeaderHeight);
  // The name gets what the fixed parts leave, so it must be placed last. On a card too narrow for
  // them the width stops at 0 instead of going negative.
  at(StudentCardPart::name) = QRect(x, top, std::max(0, end - kRowSpacing - x), kHeaderHeight);

  top += kHeaderHeight + kGap;
  x = inner.left();
  const StudentCardPart badges[] = {StudentCardPart::attendanceBadge, StudentCardPart::gradesBadge,
                                    StudentCardPart::contactBadge};
  const QString *badgeTexts[] = {&texts.attendance, &texts.grades, &texts.contact};
  for (int i = 0; i < 3; ++i) {
    // Once the earlier badges have used up the line the room is 0, and a badge of no width
    // contains no point to click.
    const int room = std::max(0, inner.right() + 1 - x);
    const int width = badgeWidth(*badgeTexts[i], chip, room);
    at(badges[i]) = QRect(x, top, width, kBadgeHeight);
    x += width + kRowSpacing;
  }

  top += kBadgeHeight + kGap;
  // Whole-number division may leave up to two pixels unused at the end: an inner width of 372
  // gives (372 - 16) / 3 = 118 for each button.
  const int markWidth = (inner.width() - 2 * kRowSpacing) / 3;
  const StudentCardPart marks[] = {StudentCardPart::markPresent, StudentCardPart::markAbsent,
                                   StudentCardPart::markLate};
  for (int i = 0; i < 3; ++i)
    at(marks[i]) = QRect(inner.left() + i * (markWidth + kRowSpacing), top, markWidth, kMarkHeight);

  PartRects rects;
  // Mirrors within the whole card, not the inner area. On a card 400 wide the number at 14 moves
  // to 356, keeping its 14 pixels of padding.
  for (int i = 0; i < kStudentCardPartCount; ++i) rects[i] = QStyle::visualRect(direction, card, logical[i]);
  return rects;
}

// The rectangles and the point must share one coordinate system, since no offset is applied here.
std::optional<StudentCardPart> partAt(const PartRects &rects, const QPoint &point) {
  for (int i = 0; i < kStudentCardPartCount; ++i) {
    // The number, the name and the attendance figure are no controls.
    const auto part = static_cast<StudentCardPart>(i);
    if (part == StudentCardPart::number || part == StudentCardPart::name || part == StudentCardPart::attendanceBadge)
      continue;
    if (rects[i].contains(point)) return part;
  }
  return std::nullopt;
}

QString partName(StudentCardPart part) { return QString::fromLatin1(kNames[static_cast<int>(part)]); }

// The match is exact, case included. Names of parts that are no controls are found too, unlike in
// partAt().
std::optional<StudentCardPart> partNamed(const QString &name) {
  for (int i = 0; i < kStudentCardPartCount; ++i)
    if (name == QLatin1String(kNames[i])) return static_cast<StudentCardPart>(i);
  return std::nullopt;
}

}  // namespace student_card_layout
