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
#include "library_screens/reader_jump_dialog.h"
#include "library_screens/reader_page_pill.h"
#include "library_screens/reader_password_dialog.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/pdf/png_on_white.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/transparent_scroll.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/divider.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/icons.h"
#include "platform/ui/ink_swatch.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/reading_direction.h"
#include "platform/ui/snack_bar.h"
#include "services/tts_service.h"
#include "platform/ui/style_role.h"

namespace {
const QList<quint32> kHighlightColors{0xFFFFEB3B, 0xFF4ADE80, 0xFF38BDF8, 0xFFF472B6, 0xFFFB923C};

QPushButton *toolButton(const QString &text, const QString &tip, QWidget *parent) {
  auto *b = new QPushButton(text, parent);
  b->setToolTip(tip);
  setStyleRole(b, StyleRole::text);
  return b;
}

// The highlight bar is dark in both modes, so what sits on it takes the dark theme's roles.
const ThemeColors &onHighlightBar() {
  static const ThemeColors dark = AppTheme::colors(true);
  return dark;
}

// A button of the title bar or the highlight bar that shows one drawn icon in a colour.
void setDrawnIcon(QPushButton *button, const QString &icon, const QColor &color) {
  button->setText({});
  button->setIcon(Icons::icon(icon, color, 22));
  button->setIconSize({22, 22});
}

// What is being spoken, on one line of the snack bar.
QString spokenLine(const QString &lead, const QString &text, const QWidget *on) {
  return lead + QFontMetrics(on->font()).elidedText(text.simplified(), Qt::ElideRight, 380);
}
}  // namespace

LocalPdfReaderPage::LocalPdfReaderPage(const QString &title, const QString &filePath, QWidget *parent)
    : QWidget(parent), title_(title), path_(filePath) {
  setObjectName(QStringLiteral("localPdfReaderPage"));
  setLayoutDirection(Qt::RightToLeft);
  document_ = new QPdfDocument(this);
  night_ = ReaderMemory::nightMode();
  strokes_ = ReaderMemory::savedHighlights(path_);
  copyAllowed_ = pdf_copy_permission::fileAllowsCopying(filePath);

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *bar = new PageAppBar(title_, this);
  QHBoxLayout *row = bar->row();
  subtitle_ = bar->setSubtitle({});
  subtitle_->setObjectName(QStringLiteral("readerSubtitle"));
  pen_ = toolButton(QString(), QString(), bar);
  pen_->setObjectName(QStringLiteral("highlighterButton"));
  connect(pen_, &QPushButton::clicked, this, [this] { setHighlightMode(!highlight_); });
  moon_ = toolButton(QString(), QString(), bar);
  moon_->setObjectName(QStringLiteral("nightModeButton"));
  connect(moon_, &QPushButton::clicked, this, [this] { setNightMode(!night_); });
  auto *next = toolButton(withChevron(QStringLiteral(u"التالية"), Heading::forward, layoutDirection()),
                          QStringLiteral(u"الصفحة التالية"), bar);
  next->setObjectName(QStringLiteral("nextPageButton"));
  connect(next, &QPushButton::clicked, this, [this] { goToPage(page_ + 1); });
  auto *previous = toolButton(withChevron(QStringLiteral(u"السابقة"), Heading::back, layoutDirection()),
                              QStringLiteral(u"الصفحة السابقة"), bar);
  connect(previous, &QPushButton::clicked, this, [this] { goToPage(page_ - 1); });
  auto *zoomIn = toolButton(QStringLiteral("+"), QStringLiteral(u"تكبير"), bar);
  connect(zoomIn, &QPushButton::clicked, this, [this] {
    zoom_ = std::min(3.0, zoom_ * 1.2);
    render();
  });
  auto *zoomOut = toolButton(QStringLiteral("−"), QStringLiteral(u"تصغير"), bar);
  connect(zoomOut, &QPushButton::clicked, this, [this] {
    zoom_ = std::max(0.4, zoom_ / 1.2);
    render();
  });
  wordbook_ = toolButton(QString(), QStringLiteral(u"دفتر كلماتي ومفرداتي"), bar);
  wordbook_->setObjectName(QStringLiteral("wordbookButton"));
  wordbook_->setIcon(Icons::icon(QStringLiteral("bookmarks"), AppTheme::current().brandAccent, 22));
  wordbook_->setIconSize({22, 22});
  connect(wordbook_, &QPushButton::clicked, this, [this] {
    if (const auto &hook = LibraryScreenHooks::instance().openWordbook) hook(this);
  });
  if (const auto &watch = LibraryScreenHooks::instance().watchWordbookCount)
    watch(this, [this](int count) { wordbook_->setText(count > 0 ? QString::number(count) : QString()); });
  jump_ = toolButton(QStringLiteral(u"⤵"), QStringLiteral(u"انتقال لصفحة"), bar);
  jump_->setObjectName(QStringLiteral("jumpButton"));
  connect(jump_, &QPushButton::clicked, this, [this] { showJumpDialog(); });
  for (QPushButton *b : {pen_, wordbook_, moon_, jump_, zoomIn, zoomOut, previous, next}) row->addWidget(b);
  column->addWidget(bar);

  // The highlight bar: a rounded dark bar across the top of the page, in both modes.
  auto *toolbarHolder = new QWidget(this);
  auto *holderLayout = new QHBoxLayout(toolbarHolder);
  holderLayout->setContentsMargins(12, 12, 12, 0);
  auto *toolbarFrame = new CardFrame(toolbarHolder, 14);
  toolbarFrame->setFill(CardFrame::fixed(onHighlightBar().surface, 0.94));
  toolbarFrame->setBorder([](const ThemeColors &) { return QColor(); });
  toolbarFrame->setObjectName(QStringLiteral("highlightToolbar"));
  holderLayout->addWidget(toolbarFrame);
  toolbar_ = toolbarHolder;
  auto *tools = new QHBoxLayout(toolbarFrame);
  tools->setContentsMargins(10, 4, 10, 4);
  // The bar leads with the marker it belongs to, as the selection menu's "تظليل" does.
  auto *marker = new QLabel(toolbarFrame);
  marker->setPixmap(Icons::pixmap(QStringLiteral("edit"), onHighlightBar().onSurface, 20, devicePixelRatioF()));
  tools->addWidget(marker);
  for (quint32 color : kHighlightColors) {
    auto *swatch = new InkSwatch(QColor::fromRgba(color), toolbarFrame);
    swatch->setObjectName(QStringLiteral("highlightSwatch"));
    swatch->setCurrent(color == color_);
    swatches_.append(swatch);
    connect(swatch, &QAbstractButton::clicked, this, [this, color] {
      color_ = color;
      canvas_->setHighlightMode(highlight_, color_);
      refreshTools();
    });
    tools->addWidget(swatch);
  }
  undo_ = toolButton(QString(), QStringLiteral(u"تراجع عن آخر تظليل"), toolbarFrame);
  setDrawnIcon(undo_, QStringLiteral("undo"), onHighlightBar().onSurface);
  connect(undo_, &QPushButton::clicked, this, [this] { undoHighlight(); });
  clear_ = toolButton(QString(), QStringLiteral(u"مسح تظليلات الصفحة"), toolbarFrame);
  setDrawnIcon(clear_, QStringLiteral("delete"), onHighlightBar().danger);
  connect(clear_, &QPushButton::clicked, this, [this] { clearHighlights(); });
  done_ = toolButton(QString(), QStringLiteral(u"إغلاق شريط التظليل"), toolbarFrame);
  setDrawnIcon(done_, QStringLiteral("check"), onHighlightBar().success);
  connect(done_, &QPushButton::clicked, this, [this] { setHighlightMode(false); });
  tools->addWidget(new Divider(toolbarFrame, Qt::Vertical));
  tools->addWidget(undo_);
  tools->addWidget(clear_);
  tools->addStretch();
  tools->addWidget(done_);
  toolbar_->hide();
  column->addWidget(toolbar_);

  auto *menu = new CardFrame(this);
  menu->setObjectName(QStringLiteral("selectionMenu"));
  menu->setFill([](const ThemeColors &c) { return c.toolbar; });
  auto *menuFlow = new FlowLayout(menu);
  auto menuButton = [menu, menuFlow](const QString &text, const QString &tip, const QString &name) {
    QPushButton *b = toolButton(text, tip, menu);
    b->setObjectName(name);
    menuFlow->addWidget(b);
    return b;
  };
  connect(menuButton(QStringLiteral(u"🔊 استمع"), QString(), QStringLiteral("selectionListen")), &QPushButton::clicked,
          this, [this] { speakSelection(false); });
  connect(menuButton(QStringLiteral(u"🐢"), QStringLiteral(u"نطق صوتي بطيء (فونكس للمبتدئين)"),
                     QStringLiteral("selectionSlow")),
          &QPushButton::clicked, this, [this] { speakSelection(true); });
  connect(menuButton(QStringLiteral(u"🌐 قاموس / ترجمة"), QString(), QStringLiteral("selectionDictionary")),
          &QPushButton::clicked, this, [this] { lookUpSelection(); });
  connect(menuButton(QStringLiteral(u"🧠 اسأل AI"), QString(), QStringLiteral("selectionAskAi")), &QPushButton::clicked,
          this, [this] { askTeacherAboutSelection(); });
  // Offered only where the file lets its text be copied.
  if (copyAllowed_)
    connect(menuButton(QStringLiteral(u"⧉ نسخ"), QString(), QStringLiteral("selectionCopy")), &QPushButton::clicked,
            this, [this] {
              if (selectedText_.isEmpty()) return;
              Clipboard::setText(selectedText_);
              selectionMenu_->hide();
              SnackBar::show(QStringLiteral(u"تم نسخ النص المحدد بنجاح"), SnackBarKind::success, 2000);
            });
  connect(menuButton(QStringLiteral(u"🖍 تظليل"), QString(), QStringLiteral("selectionHighlight")),
          &QPushButton::clicked, this, [this] {
            selectionMenu_->hide();
            setHighlightMode(true);
          });
  connect(menuButton(QStringLiteral(u"تحديد الكل"), QString(), QStringLiteral("selectionAll")), &QPushButton::clicked,
          this, [this] { selectAll(); });
  connect(menuButton(QStringLiteral(u"✕"), QStringLiteral(u"إلغاء التحديد"), QStringLiteral("selectionClear")),
          &QPushButton::clicked, this, [this] { clearSelection(); });
  selectionMenu_ = menu;
  menu->hide();
  column->addWidget(menu);

  pill_ = new ReaderPagePill(this);
  connect(pill_, &QPushButton::clicked, this, [this] { showJumpDialog(); });
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("readerScroll"));
  scroll_->installEventFilter(this);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setLayoutDirection(Qt::LeftToRight);  // pages never mirror
  // Room under the page for the pill: scrolled to its end, the page's last lines show above it.
  auto *sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("readerSheet"));
  auto *sheetColumn = new QVBoxLayout(sheet);
  sheetColumn->setSizeConstraint(QLayout::SetFixedSize);
  sheetColumn->setContentsMargins(0, 0, 0, 0);
  canvas_ = new PdfPageCanvas(sheet);
  sheetColumn->addWidget(canvas_);
  scroll_->setWidget(sheet);
  column->addWidget(scroll_, 1);
  failureView_ = new ReaderFailureView(this);
  failureView_->hide();
  column->addWidget(failureView_, 1);
  connect(failureView_, &ReaderFailureView::passwordWanted, this, [this] { runDetached(askPassword()); });
  connect(failureView_, &ReaderFailureView::removalWanted, this, [this] { runDetached(removeBrokenCopy()); });
  connect(canvas_, &PdfPageCanvas::strokeFinished, this, [this](const PdfHighlightStroke &stroke) {
    strokes_[page_] << stroke;
    ReaderMemory::saveHighlights(path_, strokes_);
    refreshBar();
  });
  connect(canvas_, &PdfPageCanvas::selectionDragged, this,
          [this](const QPointF &from, const QPointF &to, bool) { selectText(from, to); });
  AppTheme::follow(this, [this] { render(); });

  open(QString());
  if (failure_ && failure_->asksForPassword()) runDetached(askPassword());
}

void LocalPdfReaderPage::open(const QString &password) {
  document_->close();
  document_->setPassword(password);
  document_->load(path_);
  failure_ = reader_open_failure::of(*document_, path_, !password.isEmpty());
  scroll_->setVisible(!failure_);
  failureView_->setVisible(failure_.has_value());
  if (failure_) {
    failureView_->showFailure(*failure_);
    if (failure_->copyIsBroken()) runDetached(offerRemoval());
    refreshBar();
    return;
  }
  page_ = std::clamp(ReaderMemory::savedPage(path_), 1, pageCount());
  ReaderMemory::saveTotal(pageCount());
  reportPageShown();
  if (page_ > 1) {
    ReaderMemory::savePage(path_, title_, page_, pageCount());
    SnackBar::show(QStringLiteral(u"تم استئناف القراءة من صفحة ") + QString::number(page_), SnackBarKind::info, 2000);
  }
  render();
}

// Asked again while what is typed does not open the file; a cancel leaves the page saying the
// file is protected, with the button to type the password.
QCoro::Task<> LocalPdfReaderPage::askPassword() {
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
  if (const std::optional<DownloadItem> download = co_await DownloadsService::downloadAt(path_)) {
    const DownloadsService::Removal removal = co_await DownloadsService::removeDownload(download->id);
    showRemovalOutcome(removal, removedText);
  } else if (PdfFetcher::removePreviewCopy(path_)) {
    SnackBar::show(removedText, SnackBarKind::success);
  } else {
    qCWarning(lcLibraryScreens).noquote() << QStringLiteral("LocalPdfReaderPage removeBrokenCopy error: not removed");
    SnackBar::show(QStringLiteral(u"تعذر حذف الملف من جهازك."), SnackBarKind::error);
  }
  if (self) failureView_->offerRemoval(false);
}

LocalPdfReaderPage::~LocalPdfReaderPage() { emit closed(); }

int LocalPdfReaderPage::pageCount() const {
  return document_->status() == QPdfDocument::Status::Ready ? document_->pageCount() : 0;
}

bool LocalPdfReaderPage::documentReady() const { return pageCount() > 0; }

void LocalPdfReaderPage::goToPage(int page) {
  if (!documentReady() || page < 1 || page > pageCount() || page == page_) return;
  page_ = page;
  clearSelection();
  reportPageShown();
  ReaderMemory::savePage(path_, title_, page_, pageCount());
  render();
}

void LocalPdfReaderPage::reportPageShown() {
  if (!documentReady()) return;
  if (const auto &hook = LibraryScreenHooks::instance().pageShown) hook(path_, page_, title_);
}

void LocalPdfReaderPage::showSelection(const QPdfSelection &selection) {
  selectedText_ = selection.isValid() ? selection.text().trimmed() : QString();
  QList<QRectF> boxes;
  const QSizeF points = document_->pagePointSize(page_ - 1);
  if (selection.isValid() && points.width() > 0 && points.height() > 0)
    for (const QPolygonF &polygon : selection.bounds()) {
      const QRectF r = polygon.boundingRect();
      boxes << QRectF(r.x() / points.width(), r.y() / points.height(), r.width() / points.width(),
                      r.height() / points.height());
    }
  canvas_->setSelectionRects(selectedText_.isEmpty() ? QList<QRectF>() : boxes);
  selectionMenu_->setVisible(!selectedText_.isEmpty());
}

void LocalPdfReaderPage::selectText(const QPointF &from, const QPointF &to) {
  if (!documentReady() || highlight_) return;
  const QSizeF points = document_->pagePointSize(page_ - 1);
  showSelection(document_->getSelection(page_ - 1, QPointF(from.x() * points.width(), from.y() * points.height()),
                                        QPointF(to.x() * points.width(), to.y() * points.height())));
}

void LocalPdfReaderPage::selectAll() {
  if (documentReady()) showSelection(document_->getAllText(page_ - 1));
}

void LocalPdfReaderPage::clearSelection() {
  selectedText_.clear();
  canvas_->setSelectionRects({});
  selectionMenu_->hide();
}

bool LocalPdfReaderPage::selectionMenuShown() const { return !selectionMenu_->isHidden(); }

void LocalPdfReaderPage::lookUpSelection() {
  const QString text = selectedText_.trimmed();
  selectionMenu_->hide();
  if (text.isEmpty()) return;
  if (const auto &hook = LibraryScreenHooks::instance().openQuickWordSheet) hook(this, text, title_);
}

QString LocalPdfReaderPage::teacherPrompt(const QString &text) {
  QString trimmed = text.trimmed();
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
    if (const std::optional<int> target = dialog->target()) goToPage(*target);
  });
  runDetached([](QDialog *d) -> QCoro::Task<> { co_await DialogHelper::run(d); }(dialog));
}

void LocalPdfReaderPage::speakSelection(bool slow) {
  const QString text = selectedText_.trimmed();
  if (text.isEmpty()) return;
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
  if (on) clearSelection();
  highlight_ = on;
  toolbar_->setVisible(on);
  canvas_->setHighlightMode(on, color_);
  refreshTools();
}

void LocalPdfReaderPage::setNightMode(bool on) {
  night_ = on;
  ReaderMemory::setNightMode(on);
  render();
}

// The pen and the night switch say what a press does now: the pen in its ink while on, the
// sun by night.
void LocalPdfReaderPage::refreshTools() {
  for (InkSwatch *swatch : swatches_) swatch->setCurrent(swatch->ink().rgba() == color_);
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
  pill_->placeOver(scroll_->geometry());
}

bool LocalPdfReaderPage::eventFilter(QObject *watched, QEvent *event) {
  // The page fills the width it is given: drawn again when the reading area changes width.
  if (watched == scroll_ && event->type() == QEvent::Resize && pageWidth() != renderedWidth_) render();
  return QWidget::eventFilter(watched, event);
}

// The area's width, not its viewport's: a scroll bar coming or going leaves the page as it is.
int LocalPdfReaderPage::pageWidth() const {
  const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  return std::max(320, static_cast<int>((scroll_->width() - 20 - bar) * zoom_));
}

void LocalPdfReaderPage::undoHighlight() {
  auto it = strokes_.find(page_);
  if (it == strokes_.end() || it->isEmpty()) return;
  it->removeLast();
  ReaderMemory::saveHighlights(path_, strokes_);
  render();
}

void LocalPdfReaderPage::clearHighlights() {
  auto it = strokes_.find(page_);
  if (it == strokes_.end() || it->isEmpty()) return;
  it->clear();
  ReaderMemory::saveHighlights(path_, strokes_);
  SnackBar::show(QStringLiteral(u"تم مسح تظليلات صفحة ") + QString::number(page_), SnackBarKind::info, 1000);
  render();
}

void LocalPdfReaderPage::refreshBar() {
  const int marks = static_cast<int>(strokes_.value(page_).size());
  subtitle_->setText(documentReady() ? QStringLiteral(u"صفحة %1 من %2").arg(page_).arg(pageCount())
                     : failure_      ? QStringLiteral(u"تعذر فتح الملف")
                                     : QStringLiteral(u"جاري تحميل الصفحات..."));
  pill_->setVisible(documentReady());
  pill_->setPage(page_, pageCount(), marks);
  pill_->placeOver(scroll_->geometry());
  canvas_->parentWidget()->layout()->setContentsMargins(0, 0, 0, pill_->roomBelow());
  refreshTools();
  jump_->setEnabled(documentReady());
  undo_->setEnabled(marks > 0);
  clear_->setEnabled(marks > 0);
}

void LocalPdfReaderPage::render() {
  const bool dark = night_;
  setReaderSurround(scroll_, dark);
  if (documentReady()) {
    const QSizeF points = document_->pagePointSize(page_ - 1);
    renderedWidth_ = pageWidth();
    const double width = renderedWidth_;
    const QSize size(static_cast<int>(width),
                     static_cast<int>(width * points.height() / std::max(1.0, points.width())));
    // The page renders with a transparent background: laid on paper white, so that what the
    // page leaves unfilled (its alternate rows, its margins) is never the theme's dark ground
    // under the page's dark ink. In night mode the paper and its ink are then inverted together.
    QImage image = pdf::onWhitePaper(document_->render(page_ - 1, size));
    if (dark) image.invertPixels(QImage::InvertRgb);
    canvas_->setPage(image, strokes_.value(page_), dark);
  }
  refreshBar();
}

#include "moc_local_pdf_reader_page.cpp"
