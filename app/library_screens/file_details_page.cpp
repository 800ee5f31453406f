#include "library_screens/file_details_page.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "library/author_names.h"
#include "library/downloads_service.h"
#include "library/feedback_service.h"
#include "library/pdf_fetcher.h"
#include "library_screens/book_request_sheet.h"
#include "library_screens/download_removal_message.h"
#include "library_screens/library_app_bar.h"
#include "library_screens/library_screen_hooks.h"
#include "library_screens/local_pdf_reader_page.h"
#include "platform/core/atomic_file_writer.h"
#include "platform/core/detached_task.h"
#include "platform/core/http_download.h"
#include "library_screens/library_screens_log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "platform/core/platform_services.h"
#include "platform/core/url_launcher.h"
#include "platform/core/user_facing_error.h"
#include "platform/core/workspace_files.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace {

QWidget *detailCard(const QString &label, const QString &value, QWidget *parent) {
  auto *card = new QWidget(parent);
  setStyleRole(card, StyleRole::card);
  auto *column = new QVBoxLayout(card);
  auto *caption = new QLabel(label, card);
  setStyleRole(caption, StyleRole::secondaryText);
  auto *text = new QLabel(value, card);
  text->setWordWrap(true);
  setTextRole(text, TextRole::label);
  column->addWidget(caption);
  column->addWidget(text);
  return card;
}

QString termShown(const QString &term) {
  if (term.contains(u"أول") || term.contains(u"اول") || term.contains(QLatin1Char('1')))
    return QStringLiteral(u"الترم الأول");
  if (term.contains(u"ثان") || term.contains(u"تان") || term.contains(QLatin1Char('2')))
    return QStringLiteral(u"الترم الثاني");
  return term;
}

QString orDefault(const QString &value, const QString &fallback) {
  return value.isEmpty() || value == u"غير مذكور" ? fallback : value;
}

void openReader(const QString &title, const QString &path) {
  Navigator::root()->push(new LocalPdfReaderPage(title, path));
}

}  // namespace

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
  const auto [bar, barRow] = libraryAppBar(QStringLiteral(u"تفاصيل الملف"), this);
  auto *browser = new QPushButton(QStringLiteral(u"🌐"), bar);
  browser->setToolTip(QStringLiteral(u"فتح في المتصفح"));
  setStyleRole(browser, StyleRole::text);
  connect(browser, &QPushButton::clicked, this, [this] {
    const QUrl url(post_.articleUrl);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
      if (auto launcher = Platform::services().urlLauncher) launcher->open(url);
  });
  auto *heart = new QPushButton(favorite_ ? QStringLiteral(u"♥") : QStringLiteral(u"♡"), bar);
  heart->setObjectName(QStringLiteral("favoriteButton"));
  setStyleRole(heart, StyleRole::text);
  connect(heart, &QPushButton::clicked, this, [this, heart] {
    favorite_ = !favorite_;
    heart->setText(favorite_ ? QStringLiteral(u"♥") : QStringLiteral(u"♡"));
    if (onToggleFavorite_) onToggleFavorite_();
  });
  barRow->addWidget(browser);
  barRow->addWidget(heart);
  outer->addWidget(bar);

  auto *scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  auto *body = new QWidget;
  auto *column = new QVBoxLayout(body);
  column->setContentsMargins(24, 16, 24, 24);
  auto *title = new QLabel(post_.title, body);
  title->setObjectName(QStringLiteral("fileTitle"));
  title->setWordWrap(true);
  setTextRole(title, TextRole::headline);
  column->addWidget(title);

  auto *grid = new QGridLayout;
  QList<QPair<QString, QString>> details{
      {QStringLiteral(u"إعداد"), post_.author == u"غير مذكور" ? QStringLiteral("Tarnavelo") : post_.author},
      {QStringLiteral(u"عدد الصفحات"), orDefault(post_.pageCount, QStringLiteral(u"كامل (PDF)"))},
      {QStringLiteral(u"حجم الملف"), orDefault(post_.fileSize, QStringLiteral(u"تحميل مباشر"))},
      {QStringLiteral(u"نوع الملف"), post_.kind.isEmpty() ? QStringLiteral(u"مذكرة دراسية") : post_.kind},
      {QStringLiteral(u"التصنيف"), post_.grade ? post_.grade->title : QStringLiteral(u"عام لجميع الصفوف")}};
  if (!post_.term.isEmpty() && post_.term != u"الكل") details.append({QStringLiteral(u"الترم"), termShown(post_.term)});
  for (int i = 0; i < details.size(); ++i)
    grid->addWidget(detailCard(details[i].first, details[i].second, body), i / 2, i % 2);
  column->addLayout(grid);

  const bool teacher = AuthorNames::isValidTeacherName(post_.author);
  auto *banner =
      new QPushButton(teacher ? AuthorNames::cleanAuthorName(post_.author) + QStringLiteral(u"  •  صفحة المعلم")
                              : QStringLiteral(u"دليل معلمي اللغة الإنجليزية  •  دليل المعلمين"),
                      body);
  banner->setObjectName(QStringLiteral("teacherBanner"));
  connect(banner, &QPushButton::clicked, this, [this, teacher] {
    auto &hooks = LibraryScreenHooks::instance();
    if (teacher && hooks.openTeacherPage) hooks.openTeacherPage(post_.author);
    if (!teacher && hooks.openTeachersDirectory) hooks.openTeachersDirectory();
  });
  column->addWidget(banner);

  actions_ = new QVBoxLayout;
  column->addLayout(actions_);
  progress_ = new QProgressBar(body);
  progress_->setObjectName(QStringLiteral("fetchProgress"));
  progress_->hide();
  progressText_ = new QLabel(body);
  progressText_->setObjectName(QStringLiteral("fetchProgressText"));
  progressText_->hide();
  column->addWidget(progress_);
  column->addWidget(progressText_);

  auto *support = new QPushButton(QStringLiteral(u"واجهت مشكلة في الملف أو تبحث عن مذكرة؟"), body);
  setStyleRole(support, StyleRole::text);
  connect(support, &QPushButton::clicked, this, [this] { showSupportSheet(); });
  column->addWidget(support);
  column->addStretch();
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);

  rebuildActions();
  QPointer<FileDetailsPage> self(this);
  runDetached([](QPointer<FileDetailsPage> page, QString id) -> QCoro::Task<> {
    auto record = co_await DownloadsService::getDownload(id);
    if (page) {
      page->record_ = record;
      page->rebuildActions();
    }
  }(self, post_.id));
}

bool FileDetailsPage::isDownloaded() const { return record_ && QFileInfo::exists(record_->filePath); }

void FileDetailsPage::rebuildActions() {
  // The button that asked for this may be running its own click: it goes later, hidden now.
  clearLayout(actions_);
  if (isDownloaded()) {
    auto *saved = new QLabel(
        QStringLiteral(u"الملف محفوظ على جهازك\nيمكنك قراءته ومذاكرته وتظليل النصوص في أي وقت وبدون إنترنت"));
    saved->setObjectName(QStringLiteral("downloadedPanel"));
    actions_->addWidget(saved);
    auto *read = new QPushButton(QStringLiteral(u"قراءة الملف (أوفلاين)"));
    read->setObjectName(QStringLiteral("readOfflineButton"));
    connect(read, &QPushButton::clicked, this, [this] { openReader(post_.title, record_->filePath); });
    actions_->addWidget(read);
    auto *remove = new QPushButton(QStringLiteral(u"حذف من جهازي"));
    setStyleRole(remove, StyleRole::danger);
    connect(remove, &QPushButton::clicked, this, [this] {
      QPointer<FileDetailsPage> self(this);
      runDetached([](QPointer<FileDetailsPage> page, QString id) -> QCoro::Task<> {
        const bool sure = co_await DialogHelper::confirm(
            page, QStringLiteral(u"حذف من جهازي"),
            QStringLiteral(u"هل أنت متأكد من حذف هذا الملف من جهازك؟ يمكنك إعادة تحميله في أي وقت."),
            QStringLiteral(u"حذف"), true);
        if (!sure || !page) co_return;
        const DownloadsService::Removal removal = co_await DownloadsService::removeDownload(id);
        if (!page) co_return;
        page->record_.reset();
        page->rebuildActions();
        showRemovalOutcome(removal, QStringLiteral(u"تم حذف الملف من جهازك"));
      }(self, post_.id));
    });
    actions_->addWidget(remove);
    return;
  }
  auto *row = new QHBoxLayout;
  auto *preview =
      new QPushButton(previewing_ ? QStringLiteral(u"جاري التجهيز...") : QStringLiteral(u"معاينة وقراءة أونلاين"));
  preview->setObjectName(QStringLiteral("previewButton"));
  auto *download =
      new QPushButton(downloading_ ? QStringLiteral(u"جاري التحميل...") : QStringLiteral(u"تحميل الملف PDF"));
  download->setObjectName(QStringLiteral("downloadButton"));
  preview->setEnabled(!busy());
  download->setEnabled(!busy());
  connect(preview, &QPushButton::clicked, this, [this] { this->preview(); });
  connect(download, &QPushButton::clicked, this, [this] { this->download(); });
  row->addWidget(preview);
  row->addWidget(download);
  auto *holder = new QWidget;
  holder->setLayout(row);
  actions_->addWidget(holder);
  if (downloading_) {
    auto *cancel = new QPushButton(QStringLiteral(u"إلغاء التحميل"));
    cancel->setObjectName(QStringLiteral("cancelDownloadButton"));
    connect(cancel, &QPushButton::clicked, this, [this] { cancelDownload(); });
    actions_->addWidget(cancel);
  }
}

void FileDetailsPage::preview() {
  if (busy()) return;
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

void FileDetailsPage::cancelDownload() {
  if (cancel_) cancel_->cancel();
}

QCoro::Task<> FileDetailsPage::runPreview() {
  QPointer<FileDetailsPage> self(this);
  previewing_ = true;
  progress_->setRange(0, 0);
  progress_->show();
  progressText_->setText(QStringLiteral(u"جاري تنزيل نسخة مؤقتة للمعاينة..."));
  progressText_->show();
  rebuildActions();
  std::optional<QString> file;
  // The cause in one sentence when it is known (no network); the general advice otherwise.
  QString reason;
  try {
    // Named, not a temporary inside the co_await: the compiler mishandles those.
    const std::function<void(double)> onProgress = [self](double v) {
      if (!self || v <= 0) return;
      self->progress_->setRange(0, 100);
      self->progress_->setValue(static_cast<int>(v * 100));
      self->progressText_->setText(QStringLiteral(u"تجهيز المعاينة %1%").arg(static_cast<int>(v * 100)));
    };
    file = co_await PdfFetcher::obtainPdf(post_, onProgress);
  } catch (const UserFacingError &e) {
    reason = QString::fromUtf8(e.what());
    qCWarning(lcLibraryScreens).noquote() << QStringLiteral("Preview failed: ") + reason;
  } catch (const std::exception &e) {
    qCWarning(lcLibraryScreens).noquote() << QStringLiteral("Preview failed: ") + QString::fromUtf8(e.what());
  }
  if (!self) co_return;
  previewing_ = false;
  progress_->hide();
  progressText_->hide();
  rebuildActions();
  if (file) {
    openReader(post_.title, *file);
  } else {
    SnackBar::show(
        reason.isEmpty() ? QStringLiteral(u"تعذر فتح PDF صالح للمعاينة. تحقق من الاتصال أو افتح في المتصفح.") : reason,
        SnackBarKind::error);
  }
}

QCoro::Task<> FileDetailsPage::runDownload() {
  QPointer<FileDetailsPage> self(this);
  downloading_ = true;
  cancel_ = std::make_shared<DownloadCancel>();
  progress_->setRange(0, 0);
  progress_->show();
  progressText_->setText(QStringLiteral(u"جاري الاتصال بالملف..."));
  progressText_->show();
  rebuildActions();
  const Post post = post_;
  std::optional<DownloadItem> saved;
  QString reason;
  try {
    const std::function<void(double)> onProgress = [self](double v) {
      if (!self || v <= 0) return;
      self->progress_->setRange(0, 100);
      self->progress_->setValue(static_cast<int>(v * 100));
      self->progressText_->setText(QStringLiteral("%1%").arg(static_cast<int>(v * 100)));
    };
    const QString cached = co_await PdfFetcher::obtainPdf(post, onProgress, cancel_);
    const QString name = PdfFetcher::safeName(post.title);
    const QString publicCopy = WorkspaceFiles::saveCopy(WorkspaceFiles::pdfsFolder(), name, cached);
    // Files of equal titles keep apart: the id goes in front of the name.
    const QString copy = DownloadsService::downloadsFolder() + QLatin1Char('/') +
                         WorkspaceFiles::cleanFileName(post.id, QString()) + QLatin1Char('_') + name;
    if (const FileWriteResult copied = AtomicFileWriter::copyWhole(cached, copy); !copied.ok()) {
      qCWarning(lcLibraryScreens).noquote() << QStringLiteral("FileDetailsPage download copy error: ") + copied.detail;
      throw UserFacingError(copied.reasonFor(QFileInfo(copy).fileName()));
    }
    DownloadItem item;
    item.id = post.id;
    item.title = post.title;
    item.filePath = copy;
    item.publicUri = publicCopy;
    item.fileSize = post.fileSize;
    item.downloadedAt = QDateTime::currentDateTime();
    item.imageUrl = post.image;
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
  downloading_ = false;
  progress_->hide();
  progressText_->hide();
  const bool cancelled = cancel_ && cancel_->cancelled();
  cancel_.reset();
  if (saved) {
    record_ = saved;
    rebuildActions();
    const QString title = saved->title, path = saved->filePath;
    SnackBar::show(QStringLiteral(u"تم حفظ الملف بنجاح! أصبح متاحاً للقراءة أوفلاين في أي وقت"), SnackBarKind::success,
                   SnackBar::defaultDurationMs, QStringLiteral(u"قراءة الآن"),
                   [title, path] { openReader(title, path); });
  } else {
    rebuildActions();
    SnackBar::show(cancelled           ? QStringLiteral(u"تم إلغاء التحميل")
                   : !reason.isEmpty() ? reason
                                       : QStringLiteral(u"تعذر تحميل PDF صالح. تحقق من الاتصال أو افتح في المتصفح."),
                   cancelled ? SnackBarKind::info : SnackBarKind::error);
  }
  emit downloadFinished(saved.has_value());
}

void FileDetailsPage::showSupportSheet() {
  QMessageBox box(this);
  box.setWindowTitle(QStringLiteral(u"الدعم والمساعدة"));
  box.setText(QStringLiteral(u"واجهت مشكلة في تحميل هذا الملف أو الرابط لا يعمل؟"));
  auto *report = box.addButton(QStringLiteral(u"الإبلاغ عن رابط لا يعمل في هذا الملف"), QMessageBox::ActionRole);
  auto *request = box.addButton(QStringLiteral(u"طلب مذكرة أو كتاب آخر لهذا الصف"), QMessageBox::ActionRole);
  box.addButton(QStringLiteral(u"إلغاء"), QMessageBox::RejectRole);
  box.exec();
  QPointer<FileDetailsPage> self(this);
  const std::optional<QString> grade = post_.grade ? std::optional<QString>(post_.grade->title) : std::nullopt;
  if (box.clickedButton() == report) {
    runDetached([](QPointer<FileDetailsPage> page, Post post, std::optional<QString> grade) -> QCoro::Task<> {
      const bool ok =
          co_await FeedbackService::reportBrokenLink(post.id, post.title, grade, post.articleUrl, post.fileUrl);
      if (!page) co_return;
      // Thanks only for what was really sent; a failed send says so.
      if (ok)
        QMessageBox::information(
            page, QStringLiteral(u"تم تسجيل إبلاغك بنجاح!"),
            QStringLiteral(u"شكراً لتنبيهك! تم استلام البلاغ وسيتم فحص رابط التحميل وتحديثه بأسرع وقت."));
      else
        SnackBar::show(QStringLiteral(u"تعذر إرسال البلاغ الآن؛ حُفظ على جهازك. حاول مرة أخرى لاحقاً."),
                       SnackBarKind::error);
    }(self, post_, grade));
  } else if (box.clickedButton() == request) {
    runDetached(BookRequestSheet::show(this, post_.grade));
  }
}

#include "moc_file_details_page.cpp"
