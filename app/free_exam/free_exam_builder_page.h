// The free exam builder: a teacher composes a printable exam from blocks, edits its header and
// style, fills blocks by hand, from the question banks or with the AI service, keeps projects
// and JSON backups, and previews, prints and shares the A4 PDF.
//
// Every change, whichever sheet makes it, goes through commitMutation: an undo snapshot, the
// change time, a new revision for the preview, and the active draft written at once.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "free_exam/free_exam_history.h"
#include "free_exam/free_exam_project.h"

class PageAppBar;
class QLabel;
class QTabWidget;
class QToolButton;
class QStackedWidget;
class FreeExamEditorTab;
class FreeExamPreviewPane;

class FreeExamBuilderPage : public QWidget {
  Q_OBJECT

 public:
  // Without a project the builder goes on with the stored draft, else the starter project.
  explicit FreeExamBuilderPage(std::optional<FreeExamProject> initialProject = std::nullopt, QWidget *parent = nullptr);
  ~FreeExamBuilderPage() override;

  const FreeExamProject &project() const { return project_; }
  const FreeExamHistory &history() const { return history_; }
  int revision() const { return revision_; }
  bool isLoading() const { return loading_; }
  FreeExamPdfMode pdfMode() const { return pdfMode_; }
  // "free_pdf_" + id + "_" + mode + "_" + revision: a new one means a new preview.
  QString previewIdentity() const;

  // One undoable change of the project (or its replacement as a whole). False, said on screen,
  // when the change would make the project larger than a backup can hold.
  bool commitMutation(const std::function<void(FreeExamProject &)> &change);
  void undo();
  void redo();
  // A floating message of 4 s, red on failure; dropped once the screen is gone.
  void showSnack(const QString &message, bool isError = false);
  void setPdfMode(FreeExamPdfMode mode);

  // The block operations of the editor tab.
  void moveBlock(int from, int to);
  void duplicateBlock(int index);
  void deleteBlock(int index);
  QCoro::Task<> addPictureQuestion();

  // The sheets and dialogs of the builder.
  QCoro::Task<> openHeaderAndStyleSheet();
  QCoro::Task<> showAddBlockTypeSheet();
  QCoro::Task<> openEditBlockSheet(int index);
  QCoro::Task<> showAiQuestionHelperDialog();
  QCoro::Task<> showImportFromBankSheet();
  QCoro::Task<> openProjectsAndBackupSheet();
  // A picked image file as Base64 text; nothing when cancelled or unreadable (already said).
  QCoro::Task<std::optional<QString>> pickCompressedImageBase64();

 signals:
  void projectChanged();

 private:
  void startUp(std::optional<FreeExamProject> initialProject);
  void settle();
  void refresh();
  QWidget *buildTitleBar();

  FreeExamProject project_;
  FreeExamHistory history_;
  int revision_ = 0;
  bool loading_ = true;
  FreeExamPdfMode pdfMode_ = FreeExamPdfMode::examOnly;

  PageAppBar *titleBar_ = nullptr;
  QLabel *summary_ = nullptr;
  QToolButton *undoButton_ = nullptr;
  QToolButton *redoButton_ = nullptr;
  QStackedWidget *body_ = nullptr;
  QTabWidget *tabs_ = nullptr;
  FreeExamEditorTab *editor_ = nullptr;
  FreeExamPreviewPane *preview_ = nullptr;
};
