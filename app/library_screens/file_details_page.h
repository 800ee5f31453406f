// The page of one library file: its cover and facts, preview in the reader, download with
// progress, the offline copy (read, open outside, delete), sharing its links, its
// author's page and the support sheet (broken link, book request).
#pragma once
#include <QPointer>
#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "library/download_item.h"
#include "library/post.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class FileDetailsPage : public QWidget {
  Q_OBJECT
 public:
  FileDetailsPage(Post post, PostList allPosts, bool isFavorite, std::function<void()> onToggleFavorite,
                  QWidget *parent = nullptr);

  bool isDownloaded() const;
  bool busy() const { return previewing_ || downloading_; }
  bool previewing() const { return previewing_; }
  // The stored download record was read: the page shows the downloaded view or the buttons.
  bool recordChecked() const { return recordChecked_; }
  void preview();
  void download();
  void share();

 signals:
  void downloadFinished(bool ok);

 private:
  QWidget *buildDetails(QWidget *parent);
  void openAuthor();
  void openInBrowser();
  void rebuildActions();
  void addDownloadedView();
  void showSupportSheet();
  QCoro::Task<> runSupportSheet();
  QCoro::Task<> runPreview();
  QCoro::Task<> runDownload();
  QCoro::Task<> runShare();
  QCoro::Task<> runDelete();
  void showFetchFailure(const QString &text);

  Post post_;
  PostList allPosts_;
  bool favorite_;
  std::function<void()> onToggleFavorite_;
  std::optional<DownloadItem> record_;
  bool previewing_ = false;
  bool downloading_ = false;
  bool recordChecked_ = false;
  QVBoxLayout *actions_ = nullptr;
  QProgressBar *progress_ = nullptr;
  QLabel *progressText_ = nullptr;
};
