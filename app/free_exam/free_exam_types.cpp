#include "free_exam/free_exam_types.h"

namespace {

struct TypeInfo {
  FreeQuestionType type;
  const char *name;
  const char16_t *label;
  QRgb color;
  const char16_t *title;
  const char16_t *instruction;
  const char16_t *glyph;  // the type's mark on its card and its chooser tile
};

const TypeInfo kTypes[] = {
    {FreeQuestionType::mcq, "mcq", u"اختيار من متعدد", 0xFF0284C7, u"Choose the correct answer from a, b, c, or d:",
     u"اختر الإجابة الصحيحة", u"☑"},
    {FreeQuestionType::boxFill, "boxFill", u"أكمل من الصندوق", 0xFF0D9488,
     u"Read and complete the text with words in the box:", u"أكمل الفراغات من الكلمات المساعدة", u"▦"},
    {FreeQuestionType::comprehension, "comprehension", u"قطعة فهم + أسئلة", 0xFF6366F1,
     u"Read the passage and answer the questions:", u"اقرأ القطعة ثم أجب عن الأسئلة", u"📄"},
    {FreeQuestionType::imagePrompt, "imagePrompt", u"سؤال بالصورة (كاميرا/معرض)", 0xFFD97706,
     u"Look at the picture and answer the following:", u"تأمل الصورة ثم أجب", u"📷"},
    {FreeQuestionType::rewriteOrBrackets, "rewriteOrBrackets", u"تصحيح أقواس / إعادة كتابة", 0xFF7C3AED,
     u"Read and write the correct form of the word(s) between brackets:", u"صحح ما بين القوسين / أعد الكتابة", u"🔤"},
    {FreeQuestionType::trueFalse, "trueFalse", u"صح أم خطأ (T / F)", 0xFF059669, u"Read and write (True) or (False):",
     u"ضع علامة صح أو خطأ", u"✓✗"},
    {FreeQuestionType::matching, "matching", u"توصيل عمودين", 0xFFDB2777, u"Match column (A) with column (B):",
     u"صل العبارات من العمود الأول بما يناسبها", u"⇄"},
    {FreeQuestionType::writing, "writing", u"براجراف / إيميل / كتابة", 0xFF2563EB,
     u"Write a paragraph of about 40\u201360 words on:", u"اكتب فقرة إنجليزية مترابطة", u"📝"},
    {FreeQuestionType::sectionNote, "sectionNote", u"عنوان قسم / محادثة / ملاحظة", 0xFF475569,
     u"Section / Dialogue Instructions", u"", u"🗒"},
};

struct ThemeInfo {
  FreeExamColorTheme theme;
  const char *name;
  const char16_t *label;
  QRgb accent, primary, soft;
};

const ThemeInfo kThemes[] = {
    {FreeExamColorTheme::royalNavy, "royalNavy", u"كحلي ملكي", 0xFF0B2C59, 0xFF0B2C59, 0xFFEFF6FF},
    {FreeExamColorTheme::emeraldMinistry, "emeraldMinistry", u"أخضر أكاديمي", 0xFF065F46, 0xFF065F46, 0xFFECFDF5},
    {FreeExamColorTheme::academyPurple, "academyPurple", u"بنفسجي السناتر", 0xFF5B21B6, 0xFF5B21B6, 0xFFF5F3FF},
    {FreeExamColorTheme::crimsonClassic, "crimsonClassic", u"عنابي رسمي", 0xFF881337, 0xFF881337, 0xFFFFF1F2},
    {FreeExamColorTheme::ecoBlackWhite, "ecoBlackWhite", u"اقتصادي أبيض وأسود للتصوير", 0xFF1E293B, 0xFF000000,
     0xFFFFFFFF},
};

struct StyleInfo {
  FreeExamFontStyle style;
  const char *name;
  const char16_t *label;
};

const StyleInfo kStyles[] = {
    {FreeExamFontStyle::tahomaClassic, "tahomaClassic", u"Tahoma الرسمي (متوازن)"},
    {FreeExamFontStyle::cairoModern, "cairoModern", u"Cairo العصري (ناعم وواضح)"},
    {FreeExamFontStyle::academicSerif, "academicSerif", u"Times الأكاديمي (للثانوية)"},
    {FreeExamFontStyle::cleanSans, "cleanSans", u"Helvetica المطبعي (للكتب)"},
};

template <typename Info, size_t N, typename Value>
const Info &infoOf(const Info (&table)[N], Value value) {
  return table[static_cast<size_t>(value)];
}

template <typename Value, typename Info, size_t N>
QList<Value> valuesOf(const Info (&table)[N], Value Info::*member) {
  QList<Value> values;
  for (const Info &info : table) values.append(info.*member);
  return values;
}

template <typename Value, typename Info, size_t N>
std::optional<Value> byName(const Info (&table)[N], Value Info::*member, const QString &name) {
  for (const Info &info : table)
    if (name == QLatin1String(info.name)) return info.*member;
  return std::nullopt;
}

}  // namespace

namespace FreeQuestionTypeX {
const QList<FreeQuestionType> &all() {
  static const QList<FreeQuestionType> values = valuesOf(kTypes, &TypeInfo::type);
  return values;
}
QString name(FreeQuestionType type) { return QLatin1String(infoOf(kTypes, type).name); }
std::optional<FreeQuestionType> fromName(const QString &name) { return byName(kTypes, &TypeInfo::type, name); }
QString label(FreeQuestionType type) { return QString::fromUtf16(infoOf(kTypes, type).label); }
QColor color(FreeQuestionType type) { return QColor::fromRgb(infoOf(kTypes, type).color); }
QString defaultTitle(FreeQuestionType type) { return QString::fromUtf16(infoOf(kTypes, type).title); }
QString defaultInstruction(FreeQuestionType type) { return QString::fromUtf16(infoOf(kTypes, type).instruction); }
QString glyph(FreeQuestionType type) { return QString::fromUtf16(infoOf(kTypes, type).glyph); }
}  // namespace FreeQuestionTypeX

namespace FreeExamColorThemeX {
const QList<FreeExamColorTheme> &all() {
  static const QList<FreeExamColorTheme> values = valuesOf(kThemes, &ThemeInfo::theme);
  return values;
}
QString name(FreeExamColorTheme theme) { return QLatin1String(infoOf(kThemes, theme).name); }
std::optional<FreeExamColorTheme> fromName(const QString &name) { return byName(kThemes, &ThemeInfo::theme, name); }
QString label(FreeExamColorTheme theme) { return QString::fromUtf16(infoOf(kThemes, theme).label); }
QColor accent(FreeExamColorTheme theme) { return QColor::fromRgb(infoOf(kThemes, theme).accent); }
QColor pdfPrimary(FreeExamColorTheme theme) { return QColor::fromRgb(infoOf(kThemes, theme).primary); }
QColor pdfSoftBg(FreeExamColorTheme theme) { return QColor::fromRgb(infoOf(kThemes, theme).soft); }
bool isEcoBw(FreeExamColorTheme theme) { return theme == FreeExamColorTheme::ecoBlackWhite; }
}  // namespace FreeExamColorThemeX

namespace FreeExamFontStyleX {
const QList<FreeExamFontStyle> &all() {
  static const QList<FreeExamFontStyle> values = valuesOf(kStyles, &StyleInfo::style);
  return values;
}
QString name(FreeExamFontStyle style) { return QLatin1String(infoOf(kStyles, style).name); }
std::optional<FreeExamFontStyle> fromName(const QString &name) { return byName(kStyles, &StyleInfo::style, name); }
QString label(FreeExamFontStyle style) { return QString::fromUtf16(infoOf(kStyles, style).label); }
}  // namespace FreeExamFontStyleX

namespace FreeExamPdfModeX {
QString name(FreeExamPdfMode mode) {
  switch (mode) {
    case FreeExamPdfMode::examOnly:
      return QStringLiteral("examOnly");
    case FreeExamPdfMode::answerKeyOnly:
      return QStringLiteral("answerKeyOnly");
    case FreeExamPdfMode::fullPackage:
      return QStringLiteral("fullPackage");
  }
  return {};
}
}  // namespace FreeExamPdfModeX
