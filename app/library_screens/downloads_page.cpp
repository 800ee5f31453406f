/*
 * Shows the downloaded files with a search field and a menu on each. load fetches the list and
 * rebuild draws it from items_ and the search text; a deletion simply loads again. A stack
 * switches between the busy view, the empty view and the list. The page can be closed while load
 * or deleteDownload waits, so both check a guarded pointer before they touch a member again. Tiles
 * carry their own copy of their item and do not depend on items_ staying the same.
 */
#include "library_screens/downloads_page.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "library/downloads_service.h"
#include "library_screens/download_removal_message.h"
#include "library_screens/file_cover_view.h"
#include "library_screens/library_share_texts.h"
#include "library_screens/local_pdf_reader_page.h"
#include "platform/core/number_forms.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/card_button.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/style_role.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "services_ui/app_banner_ad.h"
#include "services_ui/app_files_channel.h"

namespace {

// The values are the indices of the views in body_, so the constructor must insert them in this
// order.
enum BodyPage { busyPage, emptyPage, listPage };

void openDownloadedReader(const DownloadItem &item) {
  if (Navigator *navigator = Navigator::root()) navigator->push(new LocalPdfReaderPage(item.title, item.filePath));
}

// The parameters are taken by value so that they live in the coroutine while it waits; the menu
// entries pass temporaries. Whatever the channel answers is not used.
QCoro::Task<> askFilesChannel(QString method, QVariantMap arguments) {
  co_await AppFilesChannel::invokeMethod(method, arguments);
}

QWidget *emptyDownloadsView(QWidget *page) {
  auto *view = new QWidget;
  view->setObjectName(QStringLiteral("downloadsEmpty"));
  auto *column = new QVBoxLayout(view);
  column->addStretch(1);
  auto *icon = new QLabel(view);
  // The pixmap is drawn inside the callback, so each run takes the colour of the theme then
  // current.
  AppTheme::follow(icon, [icon] {
    icon->setPixmap(
        Icons::pixmap(QStringLiteral("download"), AppTheme::current().primary, 64, icon->devicePixelRatioF()));
  });
  column->addWidget(icon, 0, Qt::AlignHCenter);
  QLabel *title = textLabel(QStringLiteral(u"لا توجد ملفات محمّلة بعد"), TextRole::title, view);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  QLabel *line = captionLabel(
      QStringLiteral(u"عند تحميل أي مذكرة أو كتاب، سيتم حفظه هنا لتتمكن من قراءته ومذاكرته في أي وقت وبدون إنترنت."),
      view, true);
  line->setAlignment(Qt::AlignCenter);
  column->addWidget(line);
  auto *browse = new QPushButton(QStringLiteral(u"تصفح المكتبة الآن"), view);
  browse->setObjectName(QStringLiteral("browseLibraryButton"));
  // The page is popped only while it is the navigator's current one, so a click that comes late
  // cannot close another page.
  QPointer<QWidget> owner(page);
  QObject::connect(browse, &QPushButton::clicked, view, [owner] {
    // Back to the library the page was opened from.
    Navigator *navigator = Navigator::root();
    if (owner && navigator && navigator->current() == owner) navigator->pop();
  });
  column->addWidget(browse, 0, Qt::AlignHCenter);
  column->addStretch(2);
  return view;
}

}  // namespace

DownloadsPage::DownloadsPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("downloadsPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *bar = new PageAppBar(QStringLiteral(u"ملفاتي المحمّلة (أوفلاين)"), this);
  connect(bar->addAction(QStringLiteral(u"⟳"), QStringLiteral(u"تحديث"), QStringLiteral("refreshDownloadsButton")),
          &QToolButton::clicked, this, [this] { runDetached(load()); });
  outer->addWidget(bar);

  body_ = new QStackedWidget(this);
  body_->insertWidget(busyPage, busyView(QStringLiteral("downloadsLoading"), body_));
  body_->insertWidget(emptyPage, emptyDownloadsView(this));
  auto *content = new QWidget(body_);
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(16, 12, 16, 0);
  header_ = new QLabel(content);
  header_->setObjectName(QStringLiteral("storageHeader"));
  setTextRole(header_, TextRole::label);
  column->addWidget(header_);
  search_ = new QLineEdit(content);
  search_->setObjectName(QStringLiteral("downloadsSearch"));
  search_->setPlaceholderText(QStringLiteral(u"ابحث في الملفات المحمّلة..."));
  search_->setClearButtonEnabled(true);
  QAction *searchMark = search_->addAction(QIcon(), QLineEdit::LeadingPosition);
  AppTheme::follow(searchMark, [searchMark] {
    searchMark->setIcon(Icons::icon(QStringLiteral("search"), AppTheme::current().onSurfaceVariant, 18));
  });
  // Typing redraws from items_ without asking the service again.
  connect(search_, &QLineEdit::textChanged, this, [this] { rebuild(); });
  column->addWidget(search_);
  auto *scroll = new QScrollArea(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto *holder = new QWidget;
  list_ = new QVBoxLayout(holder);
  list_->setContentsMargins(0, 4, 0, 8);
  scroll->setWidget(holder);
  column->addWidget(scroll, 1);
  body_->insertWidget(listPage, content);
  body_->setCurrentIndex(busyPage);
  outer->addWidget(body_, 1);
  outer->addWidget(new AppBannerAd(this));
  // This comes last because load and rebuild use body_, header_, search_ and list_, which must
  // exist by then.
  runDetached(load());
}

QCoro::Task<> DownloadsPage::load() {
  QPointer<DownloadsPage> self(this);
  // While this is set, rebuild returns at once, so typing in the search field cannot bring the old
  // list back over the busy view.
  loading_ = true;
  body_->setCurrentIndex(busyPage);
  QList<DownloadItem> items = co_await DownloadsService::getDownloads();
  if (!self) co_return;
  items_ = std::move(items);
  // Must be cleared before the call to rebuild, which would otherwise draw nothing and leave the
  // busy view up.
  loading_ = false;
  rebuild();
  emit loaded();
}

void DownloadsPage::rebuild() {
  if (loading_) return;
  clearLayout(list_);
  shown_ = 0;
  if (items_.isEmpty()) {
    body_->setCurrentIndex(emptyPage);
    return;
  }
  body_->setCurrentIndex(listPage);
  qint64 bytes = 0;
  // The total covers all downloads, not just those the search lets through. A file that no longer
  // exists counts as 0 bytes.
  for (const DownloadItem &d : items_) bytes += QFileInfo(d.filePath).size();
  header_->setText(arabicCount(items_.size(), arabic_nouns::readyFile) +
                   QStringLiteral(u" للقراءة أوفلاين\nالمساحة المستخدمة: ") + DownloadsService::formatBytes(bytes));
  // A query of spaces alone becomes empty and lets every file through. Otherwise the title or the
  // grade must contain it, whatever the case: "Unit" finds "unit 3".
  const QString query = search_->text().trimmed().toLower();
  for (const DownloadItem &d : items_) {
    if (!query.isEmpty() && !d.title.toLower().contains(query) && !d.grade.toLower().contains(query)) continue;
    ++shown_;
    list_->addWidget(downloadTile(d));
  }
  // There are downloads but none matches. The message goes into the list, not the empty view, so
  // the search field stays in reach.
  if (shown_ == 0) {
    QLabel *none = captionLabel(QStringLiteral(u"لا توجد ملفات مطابقة للبحث"), nullptr);
    none->setObjectName(QStringLiteral("downloadsNoMatch"));
    none->setAlignment(Qt::AlignCenter);
    list_->addWidget(none);
  }
  // Takes up the spare height, so that a short list stays at the top.
  list_->addStretch();
}

QWidget *DownloadsPage::downloadTile(const DownloadItem &d) {
  auto *tile = new CardButton(CardButton::Rows::sideBySide);
  tile->setObjectName(QStringLiteral("downloadTile"));
  tile->setAccessibleName(d.title);
  connect(tile, &QPushButton::clicked, this, [d] { openDownloadedReader(d); });
  QBoxLayout *row = tile->content();
  row->setContentsMargins(10, 8, 10, 8);
  row->setSpacing(12);
  auto *cover =
      new FileCoverView(d.imageUrl, AppTheme::current().danger, QStringLiteral("article"), QSize(48, 64), tile);
  cover->setObjectName(QStringLiteral("downloadCover"));
  row->addWidget(cover);
  auto *texts = new QVBoxLayout;
  QLabel *title = textLabel(d.title, TextRole::label, tile, true);
  title->setObjectName(QStringLiteral("downloadTitle"));
  // A title that happens to contain markup is shown as it is written.
  title->setTextFormat(Qt::PlainText);
  // Cuts the title off after about two lines: a line spacing of 20 gives 44 pixels.
  title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 4);
  texts->addWidget(title);
  auto *facts = new QHBoxLayout;
  if (!d.grade.isEmpty()) facts->addWidget(StatusChip::container(d.grade, &StatusColors::info, tile));
  // The stated size is shown when there is one; for an empty value or "غير مذكور" the size is read
  // from the file on disk.
  const QString size = d.fileSize.isEmpty() || d.fileSize == u"غير مذكور"
                           ? DownloadsService::formatBytes(QFileInfo(d.filePath).size())
                           : number_forms::statedFileSize(d.fileSize);
  facts->addWidget(captionLabel(size, tile));
  facts->addStretch(1);
  texts->addLayout(facts);
  row->addLayout(texts, 1);

  auto *menuButton = new QToolButton(tile);
  menuButton->setObjectName(QStringLiteral("downloadTileMenu"));
  AppTheme::follow(menuButton, [menuButton] {
    menuButton->setIcon(Icons::icon(QStringLiteral("more_vert"), AppTheme::current().onSurfaceVariant, 20));
  });
  menuButton->setToolTip(QStringLiteral(u"خيارات الملف"));
  menuButton->setAutoRaise(true);
  menuButton->setPopupMode(QToolButton::InstantPopup);
  auto *menu = new QMenu(menuButton);
  // Each action carries a fixed name as its data, apart from its visible text, and is returned so
  // that the caller can adjust it further.
  const auto entry = [menu](const QString &text, const QString &value, std::function<void()> act) {
    QAction *action = menu->addAction(text, std::move(act));
    action->setData(value);
    return action;
  };
  entry(QStringLiteral(u"قراءة الملف أوفلاين"), QStringLiteral("read"), [d] { openDownloadedReader(d); });
  // Only an item with a public address gets this entry; the address is copied into the handler.
  if (d.publicUri) {
    entry(QStringLiteral(u"فتح في تطبيق خارجي"), QStringLiteral("open_ext"), [uri = *d.publicUri] {
      runDetached(askFilesChannel(QStringLiteral("openFile"), {{QStringLiteral("uri"), uri}}));
    });
  }
  // The shared text is put together when the tile is built, not when the entry is chosen.
  entry(QStringLiteral(u"مشاركة الرابط"), QStringLiteral("share"), [text = library_share::downloadText(d)] {
    runDetached(askFilesChannel(QStringLiteral("shareArticle"), {{QStringLiteral("text"), text}}));
  });
  QAction *remove =
      entry(QStringLiteral(u"حذف من جهازي"), QStringLiteral("delete"), [this, d] { runDetached(deleteDownload(d)); });
  remove->setIcon(Icons::icon(QStringLiteral("delete"), AppTheme::current().danger, 18));
  menuButton->setMenu(menu);
  row->addWidget(menuButton, 0, Qt::AlignVCenter);
  tile->passPressesToCard({menuButton});
  return tile;
}

// The item is taken by value, because the tile that asked, and the copy its menu holds, may be
// destroyed by a reload during either wait.
QCoro::Task<> DownloadsPage::deleteDownload(DownloadItem item) {
  QPointer<DownloadsPage> self(this);
  const bool sure = co_await DialogHelper::confirm(
      this, QStringLiteral(u"حذف الملف"), QStringLiteral(u"هل تريد بالتأكيد حذف \"%1\" من جهازك؟").arg(item.title),
      QStringLiteral(u"حذف"), true);
  if (!sure || !self) co_return;
  const DownloadsService::Removal removal = co_await DownloadsService::removeDownload(item.id);
  // The removal has run even if the page is gone by now; only the reload and the message are
  // skipped.
  if (!self) co_return;
  // Reloads whatever the outcome, since an entry can leave the list while its file stays on disk.
  // The load runs on its own, so the message does not wait for it.
  runDetached(load());
  showRemovalOutcome(removal, QStringLiteral(u"تم حذف الملف بنجاح"));
}

#include "moc_downloads_page.cpp"
