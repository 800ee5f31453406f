// Where each part of a student's card lies: the card's number, name, bonus chip, report and
// editor buttons on the header line; the attendance, grades and contact badges below it; the
// three attendance buttons at the foot. One place for it, so what is painted and what a click
// hits are the same rectangles. The card reads from the right in an Arabic layout.
#pragma once
#include <QFont>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

enum class StudentCardPart {
  number,
  name,
  bonusChip,
  parentReportButton,
  editStudentButton,
  attendanceBadge,
  gradesBadge,
  contactBadge,
  markPresent,
  markAbsent,
  markLate,
};

inline constexpr int kStudentCardPartCount = 11;

namespace student_card_layout {
// The height of every card, and the gap between two cards.
inline constexpr int cardHeight = 144;
inline constexpr int cardGap = 10;
inline constexpr int buttonSize = 34;

// The texts whose widths place the chips and badges.
struct CardTexts {
  QString bonus;
  QString attendance;
  QString grades;
  QString contact;
};

struct CardFonts {
  QFont label;  // the name
  QFont chip;   // the bonus chip, the badges and the attendance buttons
};

using PartRects = std::array<QRect, kStudentCardPartCount>;

// The card inside a row of the list (the row less the gap below it).
QRect cardRect(const QRect &row);
PartRects place(const QRect &card, Qt::LayoutDirection direction, const CardTexts &texts, const CardFonts &fonts);
// The part a point falls on; none between the parts.
std::optional<StudentCardPart> partAt(const PartRects &rects, const QPoint &point);
// The part's name as the page's tests and its accessibility know it ("markPresent").
QString partName(StudentCardPart part);
std::optional<StudentCardPart> partNamed(const QString &name);
}  // namespace student_card_layout
