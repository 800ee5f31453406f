// The vocabulary dictation tool of one unit: practise the unit's words by spelling, by
// meaning or aloud for the teacher, and print an A4 dictation sheet of the same words. Opened
// for a coded homework, it hands the score of every finished session to the assignment.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "worksheets/dictation_practice.h"
#include "worksheets/unit_revision_data_loader.h"
#include "worksheets/vocabulary_dictation_pdf_builder.h"

class ChoiceChips;
class DictationPracticeCard;
class PdfPreviewControl;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;
class UnifiedCurriculumSelector;
class WorksheetAppBar;

// One finished session's result, as the coded assignments record it.
struct DictationResultEntry {
  QString studentName;
  int score = 0;
  int total = 0;
  QString submittedAtIso;
};

struct VocabularyDictationInputs {
  std::optional<QString> gradeId;  // none: the user's preferred grade
  int unitNumber = 1;
  std::optional<QString> assignmentCode;  // blank: no result is sent
  std::optional<QString> studentName;
  std::optional<int> itemCount;  // taken above 0
  // The assignments' way to record a result, true once it is recorded; the opener that passes
  // a code passes it too. Without it a result cannot be sent, and the page says so.
  std::function<QCoro::Task<bool>(QString code, DictationResultEntry entry)> recordResult;
};

class VocabularyDictationPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int defaultItemCount = 10;

  explicit VocabularyDictationPage(VocabularyDictationInputs inputs, QWidget *parent = nullptr);

  // "PREP3_Unit2_Dictation_ModelA.pdf".
  QString sheetFileName() const;
  // "dict_pdf_prep3_u2_A_4".
  QString previewKey() const;
  DictationSheetConfig buildPdfConfig() const;

  const QString &selectedGradeId() const { return selectedGradeId_; }
  int unitNumber() const { return unitNumber_; }
  int itemCount() const { return itemCount_; }
  bool isLoading() const { return loading_; }
  const QList<RevisionVocabRow> &unitWords() const { return unitWords_; }
  const QList<RevisionVocabRow> &selectedWords() const { return selectedWords_; }
  const DictationPractice &practice() const { return practice_; }
  DictationPracticeMode mode() const { return mode_; }
  bool resultSent() const { return resultSent_; }
  // The outcome of the session's result: none while it is on its way (or not sent).
  std::optional<bool> resultDelivered() const { return resultDelivered_; }
  const QString &teacherName() const { return teacherName_; }
  int sheetRevision() const { return sheetRevision_; }

  void selectGrade(const QString &gradeId);
  void selectUnit(int unitNumber);
  void chooseCount(int count);
  void chooseMode(DictationPracticeMode mode);
  void chooseModel(const QString &letter);
  void setArabicToEnglish(bool on);
  void setAnswerKey(bool on);
  void startNewPracticeSession();
  void checkSpellingAnswer();
  void checkMcqAnswer(const QString &option);
  void recordOralResult(bool known);
  void advanceToNextWord();
  // Puts the row in front of the unit's and the chosen words, for this unit only.
  void addCustomWord(const RevisionVocabRow &row);
  QCoro::Task<> showAddCustomWordDialog();
  QCoro::Task<> shareDictationPdf();
  void showTab(int index);

 signals:
  void loaded();
  void practiceChanged();
  void resultRecorded();

 private:
  QCoro::Task<> initialize();
  QCoro::Task<> loadUnitsAndWords(bool keepUnit);
  QCoro::Task<> submitAssignmentResultIfNeeded();
  void refreshControls();
  void refreshPractice();
  void refreshSheet();
  QWidget *buildTopControls();
  QWidget *buildPdfTab();

  VocabularyDictationInputs inputs_;
  QString selectedGradeId_;
  int unitNumber_;
  QList<RevisionUnitChoice> units_;
  bool loading_ = true;
  QList<RevisionVocabRow> unitWords_;
  QList<RevisionVocabRow> selectedWords_;
  DictationPracticeMode mode_ = DictationPracticeMode::voiceSpelling;
  int itemCount_;
  DictationPractice practice_;
  bool resultSent_ = false;
  std::optional<bool> resultDelivered_;
  QString modelLetter_ = QStringLiteral("A");
  bool arabicToEnglish_ = true;
  bool answerKey_ = true;
  QString teacherName_;
  int sheetRevision_ = 0;
  int loadGeneration_ = 0;

  WorksheetAppBar *appBar_;
  QToolButton *shareAction_;
  QTabBar *tabs_;
  UnifiedCurriculumSelector *selector_;
  QWidget *countRow_;
  QStackedWidget *body_;
  QStackedWidget *pages_;
  QWidget *practiceTab_;
  DictationPracticeCard *practiceCard_;
  ChoiceChips *models_ = nullptr;
  ChoiceChips *toggles_ = nullptr;
  PdfPreviewControl *preview_;
};
