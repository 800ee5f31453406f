/*
 * Shows one library file and runs what can be done with it: preview, download, read, delete,
 * share, and report a problem. The constructor lays out the fixed parts once; the buttons in
 * actions_ are rebuilt from record_, previewing_ and downloading_, so code that changes one of
 * these must call rebuildActions afterwards. The longer jobs are detached coroutines that may
 * outlast the page, so after a wait they test a QPointer before touching it again. A fetch that
 * succeeds or fails ends by restoring the buttons and telling the user.
 */
#include "library_screens/file_details_page.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "library/author_names.h"
#include "library/downloads_service.h"
#include "library/feedback_service.h"
#include "library/pdf_fetcher.h"
#include "library_screens/book_request_sheet.h"
#include "library_screens/download_removal_message.h"
#include "library_screens/file_author_banner.h"
#include "library_screens/file_cover_view.h"
#include "library_screens/file_support_sheet.h"
#include "library_screens/library_screen_hooks.h"
#include "library_screens/library_share_texts.h"
#include "library_screens/library_thanks_dialog.h"
#include "library_screens/local_pdf_reader_page.h"
#include "library_screens/library_screens_log.h"
#include "platform/core/number_forms.h"
#include "platform/core/atomic_file_writer.h"
#include "platform/core/detached_task.h"
#include "platform/core/platform_services.h"
#include "platform/core/url_launcher.h"
#include "platform/core/user_facing_error.h"
#include "platform/core/workspace_files.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_button.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/style_role.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "services_ui/app_files_channel.h"
#include "services_ui/app_rating_service.h"

namespace {

// A card's caption and value, stacked.
void addCardLines(QWidget *card, const QString &label, const QString &value, QBoxLayout *into) {
  auto *caption = new QLabel(label, card);
  setStyleRole(caption, StyleRole::secondaryText);
  // Every value on the reading side, whatever its script: "2" and "Tarnavelo" would otherwise
  // stand at the left of a grid whose Arabic values stand at the right.
  QLabel *text = readingSideLabel(bidi::rightToLeftLine(value), card, TextRole::label);
  // The values come from the file's data: as plain text, a stray tag in one is displayed and not
  // interpreted.
  text->setTextFormat(Qt::PlainText);
  into->addWidget(caption);
  into->addWidget(text);
}

QWidget *detailCard(const QString &label, const QString &value, QWidget *parent) {
  auto *card = new QWidget(parent);
  setStyleRole(card, StyleRole::card);
  addCardLines(card, label, value, new QVBoxLayout(card));
  return card;
}

// A card that leads somewhere: the same lines, a small arrow pointing on, the whole card a button.
QPushButton *tappableDetailCard(const QString &label, const QString &value, const QString &objectName,
                                QWidget *parent) {
  auto *card = new CardButton(CardButton::Rows::sideBySide, parent);
  card->setObjectName(objectName);
  // The caption and value are separate labels inside the card, so the button itself is given both
  // as one name for screen readers.
  card->setAccessibleName(label + QLatin1Char(' ') + value);
  card->content()->setContentsMargins(9, 9, 9, 9);
  auto *lines = new QVBoxLayout;
  addCardLines(card, label, value, lines);
  card->content()->addLayout(lines, 1);
  auto *arrow = new QLabel(card);
  // The direction is read once, when the card is built; "onward" is to the left in a right-to-left
  // layout. The pixmap has its colour painted in, so it is drawn again whenever the theme
  // switches.
  const QString onward =
      card->layoutDirection() == Qt::RightToLeft ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right");
  AppTheme::follow(arrow, [arrow, onward] {
    arrow->setPixmap(Icons::pixmap(onward, AppTheme::current().caption, 18, arrow->devicePixelRatioF()));
  });
  card->content()->addWidget(arrow, 0, Qt::AlignVCenter);
  card->passPressesToCard();
  return card;
}

QString termShown(const QString &term) {
  // The term is free text, matched by fragments: the word with or without its hamza, or the digit.
  // The first term is tested first and wins if both would match. "ترم 2" becomes "الترم الثاني",
  // and text that matches neither test is returned as it came.
  if (term.contains(u"أول") || term.contains(u"اول") || term.contains(QLatin1Char('1')))
    return QStringLiteral(u"الترم الأول");
  if (term.contains(u"ثان") || term.contains(u"تان") || term.contains(QLatin1Char('2')))
    return QStringLiteral(u"الترم الثاني");
  return term;
}

// The data can state "not mentioned" in words; that counts as missing, just like an empty value.
QString orDefault(const QString &value, const QString &fallback) {
  return value.isEmpty() || value == u"غير مذكور" ? fallback : value;
}

// The reader over the file page; null when there is no page stack to show it on.
LocalPdfReaderPage *openReader(const QString &title, const QString &path) {
  // Tested before the reader is created, so that no parentless widget is left over when there is
  // nowhere to push it.
  Navigator *navigator = Navigator::root();
  if (!navigator) return nullptr;
  auto *reader = new LocalPdfReaderPage(title, path);
  navigator->push(reader);
  return reader;
}

// The fraction is cut, not rounded: 0.375 gives 37%. The progress bar's value is cast the same
// way, so the bar and the text agree.
QString percentText(double fraction) { return QString::number(static_cast<int>(fraction * 100)) + QLatin1Char('%'); }

}  // namespace

// The page keeps its own copy of the post and the list, so it does not depend on the caller's
// objects staying alive. The steps have an order: actions_ must exist before rebuildActions first
// fills it, and the lookup of a saved copy starts last, when everything it may redraw is in place.
FileDetailsPage::FileDetailsPage(Post post, PostList allPosts, bool isFavorite, std::function<void()> onToggleFavorite,
                                 QWidget *parent)
    : QWidget(parent),
      post_(std::move(post)),
      allPosts_(std::move(allPosts)),
      favorite_(isFavorite),
      onToggleFavorite_(std::move(onToggleFavorite)) {
  setObjectName(QStringLiteral("fileDetailsPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *bar = new PageAppBar(QStringLiteral(u"تفاصيل الملف"), this);
  connect(bar->addIconAction(QStringLiteral("language"), QStringLiteral(u"فتح في المتصفح"),
                             QStringLiteral("openInBrowserButton")),
          &QToolButton::clicked, this, [this] { openInBrowser(); });
  connect(bar->addIconAction(QStringLiteral("share"), QStringLiteral(u"مشاركة الرابط المباشر"),
                             QStringLiteral("shareButton")),
          &QToolButton::clicked, this, [this] { share(); });
  // The heart is filled while the file is a favourite.
  const auto heartName = [this] {
    return favorite_ ? QStringLiteral("favorite") : QStringLiteral("favorite_outlined");
  };
  QToolButton *heart = bar->addIconAction(heartName(), QStringLiteral(u"المفضلة"), QStringLiteral("favoriteButton"));
  heart->setCheckable(true);
  heart->setChecked(favorite_);
  connect(heart, &QToolButton::clicked, this, [this, heart, heartName] {
    // The page's own flag leads and the button follows: a checkable button also flips itself on a
    // click, and setChecked ties it back to favorite_. The callback gets no value, so the receiver
    // has to flip its own state in step; it may be empty, and then the change stays on this page.
    favorite_ = !favorite_;
    heart->setChecked(favorite_);
    heart->setIcon(Icons::icon(heartName(), AppTheme::current().onBrand));
    if (onToggleFavorite_) onToggleFavorite_();
  });
  outer->addWidget(bar);

  auto *scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  // Created without a parent; the scroll area takes ownership at setWidget below.
  auto *body = new QWidget;
  auto *column = new QVBoxLayout(body);
  column->setContentsMargins(24, 16, 24, 24);
  column->setSpacing(12);
  column->addWidget(FileCoverView::forPost(post_, body), 0, Qt::AlignHCenter);
  auto *title = new QLabel(post_.title, body);
  title->setObjectName(QStringLiteral("fileTitle"));
  title->setWordWrap(true);
  title->setTextFormat(Qt::PlainText);
  setTextRole(title, TextRole::headline);
  column->addWidget(title);
  column->addWidget(buildDetails(body));

  auto *banner = new FileAuthorBanner(post_.author, body);
  connect(banner, &QPushButton::clicked, this, [this] { openAuthor(); });
  column->addWidget(banner);

  // An empty layout that holds the place of the buttons in the column. rebuildActions empties and
  // refills it, and the rest of the page stays untouched.
  actions_ = new QVBoxLayout;
  column->addLayout(actions_);
  progress_ = new QProgressBar(body);
  progress_->setObjectName(QStringLiteral("fetchProgress"));
  progress_->setTextVisible(false);
  progress_->hide();
  progressText_ = new QLabel(body);
  progressText_->setObjectName(QStringLiteral("fetchProgressText"));
  progressText_->hide();
  column->addWidget(progress_);
  column->addWidget(progressText_);

  auto *support = new CardButton(CardButton::Rows::stacked, body);
  support->setObjectName(QStringLiteral("supportEntry"));
  support->setAccessibleName(QStringLiteral(u"واجهت مشكلة في الملف أو تبحث عن مذكرة؟"));
  support->content()->addWidget(
      textLabel(QStringLiteral(u"واجهت مشكلة في الملف أو تبحث عن مذكرة؟"), TextRole::label, support, true));
  support->content()->addWidget(
      captionLabel(QStringLiteral(u"اضغط هنا للإبلاغ عن رابط لا يعمل أو طلب مذكرات إضافية"), support, true));
  support->passPressesToCard();
  connect(support, &QPushButton::clicked, this, [this] { showSupportSheet(); });
  column->addWidget(support);
  column->addStretch();
  // Done once the layout and its contents are set: QScrollArea expects the widget's layout to
  // exist before it is handed over.
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);

  // Drawn at once as if nothing were saved, because the record is looked up asynchronously. If a
  // saved copy turns up, the second call below swaps these buttons for the downloaded panel.
  rebuildActions();
  QPointer<FileDetailsPage> self(this);
  // The page and id are passed as parameters, not captured: parameters are kept in the coroutine's
  // frame, while the lambda object itself is gone at the end of this statement, possibly with the
  // lookup still waiting.
  runDetached([](QPointer<FileDetailsPage> page, QString id) -> QCoro::Task<> {
    auto record = co_await DownloadsService::getDownload(id);
    if (!page) co_return;
    page->record_ = record;
    page->recordChecked_ = true;
    page->rebuildActions();
  }(self, post_.id));
}

QWidget *FileDetailsPage::buildDetails(QWidget *parent) {
  auto *holder = new QWidget(parent);
  auto *grid = new QGridLayout(holder);
  grid->setContentsMargins(0, 0, 0, 0);
  // Only the text on the card is replaced; openAuthor still decides by post_.author itself.
  const QString author = post_.author == u"غير مذكور" ? QStringLiteral("Tarnavelo") : post_.author;
  QPushButton *authorCard = tappableDetailCard(QStringLiteral(u"إعداد"), author, QStringLiteral("authorCard"), holder);
  connect(authorCard, &QPushButton::clicked, this, [this] { openAuthor(); });
  QList<QWidget *> cards{
      authorCard,
      detailCard(QStringLiteral(u"عدد الصفحات"), orDefault(post_.pageCount, QStringLiteral(u"كامل (PDF)")), holder),
      detailCard(QStringLiteral(u"حجم الملف"),
                 number_forms::statedFileSize(orDefault(post_.fileSize, QStringLiteral(u"تحميل مباشر"))), holder),
      detailCard(QStringLiteral(u"نوع الملف"), post_.kind.isEmpty() ? QStringLiteral(u"مذكرة دراسية") : post_.kind,
                 holder),
      detailCard(QStringLiteral(u"التصنيف"), post_.grade ? post_.grade->title : QStringLiteral(u"عام لجميع الصفوف"),
                 holder)};
  // A file for all terms, or with none stated, gets no term card, which leaves five cards in the
  // grid instead of six.
  if (!post_.term.isEmpty() && post_.term != u"الكل")
    cards << detailCard(QStringLiteral(u"الترم"), termShown(post_.term), holder);
  // Filled row by row in two equal columns: the sixth card, i = 5, goes to row 2, column 1.
  // Without a term the fifth, i = 4, stands alone in row 2, column 0.
  for (int i = 0; i < cards.size(); ++i) grid->addWidget(cards[i], i / 2, i % 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  return holder;
}

// Shared by the author card and the banner. It applies the same name test as FileAuthorBanner, so
// the click leads where the banner says. A hook that is not set means nothing happens; a valid
// teacher without openTeacherPage does not fall through to the directory.
void FileDetailsPage::openAuthor() {
  auto &hooks = LibraryScreenHooks::instance();
  if (AuthorNames::isValidTeacherName(post_.author)) {
    if (hooks.openTeacherPage) hooks.openTeacherPage(post_.author);
  } else if (hooks.openTeachersDirectory) {
    hooks.openTeachersDirectory();
  }
}

void FileDetailsPage::openInBrowser() {
  // Other schemes, and an empty address, are ignored silently. QUrl keeps the scheme in lower
  // case, so an address written with "HTTPS" passes too. A platform without a launcher also does
  // nothing.
  const QUrl url(post_.articleUrl);
  if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
    if (auto launcher = Platform::services().urlLauncher) launcher->open(url);
}

// The record alone is not enough: if its file has been removed from the disk, the page offers the
// download again. The disk is asked on every call, and a true result also means record_ may be
// dereferenced.
bool FileDetailsPage::isDownloaded() const { return record_ && QFileInfo::exists(record_->filePath); }

// Draws the buttons for the present state: the downloaded panel when a saved copy exists,
// otherwise preview and download with captions taken from the two flags. Callers change the flags
// or record_ first, since nothing here watches them.
void FileDetailsPage::rebuildActions() {
  // The button that asked for this may be running its own click: it goes later, hidden now.
  clearLayout(actions_);
  if (isDownloaded()) {
    addDownloadedView();
    return;
  }
  auto *row = new QHBoxLayout;
  auto *preview =
      new QPushButton(previewing_ ? QStringLiteral(u"جاري التجهيز...") : QStringLiteral(u"معاينة وقراءة أونلاين"));
  preview->setObjectName(QStringLiteral("previewButton"));
  auto *download =
      new QPushButton(downloading_ ? QStringLiteral(u"جاري التحميل...") : QStringLiteral(u"تحميل الملف PDF"));
  download->setObjectName(QStringLiteral("downloadButton"));
  // Both buttons go by the same test, so neither can start a second fetch beside a running one.
  // preview() and download() test again for calls that do not come from a click.
  preview->setEnabled(!busy());
  download->setEnabled(!busy());
  connect(preview, &QPushButton::clicked, this, [this] { this->preview(); });
  connect(download, &QPushButton::clicked, this, [this] { this->download(); });
  row->addWidget(preview);
  row->addWidget(download);
  // The row is wrapped in one widget, so actions_ holds widgets and not a nested layout, and the
  // row is cleared away as one piece.
  auto *holder = new QWidget;
  holder->setLayout(row);
  actions_->addWidget(holder);
}

// To be called only when isDownloaded() is true, as rebuildActions does: record_ is dereferenced
// here without a test.
void FileDetailsPage::addDownloadedView() {
  auto *panel = new CardFrame;
  panel->setObjectName(QStringLiteral("downloadedPanel"));
  panel->setStatus(&StatusColors::success);
  auto *row = new QHBoxLayout(panel);
  auto *mark = new QLabel(panel);
  AppTheme::follow(mark, [mark] {
    mark->setPixmap(Icons::pixmap(QStringLiteral("check_circle"),
                                  statusColors(AppTheme::current().dark).success.onContainer, 32,
                                  mark->devicePixelRatioF()));
  });
  row->addWidget(mark, 0, Qt::AlignVCenter);
  auto *lines = new QVBoxLayout;
  lines->addWidget(textLabel(QStringLiteral(u"الملف محفوظ على جهازك"), TextRole::label, panel));
  lines->addWidget(textLabel(QStringLiteral(u"يمكنك قراءته ومذاكرته وتظليل النصوص في أي وقت وبدون إنترنت"),
                             TextRole::body, panel, true));
  row->addLayout(lines, 1);
  auto *remove = new QPushButton(panel);
  remove->setObjectName(QStringLiteral("deleteDownloadButton"));
  remove->setIcon(Icons::icon(QStringLiteral("delete"), Qt::white, 20));
  remove->setToolTip(QStringLiteral(u"حذف من جهازي"));
  remove->setAccessibleName(QStringLiteral(u"حذف من جهازي"));
  setStyleRole(remove, StyleRole::danger);
  connect(remove, &QPushButton::clicked, this, [this] { runDetached(runDelete()); });
  row->addWidget(remove, 0, Qt::AlignVCenter);
  actions_->addWidget(panel);

  auto *buttons = new QHBoxLayout;
  auto *read = new QPushButton(QStringLiteral(u"قراءة الملف (أوفلاين)"));
  read->setObjectName(QStringLiteral("readOfflineButton"));
  // record_ is read at the click, not copied. This holds because runDelete resets it and rebuilds
  // the buttons with no wait between, so this button is already hidden once the record is gone.
  connect(read, &QPushButton::clicked, this, [this] { openReader(post_.title, record_->filePath); });
  buttons->addWidget(read, 1);
  if (record_->publicUri) {
    auto *outside = new QPushButton;
    outside->setObjectName(QStringLiteral("openExternallyButton"));
    AppTheme::follow(outside, [outside] {
      outside->setIcon(Icons::icon(QStringLiteral("folder_open"), AppTheme::current().onPrimary, 20));
    });
    outside->setToolTip(QStringLiteral(u"فتح في تطبيق خارجي"));
    outside->setAccessibleName(QStringLiteral(u"فتح في تطبيق خارجي"));
    // Copied, so that opening the file outside depends neither on record_ nor on the page. It then
    // enters the coroutine as a parameter, which keeps it alive across the wait.
    const QString uri = *record_->publicUri;
    connect(outside, &QPushButton::clicked, this, [uri] {
      runDetached([](QString where) -> QCoro::Task<> {
        // The map is built before the co_await: GCC cannot keep a braced list of string literals in a coroutine frame.
        const QVariantMap arguments{{QStringLiteral("uri"), where}};
        co_await AppFilesChannel::invokeMethod(QStringLiteral("openFile"), arguments);
      }(uri));
    });
    buttons->addWidget(outside);
  }
  auto *holder = new QWidget;
  holder->setLayout(buttons);
  actions_->addWidget(holder);
}

// Asks first, then removes the download, then redraws. Both waits can outlast the page: a page
// closed during the question deletes nothing, and one closed during the removal only misses the
// redraw and the message.
QCoro::Task<> FileDetailsPage::runDelete() {
  QPointer<FileDetailsPage> self(this);
  const QString id = post_.id;
  const bool sure = co_await DialogHelper::confirm(
      this, QStringLiteral(u"حذف من جهازي"),
      QStringLiteral(u"هل أنت متأكد من حذف هذا الملف من جهازك؟ يمكنك إعادة تحميله في أي وقت."), QStringLiteral(u"حذف"),
      true);
  if (!sure || !self) co_return;
  const DownloadsService::Removal removal = co_await DownloadsService::removeDownload(id);
  if (!self) co_return;
  // Cleared before the redraw, because isDownloaded reads it; the preview and download buttons
  // then come back.
  record_.reset();
  rebuildActions();
  showRemovalOutcome(removal, QStringLiteral(u"تم حذف الملف من جهازك"));
}

void FileDetailsPage::preview() {
  if (busy()) return;
  // A saved copy is opened straight from the disk, with no fetch and no busy state.
  if (isDownloaded()) {
    openReader(post_.title, record_->filePath);
    return;
  }
  runDetached(runPreview());
}

void FileDetailsPage::download() {
  if (busy()) return;
  runDetached(runDownload());
}

void FileDetailsPage::share() { runDetached(runShare()); }

QCoro::Task<> FileDetailsPage::runShare() {
  QPointer<FileDetailsPage> self(this);
  // The text is made before the wait, so sending it needs nothing more from the page. If sharing
  // throws, the error is logged in any case, but the message appears only while the page still
  // exists.
  const QString text = library_share::fileText(post_);
  try {
    co_await AppFilesChannel::shareText(text);
  } catch (const std::exception &e) {
    qCWarning(lcLibraryScreens).noquote()
        << QStringLiteral("FileDetailsPage share error: ") + QString::fromUtf8(e.what());
    if (self) SnackBar::show(QStringLiteral(u"تعذر فتح المشاركة"), SnackBarKind::error);
  }
}

void FileDetailsPage::showFetchFailure(const QString &text) {
  // Where the app could not fetch the file, the browser may still show it from its web page.
  QPointer<FileDetailsPage> self(this);
  // The message can stay up longer than the page, so its button holds a guarded pointer and does
  // nothing once the page is closed.
  SnackBar::show(text, SnackBarKind::error, SnackBar::defaultDurationMs, QStringLiteral(u"المتصفح"), [self] {
    if (self) self->openInBrowser();
  });
}

// Fetches the PDF and opens it in the reader without recording a download. The busy flag is raised
// before the first rebuildActions, which turns the buttons off, and lowered at the end, after the
// reader has closed or the failure has been shown.
QCoro::Task<> FileDetailsPage::runPreview() {
  QPointer<FileDetailsPage> self(this);
  previewing_ = true;
  // An equal minimum and maximum make QProgressBar show a moving busy indicator; it stays until a
  // first positive fraction gives a real range.
  progress_->setRange(0, 0);
  progress_->show();
  progressText_->setText(QStringLiteral(u"جاري تنزيل نسخة مؤقتة للمعاينة..."));
  progressText_->show();
  rebuildActions();
  // A copy in the coroutine's frame: the fetch and the reader's title use it even if the page, and
  // post_ with it, goes away meanwhile.
  const Post post = post_;
  std::optional<QString> file;
  // A failure is told with the general advice, whatever its cause, except a full disk: told to
  // check the connection, the user would look in the wrong place.
  QString reason;
  try {
    // Named, not a temporary inside the co_await: the compiler mishandles those.
    const std::function<void(double)> onProgress = [self](double v) {
      // Zero or less says nothing about progress yet, so the busy indicator is left running. From
      // then on 0.375 sets the bar to 37 and the text to 37%.
      if (!self || v <= 0) return;
      self->progress_->setRange(0, 100);
      self->progress_->setValue(static_cast<int>(v * 100));
      self->progressText_->setText(QStringLiteral(u"تجهيز المعاينة ") + percentText(v));
    };
    file = co_await PdfFetcher::obtainPdf(post, onProgress);
  } catch (const UserFacingError &e) {
    // This error's text is fit to be shown, so it becomes the reason. The other branch writes its
    // text to the log only and leaves reason empty, which selects the general advice below.
    reason = QString::fromUtf8(e.what());
    qCWarning(lcLibraryScreens).noquote() << QStringLiteral("Preview failed: ") + reason;
  } catch (const std::exception &e) {
    qCWarning(lcLibraryScreens).noquote() << QStringLiteral("Preview failed: ") + QString::fromUtf8(e.what());
  }
  // The page may have been closed during the fetch; its labels and flags went with it, so nothing
  // is left to restore.
  if (!self) co_return;
  progress_->hide();
  progressText_->hide();
  if (file) {
    // The page stays busy while its reader is open: another fetch waits until it is closed.
    if (QPointer<LocalPdfReaderPage> reader = openReader(post.title, *file)) co_await untilDestroyed(reader);
    // Tested again, because the page can also be destroyed while the reader is open over it.
    if (!self) co_return;
  } else {
    showFetchFailure(
        reason.isEmpty() ? QStringLiteral(u"تعذر فتح PDF صالح للمعاينة. تحقق من الاتصال أو افتح في المتصفح.") : reason);
  }
  // Reached after a closed reader, after a failure, and directly when there was no page stack to
  // show a reader on, so the buttons are released in each case.
  previewing_ = false;
  rebuildActions();
}

// Fetches the PDF, copies it to the PDFs folder and to the app's downloads folder, and then saves
// a record of it. saved is filled last, so an exception at an earlier step leaves it empty and the
// failure branch runs.
QCoro::Task<> FileDetailsPage::runDownload() {
  QPointer<FileDetailsPage> self(this);
  downloading_ = true;
  progress_->setRange(0, 0);
  progress_->show();
  progressText_->setText(QStringLiteral(u"جاري الاتصال بالملف..."));
  progressText_->show();
  rebuildActions();
  const Post post = post_;
  std::optional<DownloadItem> saved;
  // As for the preview: the general advice, or the reason a copy could not be written here.
  QString reason;
  try {
    const std::function<void(double)> onProgress = [self](double v) {
      if (!self || v <= 0) return;
      self->progress_->setRange(0, 100);
      self->progress_->setValue(static_cast<int>(v * 100));
      self->progressText_->setText(percentText(v));
    };
    const QString cached = co_await PdfFetcher::obtainPdf(post, onProgress);
    const QString name = PdfFetcher::safeName(post.title);
    const QString publicCopy = WorkspaceFiles::saveCopy(WorkspaceFiles::pdfsFolder(), name, cached);
    // Files of equal titles keep apart: the id goes in front of the name.
    const QString copy = DownloadsService::downloadsFolder() + QLatin1Char('/') +
                         WorkspaceFiles::cleanFileName(post.id, QString()) + QLatin1Char('_') + name;
    // This is the copy that the record names and the reader opens, so without it the download
    // counts as failed: the throw skips saving the record and lands in the catch below. The
    // technical detail goes to the log, the readable reason to the user.
    if (const FileWriteResult copied = AtomicFileWriter::copyWhole(cached, copy); !copied.ok()) {
      qCWarning(lcLibraryScreens).noquote() << QStringLiteral("FileDetailsPage download copy error: ") + copied.detail;
      throw UserFacingError(copied.reasonFor(QFileInfo(copy).fileName()));
    }
    DownloadItem item;
    item.id = post.id;
    item.title = post.title;
    // The path is that of the new copy, not of the file obtainPdf returned, so later reading rests
    // on the downloads folder.
    item.filePath = copy;
    item.publicUri = publicCopy;
    item.fileSize = post.fileSize;
    item.downloadedAt = QDateTime::currentDateTime();
    item.imageUrl = post.image;
    // Left empty when the post has no grade; the activity line below then says "عام" instead.
    item.grade = post.grade ? post.grade->shortLabel : QString();
    item.term = post.term;
    item.kind = post.kind;
    item.articleUrl = post.articleUrl;
    co_await DownloadsService::saveDownload(item);
    if (const auto &logActivity = LibraryScreenHooks::instance().logActivity) {
      logActivity(QStringLiteral(u"تحميل مذكرة: ") + post.title, QStringLiteral("download"),
                  (item.grade.isEmpty() ? QStringLiteral(u"عام") : item.grade) + QStringLiteral(u" • ") + post.term);
    }
    saved = item;
  } catch (const UserFacingError &e) {
    reason = QString::fromUtf8(e.what());
    qCWarning(lcLibraryScreens).noquote() << QStringLiteral("Download failed: ") + reason;
  } catch (const std::exception &e) {
    qCWarning(lcLibraryScreens).noquote() << QStringLiteral("Download failed: ") + QString::fromUtf8(e.what());
  }
  if (!self) co_return;
  // Lowered before either rebuildActions below, which would otherwise draw the buttons still
  // disabled.
  downloading_ = false;
  progress_->hide();
  progressText_->hide();
  if (saved) {
    // Set before the redraw, so the downloaded panel appears at once without another lookup.
    record_ = saved;
    rebuildActions();
    // A finished download is one of the good moments after which the app may ask for a rating.
    runDetached(AppRatingService::recordPositiveAction(this));
    // Copied for the message's button, which can be pressed after this page is closed; openReader
    // needs only these two values and the page stack.
    const QString title = saved->title, path = saved->filePath;
    SnackBar::show(QStringLiteral(u"تم حفظ الملف بنجاح! أصبح متاحاً للقراءة أوفلاين في أي وقت"), SnackBarKind::success,
                   SnackBar::defaultDurationMs, QStringLiteral(u"قراءة الآن"),
                   [title, path] { openReader(title, path); });
  } else {
    rebuildActions();
    showFetchFailure(reason.isEmpty() ? QStringLiteral(u"تعذر تحميل PDF صالح. تحقق من الاتصال أو افتح في المتصفح.")
                                      : reason);
  }
  // Emitted last, when the flags, the record and the buttons agree, so a listener sees the
  // finished state. A page closed during the download emits nothing.
  emit downloadFinished(saved.has_value());
}

void FileDetailsPage::showSupportSheet() { runDetached(runSupportSheet()); }

QCoro::Task<> FileDetailsPage::runSupportSheet() {
  QPointer<FileDetailsPage> self(this);
  // Copied before the sheet opens, so the report can be put together and sent from the coroutine's
  // own data.
  const Post post = post_;
  const std::optional<FileSupportChoice> choice = co_await file_support_sheet::show(this);
  // Closing the sheet without a choice ends here quietly. A request for a book goes to its own
  // sheet, given the file's grade; the remaining choice reports the link as broken.
  if (!self || !choice) co_return;
  if (*choice == FileSupportChoice::requestBook) {
    co_await BookRequestSheet::showForFile(this, post.grade);
    co_return;
  }
  const std::optional<QString> grade = post.grade ? std::optional<QString>(post.grade->title) : std::nullopt;
  const bool sent =
      co_await FeedbackService::reportBrokenLink(post.id, post.title, grade, post.articleUrl, post.fileUrl);
  // The report has been attempted by now whether or not the page still exists; only its message is
  // dropped.
  if (!self) co_return;
  // Thanks only for what was really sent; a failed send says so.
  if (sent) {
    showLibraryThanks(this, QStringLiteral("brokenLinkThanks"), QStringLiteral(u"تم تسجيل إبلاغك بنجاح!"),
                      QStringLiteral(u"شكراً لتنبيهك! تم استلام البلاغ وسيتم فحص رابط التحميل وتحديثه بأسرع وقت."));
  } else {
    SnackBar::show(QStringLiteral(u"تعذر إرسال البلاغ الآن؛ حُفظ على جهازك. حاول مرة أخرى لاحقاً."), SnackBarKind::error);
  }
}

#include "moc_file_details_page.cpp"
