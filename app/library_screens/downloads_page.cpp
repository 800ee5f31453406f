#include "library_screens/downloads_page.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "library/downloads_service.h"
#include "library_screens/download_removal_message.h"
#include "library_screens/library_app_bar.h"
#include "library_screens/local_pdf_reader_page.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/style_role.h"

DownloadsPage::DownloadsPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("downloadsPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  const auto [bar, row] = libraryAppBar(QStringLiteral(u"ملفاتي المحمّلة (أوفلاين)"), this);
  auto *refresh = new QPushButton(QStringLiteral(u"⟳"), bar);
  refresh->setToolTip(QStringLiteral(u"تحديث"));
  setStyleRole(refresh, StyleRole::text);
  connect(refresh, &QPushButton::clicked, this, [this] { runDetached(load()); });
  row->addWidget(refresh);
  outer->addWidget(bar);
  header_ = new QLabel(this);
  header_->setObjectName(QStringLiteral("storageHeader"));
  outer->addWidget(header_);
  search_ = new QLineEdit(this);
  search_->setPlaceholderText(QStringLiteral(u"ابحث في الملفات المحمّلة..."));
  search_->setClearButtonEnabled(true);
  connect(search_, &QLineEdit::textChanged, this, [this] { rebuild(); });
  outer->addWidget(search_);
  auto *scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  auto *holder = new QWidget;
  list_ = new QVBoxLayout(holder);
  scroll->setWidget(holder);
  outer->addWidget(scroll, 1);
  runDetached(load());
}

QCoro::Task<> DownloadsPage::load() {
  QPointer<DownloadsPage> self(this);
  QList<DownloadItem> items = co_await DownloadsService::getDownloads();
  if (!self) co_return;
  items_ = std::move(items);
  rebuild();
}

void DownloadsPage::rebuild() {
  clearLayout(list_);
  qint64 bytes = 0;
  for (const DownloadItem &d : items_) bytes += QFileInfo(d.filePath).size();
  header_->setText(arabicCount(items_.size(), arabic_nouns::file) +
                   QStringLiteral(u" جاهز للقراءة أوفلاين\nالمساحة المستخدمة: ") +
                   DownloadsService::formatBytes(bytes));
  if (items_.isEmpty()) {
    auto *empty = new QLabel(QStringLiteral(u"لا توجد ملفات محمّلة بعد"));
    empty->setAlignment(Qt::AlignCenter);
    list_->addWidget(empty);
    shown_ = 0;
    return;
  }
  const QString query = search_->text().trimmed().toLower();
  shown_ = 0;
  for (const DownloadItem &d : items_) {
    if (!query.isEmpty() && !d.title.toLower().contains(query) && !d.grade.toLower().contains(query)) continue;
    ++shown_;
    auto *tile = new QWidget;
    tile->setObjectName(QStringLiteral("downloadTile"));
    setStyleRole(tile, StyleRole::card);
    auto *row = new QHBoxLayout(tile);
    const QString size = d.fileSize.isEmpty() || d.fileSize == u"غير مذكور"
                             ? DownloadsService::formatBytes(QFileInfo(d.filePath).size())
                             : d.fileSize;
    row->addWidget(new QLabel(d.title + QStringLiteral("\n") + d.grade + QStringLiteral("  •  ") + size, tile), 1);
    auto *read = new QPushButton(QStringLiteral(u"قراءة الملف أوفلاين"), tile);
    connect(read, &QPushButton::clicked, this,
            [d] { Navigator::root()->push(new LocalPdfReaderPage(d.title, d.filePath)); });
    auto *remove = new QPushButton(QStringLiteral(u"حذف من جهازي"), tile);
    setStyleRole(remove, StyleRole::danger);
    connect(remove, &QPushButton::clicked, this, [this, d] {
      QPointer<DownloadsPage> self(this);
      runDetached([](QPointer<DownloadsPage> page, DownloadItem item) -> QCoro::Task<> {
        const bool sure = co_await DialogHelper::confirm(
            page, QStringLiteral(u"حذف الملف"),
            QStringLiteral(u"هل تريد بالتأكيد حذف \"%1\" من جهازك؟").arg(item.title), QStringLiteral(u"حذف"), true);
        if (!sure || !page) co_return;
        const DownloadsService::Removal removal = co_await DownloadsService::removeDownload(item.id);
        if (!page) co_return;
        co_await page->load();
        showRemovalOutcome(removal, QStringLiteral(u"تم حذف الملف بنجاح"));
      }(self, d));
    });
    row->addWidget(read);
    row->addWidget(remove);
    list_->addWidget(tile);
  }
  if (shown_ == 0) list_->addWidget(new QLabel(QStringLiteral(u"لا توجد ملفات مطابقة للبحث")));
  list_->addStretch();
}

#include "moc_downloads_page.cpp"
