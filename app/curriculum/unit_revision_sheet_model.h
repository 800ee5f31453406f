// What one printable unit revision sheet shows: grade and unit, the teacher's branding, layout
// and colour choices, the printed sections and the content rows. The curriculum map and the
// assessment book read these rows as well as the worksheet tools, so the records live here.
//
// Records are values: every change builds a new sheet with copyWith. Lists are Qt's shared
// lists, so an unchanged member of a copy is the very same list.
#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class RevisionSheetLayoutMode { compactCapsule, fullBooklet };
enum class RevisionSheetTheme { royalNavy, emeraldAcademy, purpleStudio, inkSaverBw };

// "RevisionSheetLayoutMode.compactCapsule", "RevisionSheetTheme.royalNavy" ...
QString toString(RevisionSheetLayoutMode mode);
QString toString(RevisionSheetTheme theme);
QList<RevisionSheetTheme> allRevisionSheetThemes();

// The three printed colours of a theme.
struct RevisionSheetThemeX {
  static QColor pdfPrimary(RevisionSheetTheme theme);
  static QColor pdfAccent(RevisionSheetTheme theme);
  static QColor pdfSoftBg(RevisionSheetTheme theme);
};

struct RevisionVocabRow {
  QString word;
  QString partOfSpeech;
  QString meaningAr;
  QStringList synonyms;
  QStringList antonyms;
  QStringList collocations;
  QString example;
  bool selected = true;

  RevisionVocabRow copyWith(bool newSelected) const;
  bool operator==(const RevisionVocabRow &) const = default;
};

struct RevisionMcqDrill {
  QString question;
  QStringList options;  // letter order a, b, c ...
  int correctIndex = 0;
  QString rationale;
  bool selected = true;

  RevisionMcqDrill copyWith(bool newSelected) const;
  // The correct index held inside the options (0 without options).
  int clampedCorrectIndex() const;
  bool operator==(const RevisionMcqDrill &) const = default;
};

// A grammar point, or an exam trap when isTrap is set.
struct RevisionGrammarPoint {
  QString title;
  QString explanation;
  QString example;
  bool isTrap = false;

  bool operator==(const RevisionGrammarPoint &) const = default;
};

// One of the nine grades the worksheet pickers offer, in their fixed order.
struct RevisionGradeOption {
  QString gradeId;
  QString title;  // printed on the sheet too
  QString stage;

  static const QList<RevisionGradeOption> &all();
  bool operator==(const RevisionGradeOption &) const = default;
};

// The members copyWith may change; a member left empty keeps its value.
struct UnitRevisionSheetChanges {
  std::optional<QString> teacherName, teacherSubtitle, teacherPhone, customSheetTitle, customFooterNote;
  std::optional<RevisionSheetLayoutMode> layoutMode;
  std::optional<RevisionSheetTheme> theme;
  std::optional<double> fontScale;
  std::optional<bool> includeVocab, includeSynonymsAntonyms, includeGrammar, includeExamTraps, includeWritingAndStory,
      includePracticeDrills, includeAnswerKey, includeStudentBar, includeWatermark;
  std::optional<QList<RevisionVocabRow>> vocabRows;
  std::optional<QList<RevisionGrammarPoint>> grammarPoints;
  std::optional<QStringList> confusableNotes, writingTips;
  std::optional<QList<RevisionMcqDrill>> drills;
};

struct UnitRevisionSheetModel {
  static inline const QString defaultTeacherSubtitle = QStringLiteral(u"مُعد ومُعلم اللغة الإنجليزية");

  QString gradeId;
  QString gradeTitle;
  int unitNumber = 1;
  QString unitTitle;
  QString unitTitleAr;
  QString teacherName;
  QString teacherSubtitle = defaultTeacherSubtitle;
  QString teacherPhone;
  QString customSheetTitle;
  QString customFooterNote;
  RevisionSheetLayoutMode layoutMode = RevisionSheetLayoutMode::compactCapsule;
  RevisionSheetTheme theme = RevisionSheetTheme::royalNavy;
  double fontScale = 1.0;
  bool includeVocab = true;
  bool includeSynonymsAntonyms = true;
  bool includeGrammar = true;
  bool includeExamTraps = true;
  bool includeWritingAndStory = true;
  bool includePracticeDrills = true;
  bool includeAnswerKey = true;
  bool includeStudentBar = true;
  bool includeWatermark = false;
  QList<RevisionVocabRow> vocabRows;
  QList<RevisionGrammarPoint> grammarPoints;
  QStringList confusableNotes;
  QStringList writingTips;
  QString storyFocus;
  QStringList storyNotes;
  QList<RevisionMcqDrill> drills;

  // Grade, unit, titles and story stay: a sheet of another unit is loaded anew.
  UnitRevisionSheetModel copyWith(const UnitRevisionSheetChanges &changes) const;
  bool operator==(const UnitRevisionSheetModel &) const = default;
};
