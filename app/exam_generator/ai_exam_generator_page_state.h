// Everything the exam generator screen holds: the exam being edited and every choice it is
// built from, the view choices, the layout undo history and a revision that changes whenever
// the exam does. Panes read it through its getters and change it through its operations; each
// operation keeps what depends on its choice in step and announces the concerns it touched, so
// a pane listens only to what it shows.
#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "curriculum_units/school_type.h"
#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_history_manager.h"
#include "exam_pdf/exam_pdf_documents.h"
#include "exam_pdf/exam_template_type.h"
#include "platform/ui/cancellable_wait.h"

enum class StudioWorkspaceLayout { guidedStudio, splitSynchronized, fullPreview };

// The editable texts of the screen: the header fields and the teacher's branding.
// The footer message stays last: the page keeps one text per name.
enum class ExamPageText {
  gradeHeader,
  unitTitle,
  term,
  totalMarks,
  teacherName,
  schoolName,
  teacherPhone,
  footerMessage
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
  // The concerns a change can touch; each has its own signal.
  enum class Concern {
    setup = 1 << 0,     // grade, units, school type, books, difficulty, model letter
    exam = 1 << 1,      // the exam's content, header texts and switches (the revision moved)
    sections = 1 << 2,  // which section the editors show
    output = 1 << 3,    // template and export mode of the paper
    view = 1 << 4,      // workspace layout, step, split, branding card, listening script, layout bar
    busy = 1 << 5,      // an output started or ended
  };
  Q_DECLARE_FLAGS(Concerns, Concern)

  explicit AiExamGeneratorPageState(AiExamGeneratorInputs inputs, QObject *parent = nullptr);

  static const QList<ExamGradeEntry> &examGrades();
  static const ExamGradeEntry *examGrade(const QString &id);

  const AiExamGeneratorInputs &inputs() const { return inputs_; }

  // Calls fn after every change that touches one of the concerns, while context lives.
  template <typename Fn>
  void onChange(Concerns concerns, const QObject *context, Fn fn) {
    const std::pair<Concern, void (AiExamGeneratorPageState::*)()> signalOf[] = {
        {Concern::setup, &AiExamGeneratorPageState::setupChanged},
        {Concern::exam, &AiExamGeneratorPageState::examChanged},
        {Concern::sections, &AiExamGeneratorPageState::sectionsChanged},
        {Concern::output, &AiExamGeneratorPageState::outputChanged},
        {Concern::view, &AiExamGeneratorPageState::viewChanged},
        {Concern::busy, &AiExamGeneratorPageState::busyChanged}};
    for (const auto &[concern, signal] : signalOf)
      if (concerns.testFlag(concern)) connect(this, signal, context, fn);
  }

  // Builds the first exam at once; the stored branding and the question-bank merge follow on
  // the event loop.
  void start();
  // Clears the typed texts and silences speech and audio; later changes do nothing.
  void stop();
  bool isShown() const { return !stopped_; }

  // --- What the exam is built from. Every choice here builds the exam afresh unless it says
  // otherwise.
  const QString &gradeId() const { return gradeId_; }
  int unitNumber() const { return unitNumber_; }
  // Empty for a one-unit exam, otherwise two units or more; the unit number is then the lowest.
  const QSet<int> &cumulativeUnits() const { return cumulativeUnits_; }
  bool isCumulativeMultiUnit() const { return cumulativeUnits_.size() >= 2; }
  SchoolType schoolType() const { return schoolType_; }
  const QString &advancedBookName() const { return advancedBookName_; }
  const QString &advancedNovelName() const { return advancedNovelName_; }
  ExamDifficultyProfile difficultyProfile() const { return difficultyProfile_; }
  const QString &modelLetter() const { return modelLetter_; }
  bool isModelB() const { return modelLetter_ != QLatin1String("A"); }

  // Another grade starts again from its first unit; the grade already chosen changes nothing.
  void chooseGrade(const QString &gradeId);
  // One unit makes a unit exam; two or more a cumulative one led by the lowest. Choosing the
  // unit already shown starts its exam afresh too.
  void chooseUnits(const QSet<int> &units);
  void chooseSchoolType(SchoolType type);
  void chooseAdvancedBook(const QString &name);
  // The novel's name only changes a header text, so the items picked so far stay.
  void setAdvancedNovelName(const QString &name);
  // The exam keeps its items and takes the profile's mix.
  void chooseDifficulty(ExamDifficultyProfile profile);
  // The exam keeps its items and takes the model's order.
  void chooseModelLetter(const QString &letter);
  // Builds the exam from the choices above and the header texts.
  void initExamState();

  // --- The exam being edited.
  const std::optional<EditableExamState> &exam() const { return exam_; }
  // Moves whenever the exam, its header or the paper's look changes.
  int revision() const { return revision_; }
  // True while the exam is still what the last build made: no edit has marked it dirty since.
  bool examUntouchedSinceBuild() const { return revision_ == builtRevision_; }
  const ExamHistoryManager &history() const { return history_; }
  // Reads that lay the exam out first: building the printable document refreshes the exam's
  // record of where its blocks went, with no new revision (its content stays as it was).
  ExamDocumentContent documentContent(bool isModelB = false, const std::optional<QString> &modelLetter = std::nullopt);
  const QList<ExamBlockItem> &activeBlocks();
  int totalPagesCount();
  // Changes the exam (when there is one) as one new revision. The history holds the layout
  // only, so an edit of the questions records nothing.
  void editExam(const std::function<void(EditableExamState &)> &change);
  // Changes the exam's layout, its layout recorded in the history first.
  void changeExamLayout(const std::function<void(EditableExamState &)> &change);
  // Puts back the layout of the last step (or of the step undone last); the questions, the
  // header and the settings stay as they are now.
  void undoLayout();
  void redoLayout();
  // Changes the exam without a revision or a signal (a live drag); markExamChanged() ends it.
  void editExamQuietly(const std::function<void(EditableExamState &)> &change);
  void markExamChanged();
  // An AI exam takes the place of the current one.
  void replaceExam(EditableExamState exam);
  // The AI exam's wait: the request belongs to the page, so a sheet closed and opened again
  // finds it running.
  CancellableWait &aiWait() { return aiWait_; }
  // Puts an exam built elsewhere in place, with the header texts it holds, telling nobody.
  void useExamForTesting(EditableExamState exam);

  // --- The header and branding texts and the teacher's header and footer switches, which
  // every new exam starts from.
  const QString &text(ExamPageText which) const { return texts_[static_cast<int>(which)]; }
  // The page's copy only; the exam's copy is the caller's (inside editExam).
  void setText(ExamPageText which, const QString &text) { texts_[static_cast<int>(which)] = text; }
  const ExamHeaderVisibility &headerVisibility() const { return headerVisibility_; }
  // The switch in the page's and the exam's visibility alike; one revision.
  void setHeaderShown(bool ExamHeaderVisibility::*shown, bool on);
  // The page's switches only, like setText.
  void setHeaderVisibility(const ExamHeaderVisibility &visibility) { headerVisibility_ = visibility; }
  // Fills the empty branding fields from the preferences.
  void loadSavedTeacherBranding();
  // Stores the four branding fields, trimmed; a failure is printed and ends the save.
  void saveTeacherBranding();
  // The question banks have been merged into the grades' units.
  void onExamBankMerged();

  // --- Which sections the editors show.
  int selectedSectionIdx() const { return selectedSectionIdx_; }
  bool showAllSections() const { return showAllSections_; }
  void selectSection(int idx);
  void setShowAllSections(bool all);
  // Unannounced: an editor settles a section the exam lacks while it draws.
  void settleSelectedSection(int idx) { selectedSectionIdx_ = idx; }

  // --- The paper's look.
  ExamTemplateType currentTemplate() const { return currentTemplate_; }
  ExamPdfExportMode exportMode() const { return exportMode_; }
  void chooseTemplate(ExamTemplateType type);
  // The chosen paper replaces the listening script in the preview.
  void chooseExportMode(ExamPdfExportMode mode);

  // --- The workspace.
  StudioWorkspaceLayout workspaceLayout() const { return workspaceLayout_; }
  int currentStep() const { return currentStep_; }
  double splitRatio() const { return splitRatio_; }
  bool brandingExpanded() const { return brandingExpanded_; }
  bool showListeningScript() const { return showListeningScript_; }
  const QString &selectedLayoutBlockKey() const { return selectedLayoutBlockKey_; }
  bool showLayoutController() const { return showLayoutController_; }
  void setWorkspaceLayout(StudioWorkspaceLayout layout);
  // The questions step never opens on the header section.
  void goToStep(int step);
  void setSplitRatio(double ratio);
  void setBrandingExpanded(bool expanded);
  void setListeningScriptShown(bool shown);
  // Choosing a block also opens the layout bar.
  void selectLayoutBlock(const QString &key);
  // The block the bar edits, unannounced: the bar settles a choice the exam lacks while it draws.
  void settleLayoutBlock(const QString &key) { selectedLayoutBlockKey_ = key; }
  void setLayoutControllerShown(bool shown);

  // --- A save or a four-model file is being made. Each holds the flag from its start to its
  // end, and the flag stays up until the last of them has ended; print and share leave it alone.
  bool isBusy() const { return busyOutputs_ > 0; }
  void holdBusy();
  void releaseBusy();

 signals:
  void setupChanged();
  void examChanged();
  void sectionsChanged();
  void outputChanged();
  void viewChanged();
  void busyChanged();

 private:
  // Emits the signal of every concern touched, in the order of Concern.
  void announce(Concerns touched);
  void bumpRevision() { ++revision_; }
  void rebuild();
  void showExamHeaderInFields();

  const AiExamGeneratorInputs inputs_;
  QString gradeId_ = QStringLiteral("p6");
  int unitNumber_ = 1;
  QSet<int> cumulativeUnits_;
  SchoolType schoolType_ = SchoolType::government;
  QString advancedBookName_ = QStringLiteral("Upstream / Aim High");
  QString advancedNovelName_;
  ExamDifficultyProfile difficultyProfile_ = ExamDifficultyProfile::ministryBalanced;
  QString modelLetter_ = QStringLiteral("A");
  ExamPdfExportMode exportMode_ = ExamPdfExportMode::examOnly;
  bool showListeningScript_ = false;
  ExamTemplateType currentTemplate_ = ExamTemplateType::modernClean;
  StudioWorkspaceLayout workspaceLayout_ = StudioWorkspaceLayout::guidedStudio;
  int currentStep_ = 0;
  double splitRatio_ = 0.54;
  int selectedSectionIdx_ = 0;
  bool showAllSections_ = false;
  bool brandingExpanded_ = false;
  QString selectedLayoutBlockKey_ = QStringLiteral("q1");
  bool showLayoutController_ = false;
  ExamHistoryManager history_;
  std::optional<EditableExamState> exam_;
  CancellableWait aiWait_;
  int busyOutputs_ = 0;
  int revision_ = 0;
  std::array<QString, static_cast<int>(ExamPageText::footerMessage) + 1> texts_;
  ExamHeaderVisibility headerVisibility_;
  bool stopped_ = false;
  int builtRevision_ = -1;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(AiExamGeneratorPageState::Concerns)
using ExamPageConcern = AiExamGeneratorPageState::Concern;
