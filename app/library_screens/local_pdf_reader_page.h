// A local PDF as a full page: one page at a time, opened on the page read last, with a
// highlighter (five colours, undo, clear) whose strokes are kept per page and saved at the
// end of every stroke, night mode for all files, zoom, a page jump, and the resume record for
// the library. Outside highlight mode a drag selects text from the page's text layer; the
// selection menu speaks it, looks it up, asks the AI teacher about it or copies it (where the
// file allows copying). A pill over the page's foot shows where the reader is and opens the jump.
// A file that does not open says why in place of the pages: a protected one asks for its
// password, a broken copy the app keeps can be removed from here.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "library/reader_memory.h"
#include "library_screens/reader_open_failure.h"

class InkSwatch;
class QLabel;
class QPdfDocument;
class QPushButton;
class QScrollArea;
class PdfPageCanvas;
class ReaderFailureView;
class ReaderPagePill;

class LocalPdfReaderPage : public QWidget {
  Q_OBJECT
 public:
  LocalPdfReaderPage(const QString &title, const QString &filePath, QWidget *parent = nullptr);
  ~LocalPdfReaderPage() override;

  int currentPage() const { return page_; }
  int pageCount() const;
  bool documentReady() const;
  // Why the file did not open; nothing once it is open.
  const std::optional<ReaderOpenFailure> &openFailure() const { return failure_; }
  void goToPage(int page);
  void setHighlightMode(bool on);
  void setNightMode(bool on);
  void undoHighlight();
  void clearHighlights();
  const PageStrokes &strokes() const { return strokes_; }
  // page from and to as fractions of the shown page.
  void selectText(const QPointF &from, const QPointF &to);
  void selectAll();
  void clearSelection();
  const QString &selectedText() const { return selectedText_; }
  bool selectionMenuShown() const;
  // Whether the file lets its text be copied (the menu offers "نسخ" only then).
  bool copyAllowed() const { return copyAllowed_; }
  void lookUpSelection();
  void askTeacherAboutSelection();
  // The prompt the AI teacher gets for a selected text.
  static QString teacherPrompt(const QString &text);

 signals:
  void closed();

 protected:
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // Loads the file (with the password typed, if any) and shows its page or why it did not open.
  void open(const QString &password);
  QCoro::Task<> askPassword();
  QCoro::Task<> offerRemoval();
  QCoro::Task<> removeBrokenCopy();
  void render();
  void refreshBar();
  void refreshTools();
  int pageWidth() const;
  void speakSelection(bool slow);
  // The page on show goes to the student's activity log.
  void reportPageShown();
  void showSelection(const class QPdfSelection &selection);
  void showJumpDialog();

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
  QPushButton *done_ = nullptr;
  QList<InkSwatch *> swatches_;
  QScrollArea *scroll_ = nullptr;
  PdfPageCanvas *canvas_ = nullptr;
  QString selectedText_;
  QWidget *selectionMenu_ = nullptr;
  QPushButton *wordbook_ = nullptr;
  QPushButton *jump_ = nullptr;
  QPushButton *pen_ = nullptr;
  QPushButton *moon_ = nullptr;
  ReaderPagePill *pill_ = nullptr;
  ReaderFailureView *failureView_ = nullptr;
  std::optional<ReaderOpenFailure> failure_;
  bool copyAllowed_ = true;
  int renderedWidth_ = 0;
};
