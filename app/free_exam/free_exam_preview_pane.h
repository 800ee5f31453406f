// The builder's A4 preview tab: the three PDF modes, the pages of the document for the current
// project and mode, printing, and "تصدير ومشاركة PDF" into the workspace folder.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QWidget>
#include <memory>
#include <optional>

#include "free_exam/free_exam_types.h"
#include "platform/core/work_progress.h"

class FreeExamBuilderPage;
class ChoiceChips;
class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QStackedWidget;

class FreeExamPreviewPane : public QWidget {
 public:
  FreeExamPreviewPane(FreeExamBuilderPage &page, QWidget *parent = nullptr);

  // The bytes last shown, the identity they were built for, and whether a build is under way.
  const QByteArray &shownBytes() const { return shownBytes_; }
  const QString &shownIdentity() const { return shownIdentity_; }
  int builds() const { return builds_; }

  QCoro::Task<> shareCurrentPdf();
  QCoro::Task<> printCurrentPdf();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void identityMaybeChanged();
  void followColorTheme();
  QCoro::Task<> rebuild();
  // The document for a share or a print, under the progress dialog: nothing when cancelled.
  QCoro::Task<std::optional<QByteArray>> buildUnderProgress();
  QString fileName() const;

  FreeExamBuilderPage &page_;
  ChoiceChips *modes_;
  QPushButton *share_;
  std::optional<FreeExamColorTheme> shareTheme_;  // the theme the share button is filled with
  QStackedWidget *stack_;
  QPdfView *view_;
  QPdfDocument *document_;
  QBuffer *buffer_;
  QLabel *failure_;
  QByteArray shownBytes_;
  QString shownIdentity_;
  QString wantedIdentity_;
  int generation_ = 0;
  int builds_ = 0;
  std::shared_ptr<WorkProgress> previewProgress_;  // of the preview being built
};
