// A local PDF as a full page: one page at a time, opened on the page read last, with a
// highlighter (five colours, undo, clear) whose strokes are kept per page and saved at the
// end of every stroke, night mode for all files, zoom, and the resume record for the library.
#pragma once
#include <QWidget>

#include "library/reader_memory.h"

class QLabel;
class QPdfDocument;
class QPushButton;
class QScrollArea;
class PdfPageCanvas;

class LocalPdfReaderPage : public QWidget {
  Q_OBJECT
 public:
  LocalPdfReaderPage(const QString &title, const QString &filePath, QWidget *parent = nullptr);
  ~LocalPdfReaderPage() override;

  int currentPage() const { return page_; }
  int pageCount() const;
  bool documentReady() const;
  void goToPage(int page);
  void setHighlightMode(bool on);
  void setNightMode(bool on);
  void undoHighlight();
  void clearHighlights();
  const PageStrokes &strokes() const { return strokes_; }

 signals:
  void closed();

 private:
  void render();
  void refreshBar();
  // The page on show goes to the student's activity log.
  void reportPageShown();

  QString title_;
  QString path_;
  QPdfDocument *document_ = nullptr;
  int page_ = 1;
  double zoom_ = 1.0;
  bool night_ = false;
  bool highlight_ = false;
  quint32 color_ = 0xFFFFEB3B;
  PageStrokes strokes_;
  QLabel *subtitle_ = nullptr;
  QWidget *toolbar_ = nullptr;
  QPushButton *undo_ = nullptr;
  QPushButton *clear_ = nullptr;
  QScrollArea *scroll_ = nullptr;
  PdfPageCanvas *canvas_ = nullptr;
};
