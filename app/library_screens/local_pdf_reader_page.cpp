#include "library_screens/local_pdf_reader_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "library_screens/library_app_bar.h"
#include "library_screens/library_screen_hooks.h"
#include "library_screens/pdf_page_canvas.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"

namespace {
const QList<quint32> kHighlightColors{0xFFFFEB3B, 0xFF4ADE80, 0xFF38BDF8, 0xFFF472B6, 0xFFFB923C};

QPushButton *toolButton(const QString &text, const QString &tip, QWidget *parent) {
  auto *b = new QPushButton(text, parent);
  b->setToolTip(tip);
  b->setProperty("role", "text");
  return b;
}
}  // namespace

LocalPdfReaderPage::LocalPdfReaderPage(const QString &title, const QString &filePath, QWidget *parent)
    : QWidget(parent), title_(title), path_(filePath) {
  setObjectName(QStringLiteral("localPdfReaderPage"));
  setLayoutDirection(Qt::RightToLeft);
  document_ = new QPdfDocument(this);
  document_->load(filePath);
  page_ = std::clamp(ReaderMemory::savedPage(path_), 1, std::max(1, pageCount()));
  night_ = ReaderMemory::nightMode();
  strokes_ = ReaderMemory::savedHighlights(path_);

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *bar = new PageAppBar(title_, this);
  styleAsLibraryAppBar(bar);
  QHBoxLayout *row = bar->row();
  subtitle_ = bar->setSubtitle({});
  subtitle_->setObjectName(QStringLiteral("readerSubtitle"));
  auto *pen = toolButton(QStringLiteral(u"🖍"), QStringLiteral(u"تفعيل قلم التظليل (Highlighter)"), bar);
  pen->setObjectName(QStringLiteral("highlighterButton"));
  connect(pen, &QPushButton::clicked, this, [this] { setHighlightMode(!highlight_); });
  auto *moon = toolButton(QStringLiteral(u"🌙"), QStringLiteral(u"الوضع الليلي"), bar);
  connect(moon, &QPushButton::clicked, this, [this] { setNightMode(!night_); });
  auto *next = toolButton(QStringLiteral(u"التالية ›"), QStringLiteral(u"الصفحة التالية"), bar);
  next->setObjectName(QStringLiteral("nextPageButton"));
  connect(next, &QPushButton::clicked, this, [this] { goToPage(page_ + 1); });
  auto *previous = toolButton(QStringLiteral(u"‹ السابقة"), QStringLiteral(u"الصفحة السابقة"), bar);
  connect(previous, &QPushButton::clicked, this, [this] { goToPage(page_ - 1); });
  auto *zoomIn = toolButton(QStringLiteral("+"), QStringLiteral(u"تكبير"), bar);
  connect(zoomIn, &QPushButton::clicked, this, [this] { zoom_ = std::min(3.0, zoom_ * 1.2); render(); });
  auto *zoomOut = toolButton(QStringLiteral("−"), QStringLiteral(u"تصغير"), bar);
  connect(zoomOut, &QPushButton::clicked, this, [this] { zoom_ = std::max(0.4, zoom_ / 1.2); render(); });
  for (QPushButton *b : {pen, moon, previous, next, zoomIn, zoomOut}) row->addWidget(b);
  column->addWidget(bar);

  toolbar_ = new QWidget(this);
  toolbar_->setObjectName(QStringLiteral("highlightToolbar"));
  auto *tools = new QHBoxLayout(toolbar_);
  for (quint32 color : kHighlightColors) {
    auto *swatch = new QPushButton(toolbar_);
    swatch->setFixedSize(24, 24);
    swatch->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(QColor::fromRgba(color).name()));
    connect(swatch, &QPushButton::clicked, this, [this, color] {
      color_ = color;
      canvas_->setHighlightMode(highlight_, color_);
    });
    tools->addWidget(swatch);
  }
  undo_ = toolButton(QStringLiteral(u"↶"), QStringLiteral(u"تراجع عن آخر تظليل"), toolbar_);
  connect(undo_, &QPushButton::clicked, this, [this] { undoHighlight(); });
  clear_ = toolButton(QStringLiteral(u"🗑"), QStringLiteral(u"مسح تظليلات الصفحة"), toolbar_);
  connect(clear_, &QPushButton::clicked, this, [this] { clearHighlights(); });
  auto *done = toolButton(QStringLiteral(u"✓"), QStringLiteral(u"إغلاق شريط التظليل"), toolbar_);
  connect(done, &QPushButton::clicked, this, [this] { setHighlightMode(false); });
  tools->addWidget(undo_);
  tools->addWidget(clear_);
  tools->addStretch();
  tools->addWidget(done);
  toolbar_->hide();
  column->addWidget(toolbar_);

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setLayoutDirection(Qt::LeftToRight);  // pages never mirror
  canvas_ = new PdfPageCanvas;
  scroll_->setWidget(canvas_);
  column->addWidget(scroll_, 1);
  connect(canvas_, &PdfPageCanvas::strokeFinished, this, [this](const PdfHighlightStroke &stroke) {
    strokes_[page_] << stroke;
    ReaderMemory::saveHighlights(path_, strokes_);
    refreshBar();
  });
  AppTheme::follow(this, [this] { render(); });

  ReaderMemory::saveTotal(pageCount());
  reportPageShown();
  if (page_ > 1) {
    ReaderMemory::savePage(path_, title_, page_, pageCount());
    SnackBar::show(QStringLiteral(u"تم استئناف القراءة من صفحة ") + QString::number(page_), SnackBarKind::info, 2000);
  }
  render();
}

LocalPdfReaderPage::~LocalPdfReaderPage() { emit closed(); }

int LocalPdfReaderPage::pageCount() const { return document_->status() == QPdfDocument::Status::Ready ? document_->pageCount() : 0; }

bool LocalPdfReaderPage::documentReady() const { return pageCount() > 0; }

void LocalPdfReaderPage::goToPage(int page) {
  if (!documentReady() || page < 1 || page > pageCount() || page == page_) return;
  page_ = page;
  reportPageShown();
  ReaderMemory::savePage(path_, title_, page_, pageCount());
  render();
}

void LocalPdfReaderPage::reportPageShown() {
  if (!documentReady()) return;
  if (const auto &hook = LibraryScreenHooks::instance().pageShown) hook(path_, page_, title_);
}

void LocalPdfReaderPage::setHighlightMode(bool on) {
  highlight_ = on;
  toolbar_->setVisible(on);
  canvas_->setHighlightMode(on, color_);
}

void LocalPdfReaderPage::setNightMode(bool on) {
  night_ = on;
  ReaderMemory::setNightMode(on);
  render();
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
  subtitle_->setText(documentReady() ? QStringLiteral(u"صفحة %1 من %2").arg(page_).arg(pageCount()) +
                                           (marks > 0 ? QStringLiteral(u"  •  %1 تظليل").arg(marks) : QString())
                                     : QStringLiteral(u"جاري تحميل الصفحات..."));
  undo_->setEnabled(marks > 0);
  clear_->setEnabled(marks > 0);
}

void LocalPdfReaderPage::render() {
  const bool dark = night_;
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: %1; }").arg(dark ? "#121212" : "#2C2C2C"));
  if (documentReady()) {
    const QSizeF points = document_->pagePointSize(page_ - 1);
    const double width = std::max(320.0, (scroll_->viewport()->width() - 20) * zoom_);
    const QSize size(static_cast<int>(width), static_cast<int>(width * points.height() / std::max(1.0, points.width())));
    QImage image = document_->render(page_ - 1, size);
    if (dark) {
      // The page renders with a transparent background; inverting that alone would leave a
      // white page under text turned white. Flattened onto paper white first, the page itself
      // turns dark and its text light.
      QImage paper(image.size(), QImage::Format_RGB32);
      paper.fill(Qt::white);
      QPainter(&paper).drawImage(0, 0, image);
      paper.invertPixels(QImage::InvertRgb);
      image = paper;
    }
    canvas_->setPage(image, strokes_.value(page_), dark);
  }
  refreshBar();
}

#include "moc_local_pdf_reader_page.cpp"
