// The live A4 pages: the latest rendering of the preview renderer, page under page and fitted
// to the width, with a small notice while a newer rendering is on its way.
#pragma once
#include <QWidget>

class ExamPreviewRenderer;
class QLabel;
class QPdfDocument;
class QPdfView;

class ExamPdfPageViewer : public QWidget {
 public:
  ExamPdfPageViewer(ExamPreviewRenderer &renderer, QWidget *parent = nullptr);

  QPdfDocument *document() const { return document_; }

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  void showLatest();
  void placeNotice();

  ExamPreviewRenderer &renderer_;
  QPdfView *view_;
  QPdfDocument *document_ = nullptr;
  QWidget *notice_;
  QLabel *failure_;
};
