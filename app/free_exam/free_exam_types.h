// The four enumerations of a free exam and what every screen and the PDF share about their
// values: names as the JSON writes them, Arabic labels, accent colours, default headings and
// instructions of each block type.
#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

enum class FreeQuestionType {
  mcq,
  boxFill,
  comprehension,
  imagePrompt,
  rewriteOrBrackets,
  trueFalse,
  matching,
  writing,
  sectionNote,
};

enum class FreeExamColorTheme { royalNavy, emeraldMinistry, academyPurple, crimsonClassic, ecoBlackWhite };

enum class FreeExamFontStyle { tahomaClassic, cairoModern, academicSerif, cleanSans };

enum class FreeExamPdfMode { examOnly, answerKeyOnly, fullPackage };

namespace FreeQuestionTypeX {
const QList<FreeQuestionType> &all();
QString name(FreeQuestionType type);
// Exact, case-sensitive match of a name; nullopt for none.
std::optional<FreeQuestionType> fromName(const QString &name);
QString label(FreeQuestionType type);
QColor color(FreeQuestionType type);
QString defaultTitle(FreeQuestionType type);
QString defaultInstruction(FreeQuestionType type);
// The type's mark drawn before its label on block cards and chooser tiles.
QString glyph(FreeQuestionType type);
}  // namespace FreeQuestionTypeX

namespace FreeExamColorThemeX {
const QList<FreeExamColorTheme> &all();
QString name(FreeExamColorTheme theme);
std::optional<FreeExamColorTheme> fromName(const QString &name);
QString label(FreeExamColorTheme theme);
// The screen's colour for the theme (title bar, chips, project badges).
QColor accent(FreeExamColorTheme theme);
// The printed palette.
QColor pdfPrimary(FreeExamColorTheme theme);
QColor pdfSoftBg(FreeExamColorTheme theme);
bool isEcoBw(FreeExamColorTheme theme);
}  // namespace FreeExamColorThemeX

namespace FreeExamFontStyleX {
const QList<FreeExamFontStyle> &all();
QString name(FreeExamFontStyle style);
std::optional<FreeExamFontStyle> fromName(const QString &name);
QString label(FreeExamFontStyle style);
}  // namespace FreeExamFontStyleX

namespace FreeExamPdfModeX {
QString name(FreeExamPdfMode mode);
}
