// The classroom preparation studio: one lesson of one grade and unit, in three tabs that each
// end in an A4 PDF previewed live, printed or shared: the lesson plan (an editable cockpit or
// the official sheet, plus the whole unit's notebook and a copy as text), the weekly assessment
// sheet with its answer key, and vocabulary flashcards in three layouts.
#pragma once
#include <QCoroTask>
#include <memory>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "classroom_prep/flashcards_pdf_builder.h"
#include "classroom_prep/lesson_plan_ai_rewrite.h"
#include "classroom_prep/lesson_plan_model.h"
#include "classroom_prep/weekly_assessment_model.h"
#include "platform/core/work_progress.h"
#include "platform/ui/cancellable_wait.h"
#include "worksheets/unit_revision_data_loader.h"

class PdfPreviewControl;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;
class UnifiedCurriculumSelector;
class PageAppBar;

struct ClassroomPrepStudioInputs {
  int initialTab = 0;
  QString gradeId;
  int unit = 1;
  int lesson = 1;
  int week = 1;
};

// What an AI rewrite was asked for: the lesson whose plan it rewrites, and the style. Its answer
// is written into that lesson only.
struct AiRewriteRequest {
  QString gradeId;
  int unit = 0;
  int lesson = 0;
  QString lessonTitle;
  AiEnhanceMode mode = AiEnhanceMode::moeFormal;
};

class ClassroomPrepStudioPage : public QWidget {
  Q_OBJECT
 public:
  explicit ClassroomPrepStudioPage(ClassroomPrepStudioInputs inputs, QWidget *parent = nullptr);
  ~ClassroomPrepStudioPage() override;

  // What the page shows, for the tests and the tab builders.
  bool isLoading() const { return loading_; }
  const QString &gradeId() const { return gradeId_; }
  int selectedUnit() const { return selectedUnit_; }
  int selectedLesson() const { return selectedLesson_; }
  int selectedWeek() const { return selectedWeek_; }
  int currentTab() const;
  const std::optional<LessonPlanModel> &lessonPlan() const { return lessonPlan_; }
  const std::optional<WeeklyAssessmentModel> &weeklyModel() const { return weeklyModel_; }
  PrepPrintTheme printTheme() const { return printTheme_; }
  PrepPdfFontFamily fontFamily() const { return fontFamily_; }
  double fontScale() const { return fontScale_; }
  FlashcardLayoutMode flashcardLayout() const { return flashcardLayout_; }
  int previewRevision() const { return previewRevision_; }
  bool isAiBusy() const { return aiWait_.isRunning(); }
  CancellableWait &aiWait() { return aiWait_; }
  bool isExportingNotebook() const { return exportingNotebook_; }
  int unitLessonCount() const;
  QList<RevisionVocabRow> currentFlashcardWords() const;

  QString lessonPlanPreviewKey() const;
  QString weeklyPreviewKey() const;
  QString flashcardsPreviewKey() const;
  QString lessonPlanFileName() const;
  QString weeklyShareFileName() const;
  QString flashcardsFileName() const;
  QString notebookFileName() const;

  // The documents as the screen's share action builds them.
  LessonPlanModel printedPlan() const;
  WeeklyAssessmentModel printedWeeklyModel() const;
  FlashcardDeck flashcardDeck(bool withLessonTitle) const;
  QList<LessonPlanModel> notebookPlans() const;

  // Operations of the controls.
  void setCurrentTab(int tab);
  void setLessonPlanViewMode(int mode);
  void setPrintTheme(PrepPrintTheme theme);
  void updateFontFamily(PrepPdfFontFamily family);
  void updateFontScale(double scale);
  void setFlashcardLayout(FlashcardLayoutMode layout);
  void setFlashcardsLessonOnly(bool lessonOnly);
  void setFlashcardLimit(int limit);
  void toggleAnswerKey();
  void toggleSuggestedFallback();
  void useSuggestedFallback();
  void toggleStrategy(const QString &name);
  void replacePlan(const LessonPlanModel &plan);
  void setDateLabel(const QString &date);
  void setPeriodLabel(const QString &period);
  void selectLesson(int lesson);
  QCoro::Task<> selectWeek(int week);
  void resetToStandardPlan();
  QCoro::Task<> enhanceLessonPlanWithAi(AiEnhanceMode mode);
  // The request a rewrite of the lesson now open sends.
  AiRewriteRequest aiRequestForCurrentLesson(AiEnhanceMode mode) const;
  // The AI's answer to a request applied as the rewrite does: nothing when it could not be read
  // or is more than the plan holds, and into the lesson it was asked for only. Public so an
  // answer's reading can be checked without a network.
  void applyAiAnswer(const AiRewriteRequest &asked, const GeminiReply &reply);
  // Back to the plan as it stood before the last AI rewrite.
  void undoAiRewrite();
  QCoro::Task<> shareCurrentTabPdf();
  void copyLessonPlanText();
  QCoro::Task<> exportFullUnitNotebookPdf();
  void cancelNotebookExport();
  QCoro::Task<> loadData(bool keepUnit, bool keepLesson, bool keepWeek);

  // Persistent pieces the cockpit places.
  QLineEdit *teacherEnField() const { return teacherEn_; }
  QLineEdit *schoolField() const { return school_; }
  QLineEdit *directorateField() const { return directorate_; }
  QLineEdit *classLabelField() const { return classLabel_; }
  PdfPreviewControl *lessonPlanPreview() const { return planPreview_; }
  PdfPreviewControl *weeklyPreview() const { return weeklyPreview_; }
  PdfPreviewControl *flashcardsPreview() const { return flashPreview_; }

  bool allowSuggestedFallback() const { return allowSuggestedFallback_; }
  bool includeAnswerKey() const { return includeAnswerKey_; }
  bool flashcardsLessonOnly() const { return flashcardsLessonOnly_; }
  int flashcardLimit() const { return flashcardLimit_; }
  int lessonPlanViewMode() const { return lessonPlanViewMode_; }
  std::optional<AiEnhanceMode> aiBusyMode() const { return aiBusyMode_; }
  const std::optional<CurriculumLesson> &currentLesson() const { return currentLesson_; }
  const std::optional<AssessmentLookupResult> &weeklyLookup() const { return weeklyLookup_; }
  const std::optional<UnitRevisionSheetModel> &unitSheet() const { return unitSheet_; }
  const QString &teacherDisplayName() const { return teacherName_; }

 signals:
  void changed();

 private:
  QCoro::Task<> initAndLoad();
  LessonPlanModel buildStandardPlan(const std::optional<CurriculumLesson> &lesson,
                                    const std::optional<AssessmentLookupResult> &lookup) const;
  void onFieldEdited(QLineEdit *field);
  void schedulePreviewRefresh();
  void bump();
  void rebuildControls();
  void refreshPreviews();
  void buildFrame();
  bool isShowingLessonOf(const AiRewriteRequest &asked) const;
  void applyRewrite(const AiRewriteRequest &asked, const lesson_plan_ai_rewrite::RewrittenSections &sections);
  void offerRewriteForItsLesson(const AiRewriteRequest &asked,
                                const lesson_plan_ai_rewrite::RewrittenSections &sections);

  ClassroomPrepStudioInputs inputs_;
  QString gradeId_;
  int selectedUnit_ = 1, selectedLesson_ = 1, selectedWeek_ = 1;
  int flashcardLimit_ = 16;
  bool flashcardsLessonOnly_ = true;
  bool includeAnswerKey_ = true;
  bool allowSuggestedFallback_ = true;
  int lessonPlanViewMode_ = 0;
  PrepPrintTheme printTheme_ = PrepPrintTheme::royalNavyGold;
  PrepPdfFontFamily fontFamily_ = PrepPdfFontFamily::tahomaPrint;
  double fontScale_ = 1.0;
  FlashcardLayoutMode flashcardLayout_ = FlashcardLayoutMode::studentStudy8;
  bool exportingNotebook_ = false;
  std::shared_ptr<WorkProgress> notebookProgress_;  // of the notebook being made, while it is
  QList<RevisionUnitChoice> unitOptions_;
  std::optional<CurriculumGradeMap> gradeMap_;
  std::optional<CurriculumUnitMap> unitMap_;
  std::optional<CurriculumLesson> currentLesson_;
  std::optional<UnitRevisionSheetModel> unitSheet_;
  std::optional<LessonPlanModel> lessonPlan_;
  std::optional<LessonPlanModel> planBeforeAi_;
  std::optional<WeeklyAssessmentModel> weeklyModel_;
  std::optional<AssessmentLookupResult> weeklyLookup_;
  bool loading_ = true;
  int loadGeneration_ = 0;
  CancellableWait aiWait_;
  std::optional<AiEnhanceMode> aiBusyMode_;
  int previewRevision_ = 0;
  QString teacherName_ = QStringLiteral(u"مستر اللغة الإنجليزية");

  PageAppBar *appBar_ = nullptr;
  QWidget *copyAction_ = nullptr;
  QWidget *shareAction_ = nullptr;
  UnifiedCurriculumSelector *selector_ = nullptr;
  QWidget *lessonChips_ = nullptr;
  QStackedWidget *body_ = nullptr;
  QTabWidget *tabs_ = nullptr;
  QLineEdit *teacherEn_ = nullptr;
  QLineEdit *school_ = nullptr;
  QLineEdit *directorate_ = nullptr;
  QLineEdit *classLabel_ = nullptr;
  QLabel *cockpitHeaderLine_ = nullptr;
  PdfPreviewControl *planPreview_ = nullptr;
  PdfPreviewControl *weeklyPreview_ = nullptr;
  PdfPreviewControl *flashPreview_ = nullptr;
  QVBoxLayout *cockpitColumn_ = nullptr;
  QScrollArea *cockpitScroll_ = nullptr;
  QVBoxLayout *officialControls_ = nullptr;
  QVBoxLayout *weeklyControls_ = nullptr;
  QStackedWidget *weeklyBody_ = nullptr;
  QVBoxLayout *weeklyEmpty_ = nullptr;
  QVBoxLayout *flashControls_ = nullptr;
  QStackedWidget *planModes_ = nullptr;
  QList<QWidget *> modeButtons_;
  QTimer previewDebounce_;

  friend class LessonPlanCockpit;
};
