/*
 * Shows one local PDF as a column of page canvases, with highlights, text selection, zoom, night
 * mode and a resumed reading place. open() loads the file and fills the column, or shows the
 * failure view instead. From then on the scroll bar leads: followView() settles a pending place,
 * renders the pages near the view and takes the page shown most as page_, which pageChanged()
 * reports and stores. Jumps and new layouts take the same path by setting pendingPlace_ first.
 * Strokes are kept by page number in strokes_ and written to ReaderMemory after each change.
 */
#include "library_screens/local_pdf_reader_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPointer>
#include <QPushButton>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "library/downloads_service.h"
#include "library/pdf_copy_permission.h"
#include "library/pdf_fetcher.h"
#include "library_screens/download_removal_message.h"
#include "library_screens/library_app_bar.h"
#include "library_screens/library_screen_hooks.h"
#include "library_screens/library_screens_log.h"
#include "library_screens/pdf_page_canvas.h"
#include "library_screens/reader_failure_view.h"
#include "library_screens/reader_highlight_bar.h"
#include "library_screens/reader_jump_dialog.h"
#include "library_screens/reader_page_column.h"
#include "library_screens/reader_page_pill.h"
#include "library_screens/reader_password_dialog.h"
#include "library_screens/reader_selection_menu.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/pdf/png_on_white.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/transparent_scroll.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/reader_colors.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/snack_bar.h"
#include "services/tts_service.h"
#include "platform/ui/style_role.h"

namespace {
// Written as 0xAARRGGBB, all opaque; refreshTools() turns the chosen one into a colour with
// QColor::fromRgba().
const QList<quint32> kHighlightColors{0xFFFFEB3B, 0xFF4ADE80, 0xFF38BDF8, 0xFFF472B6, 0xFFFB923C};

QPushButton *toolButton(const QString &text, const QString &tip, QWidget *parent) {
  auto *b = new QPushButton(text, parent);
  b->setToolTip(tip);
  setStyleRole(b, StyleRole::text);
  return b;
}

// A button of the title bar that shows one drawn icon in a colour.
void setDrawnIcon(QPushButton *button, const QString &icon, const QColor &color) {
  button->setText({});
  button->setIcon(Icons::icon(icon, color, 22));
  button->setIconSize({22, 22});
}

// What is being spoken, on one line of the snack bar.
QString spokenLine(const QString &lead, const QString &text, const QWidget *on) {
  // Line breaks become spaces first, because the text has to fit one line. The 380 pixels limit
  // the text alone; the lead comes on top of them.
  return lead + QFontMetrics(on->font()).elidedText(text.simplified(), Qt::ElideRight, 380);
}
}  // namespace

// The stored night mode and strokes are read first and all widgets are built before open() at the
// end, because open() hands that state to the canvases and touches the scroll area, failure view,
// highlight bar and pill.
LocalPdfReaderPage::LocalPdfReaderPage(const QString &title, const QString &filePath, QWidget *parent)
    : QWidget(parent), title_(title), path_(filePath) {
  setObjectName(QStringLiteral("localPdfReaderPage"));
  setLayoutDirection(Qt::RightToLeft);
  document_ = new QPdfDocument(this);
  night_ = ReaderMemory::nightMode();
  strokes_ = ReaderMemory::savedHighlights(path_);
  // Decided once, before any password is typed, and given to the selection menu when that is
  // built.
  copyAllowed_ = pdf_copy_permission::fileAllowsCopying(filePath);

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new PageAppBar(title_, this);
  QHBoxLayout *row = bar_->row();
  subtitle_ = bar_->setSubtitle({});
  subtitle_->setObjectName(QStringLiteral("readerSubtitle"));
  pen_ = toolButton(QString(), QString(), bar_);
  pen_->setObjectName(QStringLiteral("highlighterButton"));
  connect(pen_, &QPushButton::clicked, this, [this] { setHighlightMode(!highlight_); });
  moon_ = toolButton(QString(), QString(), bar_);
  moon_->setObjectName(QStringLiteral("nightModeButton"));
  connect(moon_, &QPushButton::clicked, this, [this] { setNightMode(!night_); });
  auto *zoomIn = toolButton(QStringLiteral("+"), QStringLiteral(u"تكبير"), bar_);
  connect(zoomIn, &QPushButton::clicked, this, [this] {
    // From 1.0 the sixth press gives about 2.99 and the seventh stops at 3.0. Zooming out from
    // there gives 2.5, so the steps back differ from the steps up.
    zoom_ = std::min(3.0, zoom_ * 1.2);
    layOutPages();
  });
  auto *zoomOut = toolButton(QStringLiteral("−"), QStringLiteral(u"تصغير"), bar_);
  connect(zoomOut, &QPushButton::clicked, this, [this] {
    zoom_ = std::max(0.4, zoom_ / 1.2);
    layOutPages();
  });
  wordbook_ = toolButton(QString(), QStringLiteral(u"دفتر كلماتي ومفرداتي"), bar_);
  wordbook_->setObjectName(QStringLiteral("wordbookButton"));
  wordbook_->setIcon(Icons::icon(QStringLiteral("bookmarks"), AppTheme::current().brandAccent, 22));
  wordbook_->setIconSize({22, 22});
  // The button gets its width from the layout only later; eventFilter() then moves the count to
  // the right corner.
  wordbook_->installEventFilter(this);
  connect(wordbook_, &QPushButton::clicked, this, [this] {
    // Looked up at each press, so a hook set after the page was built still works.
    if (const auto &hook = LibraryScreenHooks::instance().openWordbook) hook(this);
  });
  // The number of saved words on the icon's corner, only while there are some.
  wordCount_ = StatusChip::count(QString(), wordbook_);
  wordCount_->setObjectName(QStringLiteral("wordbookCount"));
  // Without this the count would take the presses that land on its corner of the button.
  wordCount_->setAttribute(Qt::WA_TransparentForMouseEvents);
  wordCount_->hide();
  // Unlike the wordbook hook, this one is read once: it must be set before the page is built, or
  // the count stays hidden.
  if (const auto &watch = LibraryScreenHooks::instance().watchWordbookCount)
    watch(this, [this](int count) {
      // The text, the fitted size and the minimum of 16 come before the move, because the
      // left-to-right position is worked out from the count's final width.
      wordCount_->setText(QString::number(count));
      wordCount_->setVisible(count > 0);
      wordCount_->adjustSize();
      wordCount_->setMinimumWidth(16);
      wordCount_->move(wordbook_->layoutDirection() == Qt::RightToLeft ? 0 : wordbook_->width() - wordCount_->width(),
                       0);
    });
  jump_ = toolButton(QStringLiteral(u"⤵"), QStringLiteral(u"انتقال لصفحة"), bar_);
  jump_->setObjectName(QStringLiteral("jumpButton"));
  connect(jump_, &QPushButton::clicked, this, [this] { showJumpDialog(); });
  for (QPushButton *b : {pen_, wordbook_, moon_, jump_, zoomIn, zoomOut}) row->addWidget(b);
  column->addWidget(bar_);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("readerScroll"));
  scroll_->installEventFilter(this);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setLayoutDirection(Qt::LeftToRight);  // pages never mirror
  column_ = new ReaderPageColumn;
  scroll_->setWidget(column_);
  // Has to follow setWidget(), which turns background filling on for the widget it takes.
  column_->setAutoFillBackground(false);  // the reader's surround shows between the pages
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followView(); });
  // A place that could not be reached yet is tried again here, when the pages have made the range
  // longer.
  connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { followView(); });
  column->addWidget(scroll_, 1);
  failureView_ = new ReaderFailureView(this);
  failureView_->hide();
  column->addWidget(failureView_, 1);
  connect(failureView_, &ReaderFailureView::passwordWanted, this, [this] { runDetached(askPassword()); });
  connect(failureView_, &ReaderFailureView::removalWanted, this, [this] { runDetached(removeBrokenCopy()); });

  // Over the pages, not above them: what they cover is read by scrolling, and a drag on a page
  // never finds the page moved under it when one of them shows.
  toolbar_ = new ReaderHighlightBar(kHighlightColors, this);
  toolbar_->hide();
  connect(toolbar_, &ReaderHighlightBar::inkChosen, this, [this](quint32 ink) {
    color_ = ink;
    for (PdfPageCanvas *canvas : column_->canvases()) canvas->setHighlightMode(highlight_, color_);
    refreshTools();
  });
  connect(toolbar_, &ReaderHighlightBar::undo, this, [this] { undoHighlight(); });
  connect(toolbar_, &ReaderHighlightBar::clear, this, [this] { clearHighlights(); });
  connect(toolbar_, &ReaderHighlightBar::done, this, [this] { setHighlightMode(false); });

  selectionMenu_ = new ReaderSelectionMenu(copyAllowed_, this);
  selectionMenu_->hide();
  connect(selectionMenu_, &ReaderSelectionMenu::listen, this, [this] { speakSelection(false); });
  connect(selectionMenu_, &ReaderSelectionMenu::listenSlowly, this, [this] { speakSelection(true); });
  connect(selectionMenu_, &ReaderSelectionMenu::lookUp, this, [this] { lookUpSelection(); });
  connect(selectionMenu_, &ReaderSelectionMenu::askTeacher, this, [this] { askTeacherAboutSelection(); });
  connect(selectionMenu_, &ReaderSelectionMenu::copy, this, [this] {
    if (selectedText_.isEmpty()) return;
    Clipboard::setText(selectedText_);
    selectionMenu_->hide();
    SnackBar::show(QStringLiteral(u"تم نسخ النص المحدد بنجاح"), SnackBarKind::success, 2000);
  });
  connect(selectionMenu_, &ReaderSelectionMenu::highlight, this, [this] {
    selectionMenu_->hide();
    setHighlightMode(true);
  });
  connect(selectionMenu_, &ReaderSelectionMenu::selectAll, this, [this] { selectAll(); });
  connect(selectionMenu_, &ReaderSelectionMenu::clear, this, [this] { clearSelection(); });

  pill_ = new ReaderPagePill(this);
  connect(pill_, &QPushButton::clicked, this, [this] { showJumpDialog(); });
  AppTheme::follow(this, [this] { restyle(); });

  open(QString());
  // The question is started here and not inside open(): askPassword() calls open() in its loop,
  // and a second dialog would otherwise start after each wrong password. It runs detached, so the
  // constructor returns without waiting for an answer.
  if (failure_ && failure_->asksForPassword()) runDetached(askPassword());
}

// Used for the first try without a password and again for each one typed. The old document is
// closed first, and the password has to be set before load(), which is what uses it.
void LocalPdfReaderPage::open(const QString &password) {
  document_->close();
  document_->setPassword(password);
  document_->load(path_);
  failure_ = reader_open_failure::of(*document_, path_, !password.isEmpty());
  // The pages and the failure view share the same place in the column, so exactly one of them is
  // switched on.
  scroll_->setVisible(!failure_);
  failureView_->setVisible(failure_.has_value());
  if (failure_) {
    failureView_->showFailure(*failure_);
    if (failure_->copyIsBroken()) runDetached(offerRemoval());
    refreshBar();
    return;
  }
  QList<QSizeF> sizes;
  for (int i = 0; i < pageCount(); ++i) sizes << document_->pagePointSize(i);
  column_->setPages(sizes);
  // Canvases and strokes_ count pages from 1, QPdfDocument from 0, hence the "page - 1" in the
  // calls to the document. A page without strokes gets an empty list from value(), which adds no
  // entry to the map.
  for (PdfPageCanvas *canvas : column_->canvases()) {
    const int page = canvas->pageNumber();
    canvas->setNight(night_);
    canvas->setStrokes(strokes_.value(page));
    canvas->setHighlightMode(highlight_, color_);
    // The page number is captured by value, so a stroke is filed under the page it was drawn on
    // even when page_ is another one.
    connect(canvas, &PdfPageCanvas::strokeFinished, this, [this, page](const PdfHighlightStroke &stroke) {
      strokes_[page] << stroke;
      ReaderMemory::saveHighlights(path_, strokes_);
      refreshBar();
    });
    connect(canvas, &PdfPageCanvas::selectionDragged, this,
            [this, page](const QPointF &from, const QPointF &to, bool) { selectText(page, from, to); });
  }
  // The file may have become shorter since it was last read: a saved page 40 in a file of 12 pages
  // opens at 12.
  page_ = std::clamp(ReaderMemory::savedPage(path_), 1, pageCount());
  ReaderMemory::saveTotal(pageCount());
  reportPageShown();
  // A file that opens at page 1 shows no resume message, and its place is first stored when the
  // page changes.
  if (page_ > 1) {
    ReaderMemory::savePage(path_, title_, page_, pageCount());
    SnackBar::show(QStringLiteral(u"تم استئناف القراءة من صفحة ") + QString::number(page_), SnackBarKind::info, 2000);
  }
  // Set before the layout, so that layOutPages() keeps this place instead of working one out from
  // the view.
  pendingPlace_ = Place{page_, 0};
  layOutPages();
  restyle();
}

// Asked again while what is typed does not open the file; a cancel leaves the page saying the
// file is protected, with the button to type the password.
QCoro::Task<> LocalPdfReaderPage::askPassword() {
  // The page can be closed while the dialog is open, so self is tested after the wait before any
  // member is touched. Each open() replaces failure_, and the loop ends as soon as that no longer
  // asks for a password.
  QPointer<LocalPdfReaderPage> self(this);
  while (self && failure_ && failure_->asksForPassword()) {
    const std::optional<QString> password = co_await reader_password_dialog::ask(this, title_, *failure_);
    if (!self || !password) co_return;
    open(*password);
  }
}

QCoro::Task<> LocalPdfReaderPage::offerRemoval() {
  QPointer<LocalPdfReaderPage> self(this);
  const bool download = (co_await DownloadsService::downloadAt(path_)).has_value();
  // failure_ is tested again because it may have changed during the wait. Removal is offered only
  // for a recorded download or a preview copy, so a file opened from elsewhere on the device gets
  // no such button.
  if (self && failure_) failureView_->offerRemoval(download || PdfFetcher::isPreviewCopy(path_));
}

QCoro::Task<> LocalPdfReaderPage::removeBrokenCopy() {
  QPointer<LocalPdfReaderPage> self(this);
  const bool sure = co_await DialogHelper::confirm(
      this, QStringLiteral(u"حذف الملف من جهازي"),
      QStringLiteral(u"هل تحذف هذه النسخة التالفة من جهازك؟ يمكنك تحميل الملف من جديد من المكتبة."),
      QStringLiteral(u"حذف"), true);
  if (!sure || !self) co_return;
  const QString removedText = QStringLiteral(u"تم حذف النسخة التالفة من جهازك؛ حمّل الملف من جديد من المكتبة.");
  // A recorded download is removed through its id; the preview copy is tried only when there is no
  // such record.
  if (const std::optional<DownloadItem> download = co_await DownloadsService::downloadAt(path_)) {
    const DownloadsService::Removal removal = co_await DownloadsService::removeDownload(download->id);
    showRemovalOutcome(removal, removedText);
  } else if (PdfFetcher::removePreviewCopy(path_)) {
    SnackBar::show(removedText, SnackBarKind::success);
  } else {
    qCWarning(lcLibraryScreens).noquote() << QStringLiteral("LocalPdfReaderPage removeBrokenCopy error: not removed");
    SnackBar::show(QStringLiteral(u"تعذر حذف الملف من جهازك."), SnackBarKind::error);
  }
  // The offer goes away after a failed removal too; the message has already told the user how it
  // ended.
  if (self) failureView_->offerRemoval(false);
}

// Sent from the destructor, so it goes out however the page is closed. The child widgets still
// exist here, since QWidget deletes its children after this body.
LocalPdfReaderPage::~LocalPdfReaderPage() { emit closed(); }

// 0 for a document that is loading, failed or closed, so documentReady() means that there is at
// least one page to show.
int LocalPdfReaderPage::pageCount() const {
  return document_->status() == QPdfDocument::Status::Ready ? document_->pageCount() : 0;
}

bool LocalPdfReaderPage::documentReady() const { return pageCount() > 0; }

void LocalPdfReaderPage::goToPage(int page) {
  // Asking for the current page does nothing, even when the view stands in the middle of it.
  if (!documentReady() || page < 1 || page > pageCount() || page == page_) return;
  // Set before scrolling, so that followView() finds the target already current and does not
  // report and store it a second time.
  page_ = page;
  pageChanged();
  scrollToPage(page);
}

void LocalPdfReaderPage::pageChanged() {
  reportPageShown();
  ReaderMemory::savePage(path_, title_, page_, pageCount());
  refreshBar();
}

void LocalPdfReaderPage::scrollToPage(int page, double within) {
  // When the pages cannot be reached yet, the place stays pending and a later followView() settles
  // it.
  pendingPlace_ = Place{page, within};
  followView();
}

void LocalPdfReaderPage::layOutPages() {
  if (!documentReady()) return;
  // The place read stays in view: the same page, as far into it as before.
  if (!pendingPlace_ && column_->laidOutWidth() > 0) {
    const PdfPageCanvas *canvas = column_->canvas(page_);
    // The scroll area moves the column upwards, so its y is minus the distance scrolled.
    const int top = -column_->y();
    pendingPlace_ =
        Place{page_, canvas ? std::clamp(double(top - column_->topOf(page_)) / canvas->height(), 0.0, 1.0) : 0.0};
  }
  column_->layOut(pageWidth());
  followView();
}

void LocalPdfReaderPage::followView() {
  if (!documentReady() || column_->laidOutWidth() == 0) return;
  QScrollBar *bar = scroll_->verticalScrollBar();
  const int viewHeight = scroll_->viewport()->height();
  // While a place is pending and out of reach the method returns early. Otherwise a view still
  // standing at the top would make page 1 current and store it over the resumed page.
  if (pendingPlace_) {
    const PdfPageCanvas *canvas = column_->canvas(pendingPlace_->page);
    // Near the end the bar cannot go as far as the target: with a column of 10000, a view of 800
    // and a target of 9500, a maximum of 9200 is enough, and setValue() stops there.
    const int target =
        column_->topOf(pendingPlace_->page) + (canvas ? qRound(pendingPlace_->within * canvas->height()) : 0);
    // Until the view knows how tall the pages are (it is not shown yet), it cannot stand there.
    if (bar->maximum() < std::min(target, std::max(0, column_->height() - viewHeight))) return;
    // Cleared before the bar moves: setValue() can enter this method again through valueChanged,
    // and that inner call then goes straight on to drawing and reading the page.
    pendingPlace_.reset();
    bar->setValue(target);
  }
  drawPagesNearView();
  const int top = -column_->y();
  // The page shown most becomes current, so after a jump near the end of the file the view can
  // settle on a neighbour of the page asked for.
  const int shown = column_->mostShownPage(top, top + viewHeight);
  if (shown > 0 && shown != page_) {
    page_ = shown;
    pageChanged();
  }
}

// Keeps rendered pictures only around the view, to limit memory. Pages up to one view height away
// are rendered, those beyond two are dropped, and between them a picture is kept but not made, so
// small scrolls back and forth do not render again. With a view of 800, a page 700 away is
// rendered, one 1200 away is left as it is and one 1700 away is dropped.
void LocalPdfReaderPage::drawPagesNearView() {
  const int viewHeight = std::max(1, scroll_->viewport()->height());
  const int top = -column_->y();
  const qreal ratio = devicePixelRatioF();
  for (PdfPageCanvas *canvas : column_->canvases()) {
    const int above = top - (canvas->y() + canvas->height());
    const int below = canvas->y() - (top + viewHeight);
    // At most one of the two is positive; both are negative for a page that reaches into the view.
    // With the view from 1000 to 1800, a page starting at 2500 is 700 away.
    const int away = std::max(above, below);
    if (away > 2 * viewHeight) {
      canvas->dropPicture();
      continue;
    }
    if (away > viewHeight || canvas->hasPicture()) continue;
    // The page renders with a transparent background: laid on paper white, so that what the
    // page leaves unfilled (its alternate rows, its margins) is never the theme's dark ground
    // under the page's dark ink. In night mode the paper and its ink are then inverted together.
    QImage picture = pdf::onWhitePaper(document_->render(canvas->pageNumber() - 1, canvas->size() * ratio));
    if (night_) picture.invertPixels(QImage::InvertRgb);
    // The picture was rendered at the canvas size times the ratio: at ratio 2 a canvas 600 wide
    // has 1200 pixels, and this makes them cover 600 again.
    picture.setDevicePixelRatio(ratio);
    canvas->setPicture(picture);
  }
}

void LocalPdfReaderPage::reportPageShown() {
  if (!documentReady()) return;
  if (const auto &hook = LibraryScreenHooks::instance().pageShown) hook(path_, page_, title_);
}

void LocalPdfReaderPage::showSelection(int page, const QPdfSelection &selection) {
  // Only one page carries a selection at a time, so the boxes on the previous page go when another
  // one is selected on.
  if (PdfPageCanvas *before = column_->canvas(selectionPage_); before && selectionPage_ != page)
    before->setSelectionRects({});
  selectionPage_ = page;
  // An invalid selection and one of white space alone both end as empty text, which below removes
  // the boxes and hides the menu.
  selectedText_ = selection.isValid() ? selection.text().trimmed() : QString();
  QList<QRectF> boxes;
  const QSizeF points = document_->pagePointSize(page - 1);
  // Boxes are passed on as fractions of the page, which hold at any zoom: x 150 on a page 600
  // points wide becomes 0.25. A page without a size would divide by zero and gets no boxes.
  if (selection.isValid() && points.width() > 0 && points.height() > 0)
    for (const QPolygonF &polygon : selection.bounds()) {
      const QRectF r = polygon.boundingRect();
      boxes << QRectF(r.x() / points.width(), r.y() / points.height(), r.width() / points.width(),
                      r.height() / points.height());
    }
  if (PdfPageCanvas *canvas = column_->canvas(page))
    canvas->setSelectionRects(selectedText_.isEmpty() ? QList<QRectF>() : boxes);
  // Shown before placeOverlays(), which passes over a hidden menu.
  selectionMenu_->setVisible(!selectedText_.isEmpty());
  placeOverlays();
}

void LocalPdfReaderPage::selectText(int page, const QPointF &from, const QPointF &to) {
  // In highlight mode a drag draws a stroke, so it must not select text as well.
  if (!documentReady() || highlight_ || page < 1 || page > pageCount()) return;
  // The canvas gives both ends of the drag as fractions of the page; the document wants points, so
  // 0.5 on a page 600 wide becomes 300.
  const QSizeF points = document_->pagePointSize(page - 1);
  showSelection(page, document_->getSelection(page - 1, QPointF(from.x() * points.width(), from.y() * points.height()),
                                              QPointF(to.x() * points.width(), to.y() * points.height())));
}

void LocalPdfReaderPage::selectAll() {
  // Takes the text of the current page only, not of the whole document.
  if (documentReady()) showSelection(page_, document_->getAllText(page_ - 1));
}

void LocalPdfReaderPage::clearSelection() {
  selectedText_.clear();
  if (PdfPageCanvas *canvas = column_->canvas(selectionPage_)) canvas->setSelectionRects({});
  selectionMenu_->hide();
}

// Asks isHidden() and not isVisible(), so the answer also holds while the reader itself is not on
// screen.
bool LocalPdfReaderPage::selectionMenuShown() const { return !selectionMenu_->isHidden(); }

void LocalPdfReaderPage::lookUpSelection() {
  const QString text = selectedText_.trimmed();
  selectionMenu_->hide();
  if (text.isEmpty()) return;
  if (const auto &hook = LibraryScreenHooks::instance().openQuickWordSheet) hook(this, text, title_);
}

QString LocalPdfReaderPage::teacherPrompt(const QString &text) {
  QString trimmed = text.trimmed();
  // A text that already opens with the request word is sent without the lead, so the request is
  // not made twice.
  if (trimmed.startsWith(QStringLiteral(u"اشرح"))) return trimmed;
  return QStringLiteral(u"اشرح لي هذه الكلمة/القاعدة بالتفصيل مع أمثلة وتوضيح مبسط:\n") + text;
}

void LocalPdfReaderPage::askTeacherAboutSelection() {
  const QString text = selectedText_.trimmed();
  selectionMenu_->hide();
  if (text.isEmpty()) return;
  if (const auto &hook = LibraryScreenHooks::instance().askTeacher) hook(teacherPrompt(text));
}

void LocalPdfReaderPage::showJumpDialog() {
  if (!documentReady()) return;
  auto *dialog = new ReaderJumpDialog(page_, pageCount(), this);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    // A dialog accepted without a valid page leaves the reader where it is.
    if (const std::optional<int> target = dialog->target()) goToPage(*target);
  });
  // The dialog is a parameter and not a capture: a coroutine copies its parameters into its frame,
  // while captures would be gone with the temporary lambda at the first wait.
  runDetached([](QDialog *d) -> QCoro::Task<> { co_await DialogHelper::run(d); }(dialog));
}

void LocalPdfReaderPage::speakSelection(bool slow) {
  const QString text = selectedText_.trimmed();
  if (text.isEmpty()) return;
  // Everything needed after the wait is passed as a parameter and so outlives this call; the page
  // goes in as a QPointer because it may be closed while speech starts.
  runDetached([](QPointer<LocalPdfReaderPage> self, QString text, bool slow) -> QCoro::Task<> {
    co_await TtsService::speak(text, slow);
    // Said only while it is heard: a press that stopped the voice, or a machine without one
    // (which says so itself), shows nothing here.
    if (!self || !TtsService::isSpeakingNotifier().value()) co_return;
    SnackBar::show(spokenLine(slow ? QStringLiteral(u"🔊 نطق بطيء: ") : QStringLiteral(u"🔊 جاري النطق: "), text, self),
                   SnackBarKind::info, 2000);
  }(this, text, slow));
}

void LocalPdfReaderPage::setHighlightMode(bool on) {
  // selectText() refuses drags while the pen is on, so a selection left standing could not be
  // replaced and its menu would stay over the page.
  if (on) clearSelection();
  highlight_ = on;
  toolbar_->setVisible(on);
  for (PdfPageCanvas *canvas : column_->canvases()) canvas->setHighlightMode(on, color_);
  refreshTools();
  placeOverlays();
}

void LocalPdfReaderPage::setNightMode(bool on) {
  night_ = on;
  ReaderMemory::setNightMode(on);
  // Comes before restyle(), whose drawing pass skips a canvas that still has a picture.
  for (PdfPageCanvas *canvas : column_->canvases()) canvas->setNight(on);
  restyle();
}

// By night the bar goes near black with the pages; by day it is the theme's own.
void LocalPdfReaderPage::restyle() {
  setReaderSurround(scroll_, night_);
  bar_->setFill(night_ ? ReaderColors::nightBar() : QColor());
  if (documentReady()) drawPagesNearView();
  refreshBar();
}

// The pen and the night switch say what a press does now: the pen in its ink while on, the
// sun by night.
void LocalPdfReaderPage::refreshTools() {
  // An icon keeps the colour it was made with, so the icons are made again from the current theme
  // on each call. A theme change arrives here through restyle() and refreshBar().
  toolbar_->setCurrentInk(color_);
  pen_->setToolTip(highlight_ ? QStringLiteral(u"إيقاف قلم التظليل")
                              : QStringLiteral(u"تفعيل قلم التظليل (Highlighter)"));
  if (highlight_) {
    applyAccentLook(pen_, QColor::fromRgba(color_), AccentLook::tinted, QStringLiteral("edit"));
  } else {
    clearAccentLook(pen_);
    setDrawnIcon(pen_, QStringLiteral("edit"), AppTheme::current().onBrand);
  }
  if (night_)
    setDrawnIcon(moon_, QStringLiteral("light_mode"), AppTheme::current().brandAccent);
  else
    setDrawnIcon(moon_, QStringLiteral("dark_mode"), AppTheme::current().onBrand);
  moon_->setToolTip(night_ ? QStringLiteral(u"الوضع النهاري") : QStringLiteral(u"الوضع الليلي"));
}

void LocalPdfReaderPage::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  placeOverlays();
}

void LocalPdfReaderPage::placeOverlays() {
  const QRect area = scroll_->geometry();
  pill_->placeOver(area);
  // Hidden bars are skipped; the methods that show them place them right afterwards.
  if (!toolbar_->isHidden()) toolbar_->placeOver(area);
  if (!selectionMenu_->isHidden()) selectionMenu_->placeOver(area);
}

bool LocalPdfReaderPage::eventFilter(QObject *watched, QEvent *event) {
  if (watched == scroll_ && event->type() == QEvent::Resize) {
    // The pages fill the width they are given: laid out again when the reading area changes
    // width; a change of height brings other pages into view.
    if (pageWidth() != column_->laidOutWidth())
      layOutPages();
    else
      followView();
    placeOverlays();
  }
  // Left to right, a count 16 wide on a button 40 wide belongs at x 24, so it moves with the
  // button's width; right to left it stays at 0.
  if (watched == wordbook_ && event->type() == QEvent::Resize && wordCount_->isVisible())
    wordCount_->move(wordbook_->layoutDirection() == Qt::RightToLeft ? 0 : wordbook_->width() - wordCount_->width(), 0);
  return QWidget::eventFilter(watched, event);
}

// The area's width, not its viewport's: a scroll bar coming or going leaves the page as it is.
int LocalPdfReaderPage::pageWidth() const {
  const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  // With an area of 800 and a bar of 16, zoom 1.2 gives 916. Zoom 0.4 gives 305, which is raised
  // to 320, so the last steps of zooming out may change nothing in a narrow window.
  return std::max(320, static_cast<int>((scroll_->width() - 20 - bar) * zoom_));
}

// Works on the page in view, not on the page drawn on last. Strokes are appended as they are
// finished, so the last one in the list is the newest.
void LocalPdfReaderPage::undoHighlight() {
  auto it = strokes_.find(page_);
  if (it == strokes_.end() || it->isEmpty()) return;
  it->removeLast();
  ReaderMemory::saveHighlights(path_, strokes_);
  if (PdfPageCanvas *canvas = column_->canvas(page_)) canvas->setStrokes(*it);
  refreshBar();
}

void LocalPdfReaderPage::clearHighlights() {
  auto it = strokes_.find(page_);
  if (it == strokes_.end() || it->isEmpty()) return;
  // The cleared list is saved at once and undoHighlight() finds nothing in it, so this cannot be
  // taken back.
  it->clear();
  ReaderMemory::saveHighlights(path_, strokes_);
  SnackBar::show(QStringLiteral(u"تم مسح تظليلات صفحة ") + QString::number(page_), SnackBarKind::info, 1000);
  if (PdfPageCanvas *canvas = column_->canvas(page_)) canvas->setStrokes({});
  refreshBar();
}

// Brings everything that depends on the page, its strokes or the load state up to date, so it is
// called after each change of these. Without a document the pill is hidden and the jump button
// disabled, and the subtitle tells a failure from a load still under way.
void LocalPdfReaderPage::refreshBar() {
  const int marks = static_cast<int>(strokes_.value(page_).size());
  subtitle_->setText(documentReady() ? QStringLiteral(u"صفحة %1 من %2").arg(page_).arg(pageCount())
                     : failure_      ? QStringLiteral(u"تعذر فتح الملف")
                                     : QStringLiteral(u"جاري تحميل الصفحات..."));
  pill_->setVisible(documentReady());
  pill_->setPage(page_, pageCount(), marks);
  column_->setRoomBelow(pill_->roomBelow());
  refreshTools();
  jump_->setEnabled(documentReady());
  toolbar_->setPageHasStrokes(marks > 0);
  // Comes last, when the pill already has its new page and number of marks.
  placeOverlays();
}

#include "moc_local_pdf_reader_page.cpp"
