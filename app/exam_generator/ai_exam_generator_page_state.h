// Everything the exam generator screen holds: the exam being edited and every choice it is
// built from, the view choices, the layout undo history and a revision that changes whenever
// the exam does. Every pane and dialog of the screen reads and writes this one object inside
// update(), which tells the screen to rebuild.
#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "curriculum_units/school_type.h"
#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_history_manager.h"
#include "exam_pdf/exam_pdf_documents.h"
#include "exam_pdf/exam_template_type.h"

enum class StudioWorkspaceLayout { guidedStudio, splitSynchronized, fullPreview };

// An editable text of the screen (a header or branding field).
struct TextFieldValue {
  QString text;
};

struct ExamGradeEntry {
  QString id, name, nameEn, stage, blueprintSummary;  // the last: the grade's official exam-form line
};

class AiExamGeneratorPageState;
class QWidget;
namespace exam_generator {
struct ExamEditorSection;
}

// The section editors live in the area above the generator; whoever opens the generator hands
// them in. Without them a question section shows only its name.
struct SectionEditorHooks {
  // The editor card of one question section (never the header section).
  std::function<QWidget *(AiExamGeneratorPageState &, const exam_generator::ExamEditorSection &, bool isDark,
                          QWidget *parent)>
      questionCard;
  // The guided studio's questions step (the focused editor pane serves without it).
  std::function<QWidget *(AiExamGeneratorPageState &, bool isDark, QWidget *parent)> questionsStep;
  // Opens the listening sheet over host.
  std::function<void(AiExamGeneratorPageState &, QWidget *host)> openListeningSheet;
};

struct AiExamGeneratorInputs {
  std::optional<QString> gradeId;
  std::optional<int> unitNumber;
  std::optional<QString> teacherName;
  std::optional<ExamTemplateType> initialTemplate;
  SectionEditorHooks sectionEditors;
};

class AiExamGeneratorPageState : public QObject {
  Q_OBJECT
 public:
  explicit AiExamGeneratorPageState(AiExamGeneratorInputs inputs, QObject *parent = nullptr);

  static const QList<ExamGradeEntry> &examGrades();
  static const ExamGradeEntry *examGrade(const QString &id);

  // Runs the change, then tells the screen to rebuild. Nothing happens once the page closed.
  void update(const std::function<void()> &change);

  // Builds the first exam at once; the stored branding and the question-bank merge follow on
  // the event loop.
  void start();
  // Clears the typed texts and silences speech and audio; later updates do nothing.
  void stop();
  bool isShown() const { return !stopped_; }
  void initExamState();
  void _markDirty() { ++_revision; }
  void recordHistory();

  // Fills the empty branding fields from the preferences.
  void loadSavedTeacherBranding();
  // Stores the four branding fields, trimmed; a failure is printed and ends the save.
  void saveTeacherBranding();
  // True while the exam is still what the last build made: no edit has marked it dirty since.
  bool _examUntouchedSinceBuild() const { return _revision == builtRevision_; }
  // The question banks have been merged into the grades' units.
  void onExamBankMerged();

  bool _isCumulativeMultiUnit() const { return _cumulativeUnits.size() >= 2; }
  bool _isModelB() const { return _modelLetter != QLatin1String("A"); }

  const AiExamGeneratorInputs inputs;

  QString _gradeId = QStringLiteral("p6");
  int _unitNumber = 1;
  QSet<int> _cumulativeUnits;
  SchoolType _schoolType = SchoolType::government;
  QString _advancedBookName = QStringLiteral("Upstream / Aim High");
  QString _advancedNovelName;
  ExamDifficultyProfile _difficultyProfile = ExamDifficultyProfile::ministryBalanced;
  QString _modelLetter = QStringLiteral("A");
  ExamPdfExportMode _exportMode = ExamPdfExportMode::examOnly;
  bool _showListeningScript = false;
  ExamTemplateType _currentTemplate = ExamTemplateType::modernClean;
  StudioWorkspaceLayout _workspaceLayout = StudioWorkspaceLayout::guidedStudio;
  int _currentStep = 0;
  double _splitRatio = 0.54;
  int _selectedSectionIdx = 0;
  bool _showAllSections = false;
  bool _brandingExpanded = false;
  QString _selectedLayoutBlockKey = QStringLiteral("q1");
  bool _showLayoutController = false;
  ExamHistoryManager _history;
  std::optional<EditableExamState> _state;
  // The exam an AI exam replaced, kept so that the teacher can take the AI exam back.
  std::optional<EditableExamState> _examBeforeAi;
  // An output (save, print, share, four models) is running; only one runs at a time.
  bool _isBusy = false;
  int _revision = 0;

  TextFieldValue gradeHeaderField;
  TextFieldValue unitTitleField;
  TextFieldValue termField{defaultExamTerm()};
  TextFieldValue totalMarksField{QStringLiteral("30")};
  TextFieldValue teacherNameField;
  TextFieldValue schoolNameField;
  TextFieldValue teacherPhoneField;
  TextFieldValue footerMessageField;

  // The teacher's header and footer switches; every new exam starts from them.
  ExamHeaderVisibility _headerVisibility;

 signals:
  void changed();

 private:
  bool stopped_ = false;
  int builtRevision_ = -1;
};
