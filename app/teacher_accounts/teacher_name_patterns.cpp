/*
 * Holds the regular expressions for teacher names and catalogue text, each compiled on first use
 * and then shared by reference. Some are applied to text already put into its search form and
 * others to text as typed, which is why several list more than one spelling of a word. Stored
 * teacher keys depend on the ones used by teacherKey, so a changed pattern can change keys.
 */
#include "teacher_accounts/teacher_name_patterns.h"

#include "platform/core/ecma_regex.h"

namespace {

// The pattern is read as UTF-8 because it contains Arabic letters; the flags are plain ASCII.
QRegularExpression compiled(const char *pattern, const char *flags = "") {
  return text::ecmaRegex(QString::fromUtf8(pattern), QString::fromLatin1(flags));
}

}  // namespace

namespace teacher_patterns {

// The outer repetition takes stacked titles together: "أ/ د/ محمد" leaves "محمد". The short titles
// need a space or a mark after them, so the names "أحمد" and "مسعد" keep their first letters.
const QRegularExpression &titlePrefix() {
  static const QRegularExpression re = compiled(
      R"(^(?:(?:مستر\s*|مس\s+|ميس\s*|الأستاذة\s*|الاستاذة\s*|أستاذة\s*|استاذة\s*|الأستاذ\s*|الاستاذ\s*|أستاذ\s*|استاذ\s*|دكتور\s*|د\s*[/\\.:-]\s*|د\s+|أ\s*[/\\.:-]\s*|أ\s+|ا\s*[/\\.:-]\s*|mr\.?\s*|miss\s*|mrs\.?\s*|ms\.?\s*)[/\\.:-]*\s*)+)",
      "i");
  return re;
}

const QRegularExpression &abdSpace() {
  static const QRegularExpression re = compiled(R"(عبد\s+)");
  return re;
}

const QRegularExpression &aboSpace() {
  static const QRegularExpression re = compiled(R"(ابو\s+)");
  return re;
}

const QRegularExpression &elDin() {
  static const QRegularExpression re = compiled(R"(\s+الدين\b)");
  return re;
}

const QRegularExpression &allahSpace() {
  static const QRegularExpression re = compiled(R"(\s+الله\b)");
  return re;
}

// No word boundary is asked for, so a field word stuck to the end of a name is found as well.
const QRegularExpression &cutGluedFields() {
  static const QRegularExpression re = compiled(
      R"((?:التصنيف|عدد\s*الصفحات|الصفحات|نوع\s*الملف|نوع\s*الكتاب|حجم\s*الملف|حجم\s*الكتاب|الحجم|الصف\s*الدراسي|الفصل\s*الدراسي|صيغة\s*الملف|صيغة|الترم|معاينة|تحميل|الناشر|قسم|تاريخ|رابط|لتحميل|لمعاينة|مواصفات|محتويات|نبذة|مجاناً|مجانا|برابط\s*مباشر|جاهز\s*للطباعة|والمُقدمة|ومُقدمة|ومقدمة\s+من|لاختبار\s+طلاب|PDF).*$)",
      "i");
  return re;
}

// Matches at either end only; punctuation inside a name stays.
const QRegularExpression &trimPunct() {
  static const QRegularExpression re = compiled(R"(^[\s/\\:：،.|•*+-]+|[\s/\\:：،.|•*+-]+$)");
  return re;
}

const QRegularExpression &nonAlphaNumericOnly() {
  static const QRegularExpression re = compiled(R"(^[/\\\-:：.,0-9٠-٩\s]+$)");
  return re;
}

// A single-letter title counts only with a slash, backslash or dot after it: "د/ منى" is titled,
// "د منى" is not.
const QRegularExpression &hasTeacherTitle() {
  static const QRegularExpression re =
      compiled(R"(^(?:مستر|مس|ميس|أستاذ|استاذ|الأستاذ|الاستاذ|دكتور|د\s*[/\\.]|أ\s*[/\\.]|ا\s*[/\\.]))");
  return re;
}

const QRegularExpression &coAuthorSplit() {
  static const QRegularExpression re = compiled(
      R"((?:\s+و\s*(?=(?:مستر|مس|ميس|أستاذ|استاذ|دكتور)\b)|\s*[&+،,/|-]\s*(?=(?:مستر|مس|ميس|أستاذ|استاذ|دكتور)\b)))",
      "i");
  return re;
}

const QRegularExpression &msPrefix() {
  static const QRegularExpression re = compiled(R"(^(?:ميس\s+|أستاذة\s+|استاذة\s+|mrs\.?\s*|miss\s*|ms\.?\s*))", "i");
  return re;
}

const QRegularExpression &abdAllahDisplay() {
  static const QRegularExpression re = compiled(R"(عبد\s+الله)");
  return re;
}

// The label must be followed by a colon and is only looked at, not consumed, so a replacement
// keeps it. A label with a space already before it does not match.
const QRegularExpression &summaryGluedFields() {
  static const QRegularExpression re = compiled(
      R"(([^\s\n])(?=(?:التصنيف|عدد\s*الصفحات|الصفحات|نوع\s*الملف|نوع\s*الكتاب|حجم\s*الملف|حجم\s*الكتاب|الحجم|إعداد|اعداد|المؤلف|تأليف|الصف\s*الدراسي|الفصل\s*الدراسي|صيغة\s*الملف|معاينة|تحميل)\s*[:：]))");
  return re;
}

}  // namespace teacher_patterns
