#include "curriculum/unit_revision_sheet_model.h"

#include <algorithm>

QString toString(RevisionSheetLayoutMode mode) {
  return QStringLiteral("RevisionSheetLayoutMode.") + (mode == RevisionSheetLayoutMode::compactCapsule
                                                           ? QStringLiteral("compactCapsule")
                                                           : QStringLiteral("fullBooklet"));
}

QString toString(RevisionSheetTheme theme) {
  static const char *const names[] = {"royalNavy", "emeraldAcademy", "purpleStudio", "inkSaverBw"};
  return QStringLiteral("RevisionSheetTheme.") + QLatin1String(names[static_cast<int>(theme)]);
}

QList<RevisionSheetTheme> allRevisionSheetThemes() {
  return {RevisionSheetTheme::royalNavy, RevisionSheetTheme::emeraldAcademy, RevisionSheetTheme::purpleStudio,
          RevisionSheetTheme::inkSaverBw};
}

namespace {
struct ThemeColours {
  QRgb primary, accent, softBg;
};

ThemeColours coloursOf(RevisionSheetTheme theme) {
  switch (theme) {
    case RevisionSheetTheme::royalNavy:
      return {0x0B2C59, 0x1D4ED8, 0xF1F5F9};
    case RevisionSheetTheme::emeraldAcademy:
      return {0x065F46, 0x059669, 0xECFDF5};
    case RevisionSheetTheme::purpleStudio:
      return {0x5B21B6, 0x7C3AED, 0xF5F3FF};
    case RevisionSheetTheme::inkSaverBw:
      return {0x000000, 0x111827, 0xFFFFFF};
  }
  return {0x0B2C59, 0x1D4ED8, 0xF1F5F9};
}

template <typename T>
void take(T &field, const std::optional<T> &change) {
  if (change) field = *change;
}
}  // namespace

QColor RevisionSheetThemeX::pdfPrimary(RevisionSheetTheme theme) { return QColor(coloursOf(theme).primary); }
QColor RevisionSheetThemeX::pdfAccent(RevisionSheetTheme theme) { return QColor(coloursOf(theme).accent); }
QColor RevisionSheetThemeX::pdfSoftBg(RevisionSheetTheme theme) { return QColor(coloursOf(theme).softBg); }

RevisionVocabRow RevisionVocabRow::copyWith(bool newSelected) const {
  RevisionVocabRow copy = *this;
  copy.selected = newSelected;
  return copy;
}

RevisionMcqDrill RevisionMcqDrill::copyWith(bool newSelected) const {
  RevisionMcqDrill copy = *this;
  copy.selected = newSelected;
  return copy;
}

int RevisionMcqDrill::clampedCorrectIndex() const {
  if (options.isEmpty()) return 0;
  return std::clamp(correctIndex, 0, static_cast<int>(options.size()) - 1);
}

const QList<RevisionGradeOption> &RevisionGradeOption::all() {
  static const QString primary = QStringLiteral(u"المرحلة الابتدائية");
  static const QString preparatory = QStringLiteral(u"المرحلة الإعدادية");
  static const QString secondary = QStringLiteral(u"المرحلة الثانوية");
  static const QList<RevisionGradeOption> options = {
      {QStringLiteral("p4"), QStringLiteral(u"الصف الرابع الابتدائي (English 4)"), primary},
      {QStringLiteral("p5"), QStringLiteral(u"الصف الخامس الابتدائي (English 5)"), primary},
      {QStringLiteral("p6"), QStringLiteral(u"الصف السادس الابتدائي (English 6)"), primary},
      {QStringLiteral("prep1"), QStringLiteral(u"الصف الأول الإعدادي (English 7)"), preparatory},
      {QStringLiteral("prep2"), QStringLiteral(u"الصف الثاني الإعدادي (English 8)"), preparatory},
      {QStringLiteral("prep3"), QStringLiteral(u"الصف الثالث الإعدادي (English 9)"), preparatory},
      {QStringLiteral("sec1"), QStringLiteral(u"الصف الأول الثانوي"), secondary},
      {QStringLiteral("sec2_bac"), QStringLiteral(u"الصف الثاني الثانوي (البكالوريا)"), secondary},
      {QStringLiteral("sec3"), QStringLiteral(u"الصف الثالث الثانوي"), secondary},
  };
  return options;
}

UnitRevisionSheetModel UnitRevisionSheetModel::copyWith(const UnitRevisionSheetChanges &c) const {
  UnitRevisionSheetModel copy = *this;
  take(copy.teacherName, c.teacherName);
  take(copy.teacherSubtitle, c.teacherSubtitle);
  take(copy.teacherPhone, c.teacherPhone);
  take(copy.customSheetTitle, c.customSheetTitle);
  take(copy.customFooterNote, c.customFooterNote);
  take(copy.layoutMode, c.layoutMode);
  take(copy.theme, c.theme);
  take(copy.fontScale, c.fontScale);
  take(copy.includeVocab, c.includeVocab);
  take(copy.includeSynonymsAntonyms, c.includeSynonymsAntonyms);
  take(copy.includeGrammar, c.includeGrammar);
  take(copy.includeExamTraps, c.includeExamTraps);
  take(copy.includeWritingAndStory, c.includeWritingAndStory);
  take(copy.includePracticeDrills, c.includePracticeDrills);
  take(copy.includeAnswerKey, c.includeAnswerKey);
  take(copy.includeStudentBar, c.includeStudentBar);
  take(copy.includeWatermark, c.includeWatermark);
  take(copy.vocabRows, c.vocabRows);
  take(copy.grammarPoints, c.grammarPoints);
  take(copy.confusableNotes, c.confusableNotes);
  take(copy.writingTips, c.writingTips);
  take(copy.drills, c.drills);
  return copy;
}
