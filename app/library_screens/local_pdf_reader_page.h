// A local PDF as a full page: its pages in one scrolling column, opened on the page read last,
// the current page following the scrolling; a highlighter (five colours, undo, clear) whose
// strokes are kept per page and saved at the end of every stroke, night mode for all files,
// zoom, a page jump, and the resume record for the library. Outside highlight mode a drag selects
// text from the page's text layer; the selection menu over the pages speaks it, looks it up,
// asks the AI teacher about it or copies it (where the file allows copying). A pill over the
// pages' foot shows where the reader is and opens the jump.
// A file that does not open says why in place of the pages: a protected one asks for its
// password, a broken copy the app keeps can be removed from here.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "library/reader_memory.h"
#include "library_screens/reader_open_failure.h"

class PageAppBar;
class QLabel;
class QPdfDocument;
class QPushButton;
class QScrollArea;
class ReaderFailureView;
class ReaderHighlightBar;
class ReaderPageColumn;
class ReaderPagePill;
class ReaderSelectionMenu;
class StatusChip;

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
  // The text between two points of a page (1-based), as fractions of the page.
  void selectText(int page, const QPointF &from, const QPointF &to);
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
  // Sizes the pages to the view's width and zoom, keeping the place read.
  void layOutPages();
  // Draws the pages near the view and lets go of the pictures of those far from it.
  void drawPagesNearView();
  // Follows the view: draws what comes near it and takes the page most shown as the current one.
  void followView();
  // The current page as the view made it: reported, stored and shown.
  void pageChanged();
  void scrollToPage(int page, double within = 0);
  void restyle();
  void refreshBar();
  void refreshTools();
  void placeOverlays();
  int pageWidth() const;
  void speakSelection(bool slow);
  // The page on show goes to the student's activity log.
  void reportPageShown();
  void showSelection(int page, const class QPdfSelection &selection);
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
  PageAppBar *bar_ = nullptr;
  QLabel *subtitle_ = nullptr;
  ReaderHighlightBar *toolbar_ = nullptr;
  QScrollArea *scroll_ = nullptr;
  ReaderPageColumn *column_ = nullptr;
  // Where the view is to stand once the pages have their sizes in a view of its own size: a
  // page and how far into it.
  struct Place {
    int page = 1;
    double within = 0;
  };
  std::optional<Place> pendingPlace_;
  int selectionPage_ = 0;
  QString selectedText_;
  ReaderSelectionMenu *selectionMenu_ = nullptr;
  QPushButton *wordbook_ = nullptr;
  StatusChip *wordCount_ = nullptr;
  QPushButton *jump_ = nullptr;
  QPushButton *pen_ = nullptr;
  QPushButton *moon_ = nullptr;
  ReaderPagePill *pill_ = nullptr;
  ReaderFailureView *failureView_ = nullptr;
  std::optional<ReaderOpenFailure> failure_;
  bool copyAllowed_ = true;
};
