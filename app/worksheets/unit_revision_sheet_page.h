// The teacher's studio for one printable unit revision sheet: pick a grade and a unit, edit and
// style the sheet in two tabs, enrich it once with AI, preview it as an A4 PDF, print and share
// it. The sheet is a value: every control builds a changed copy and hands it to updateModel,
// which also moves the preview on.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "curriculum/unit_revision_sheet_model.h"
#include "platform/ui/cancellable_wait.h"
#include "worksheets/unit_revision_data_loader.h"
#include "worksheets/worksheets_preference_keys.h"

class PdfPreviewControl;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class RevisionContentEditorTab;
class RevisionStudioSettingsTab;
class UnifiedCurriculumSelector;
class WorksheetAppBar;

class UnitRevisionSheetPage : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kSubtitleKey = worksheets_preferences::sheetSubtitle.name();
  static inline const QString kFooterKey = worksheets_preferences::sheetFooter.name();

  UnitRevisionSheetPage(QString gradeId, int unitNumber, QWidget *parent = nullptr);

  // "PREP2_Unit3_Revision_Capsule.pdf": the print job, the shared file and the preview.
  static QString sheetFileName(const UnitRevisionSheetModel &model);
  // "rev_pdf_prep2_u3_7": a new key renders the preview anew.
  QString previewKey() const;

  const std::optional<UnitRevisionSheetModel> &model() const { return model_; }
  const QString &selectedGradeId() const { return selectedGradeId_; }
  int selectedUnitNumber() const { return selectedUnitNumber_; }
  const QList<RevisionUnitChoice> &units() const { return units_; }
  bool isLoading() const { return loading_; }
  bool isAiBusy() const { return aiWait_.isRunning(); }
  CancellableWait &aiWait() { return aiWait_; }
  int pdfRevision() const { return pdfRevision_; }
  QColor accent() const;

  // Replaces the sheet and moves the preview on; every control and the AI result come here.
  void updateModel(UnitRevisionSheetModel model);
  // Writes the four branding fields, trimmed.
  void saveBrandingPrefs();
  QCoro::Task<> runAiEnrichment();
  // The capsule's answer to the request for `asked`: into the sheet when it is still the one
  // shown, otherwise only stored for its unit.
  void showAiEnrichment(const UnitRevisionSheetModel &asked, const AiReading<UnitRevisionSheetModel> &enriched);
  QCoro::Task<> printPdf();
  QCoro::Task<> sharePdf();
  // The selector's handlers: a new value loads the grade's units and the sheet again.
  void selectGrade(const QString &gradeId);
  void selectUnit(int unitNumber);
  void showTab(int index);

  QLineEdit *teacherNameField;
  QLineEdit *teacherSubtitleField;
  QLineEdit *teacherPhoneField;
  QLineEdit *customTitleField;
  QLineEdit *footerNoteField;

 signals:
  void modelChanged();
  void loaded();
  void aiFinished();

 private:
  void loadBrandingPrefs();
  QCoro::Task<> loadGradeUnitsAndSheet();
  QWidget *buildTopSelectorBar();
  QWidget *buildPdfPreviewTab();
  void refresh();

  QString selectedGradeId_;
  int selectedUnitNumber_;
  QList<RevisionUnitChoice> units_;
  std::optional<UnitRevisionSheetModel> model_;
  bool loading_ = true;
  CancellableWait aiWait_;
  int pdfRevision_ = 0;
  int loadGeneration_ = 0;
  QString shownSelection_;

  WorksheetAppBar *appBar_;
  QToolButton *shareAction_, *printAction_;
  QTabBar *tabs_;
  UnifiedCurriculumSelector *selector_;
  QPushButton *aiButton_, *previewButton_;
  QPushButton *previewShare_, *previewPrint_;
  QColor shownAccent_;
  QStackedWidget *body_;
  QStackedWidget *pages_;
  RevisionStudioSettingsTab *settingsTab_;
  RevisionContentEditorTab *contentTab_;
  PdfPreviewControl *preview_;
};
