#include "platform/core/zero_width.h"

#include <optional>

namespace zero_width {

namespace {

constexpr char16_t kZeroWidthSpace = 0x200B, kNonJoiner = 0x200C, kJoiner = 0x200D, kWordJoiner = 0x2060,
                   kByteOrderMark = 0xFEFF;

// The code point that ends just before `end`, and where it starts.
char32_t pointBefore(const QString &text, qsizetype end, qsizetype *start) {
  *start = end - 1;
  if (end >= 2 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate()) {
    *start = end - 2;
    return QChar::surrogateToUcs4(text.at(end - 2), text.at(end - 1));
  }
  return text.at(end - 1).unicode();
}

char32_t pointAt(const QString &text, qsizetype at) {
  if (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
    return QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
  return text.at(at).unicode();
}

bool isCombiningMark(char32_t c) {
  const QChar::Category category = QChar::category(c);
  return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
         category == QChar::Mark_Enclosing;
}

// A letter (or a sign written with letters) of a script whose letters join or combine: what a
// non-joiner or a joiner beside it shapes.
bool shapedByJoiners(char32_t c) {
  switch (QChar::script(c)) {
    case QChar::Script_Unknown:
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
      return false;
    default:
      return true;
  }
}

// A picture an emoji sequence is made of (people, hearts, signs, flags' parts).
bool isPicture(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2300 && c <= 0x23FF) ||
         (c >= 0x2B00 && c <= 0x2BFF) || c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 || c == 0x2122;
}

}  // namespace

bool isZeroWidth(char16_t c) {
  return c == kZeroWidthSpace || c == kNonJoiner || c == kJoiner || c == kWordJoiner || c == kByteOrderMark;
}

bool hides(const QString &text, qsizetype at) {
  if (at < 0 || at >= text.size()) return false;
  const char16_t c = text.at(at).unicode();
  if (!isZeroWidth(c)) return false;
  // A word joiner after the hyphen inside a code ("BK-AB12CD") is the mixed-direction rule's own:
  // it keeps the code on one line and hides nothing.
  if (c == kWordJoiner && at >= 2 && at + 1 < text.size() && text.at(at - 1) == u'-' &&
      text.at(at - 2).isLetterOrNumber() && text.at(at + 1).isLetterOrNumber())
    return false;
  if (c != kNonJoiner && c != kJoiner) return true;
  // The letter before, past the vowel signs and the variation selectors written on it.
  std::optional<char32_t> before;
  for (qsizetype end = at; end > 0;) {
    qsizetype start = 0;
    const char32_t point = pointBefore(text, end, &start);
    if (!isCombiningMark(point)) {
      before = point;
      break;
    }
    end = start;
  }
  const std::optional<char32_t> after =
      at + 1 < text.size() ? std::optional<char32_t>(pointAt(text, at + 1)) : std::nullopt;
  if ((before && shapedByJoiners(*before)) || (after && shapedByJoiners(*after))) return false;
  // A joiner after a picture joins it to the next one, also while that one is still to be typed.
  if (c == kJoiner && before && isPicture(*before) && (!after || isPicture(*after))) return false;
  return true;
}

}  // namespace zero_width
