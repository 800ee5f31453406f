// "ملفاتي المحمّلة (أوفلاين)": the downloaded files with their storage use and a search; a tile
// opens its file in the reader, and its menu reads it, opens the saved copy outside, shares its
// link or deletes it.
#pragma once
#include <QCoroTask>
#include <QWidget>

#include "library/download_item.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

class DownloadsPage : public QWidget {
  Q_OBJECT
 public:
  explicit DownloadsPage(QWidget *parent = nullptr);
  int shownCount() const { return shown_; }
  bool loading() const { return loading_; }
  QCoro::Task<> load();

 signals:
  void loaded();

 private:
  void rebuild();
  QWidget *downloadTile(const DownloadItem &item);
  QCoro::Task<> deleteDownload(DownloadItem item);

  QList<DownloadItem> items_;
  bool loading_ = true;
  int shown_ = 0;
  QStackedWidget *body_ = nullptr;
  QLabel *header_ = nullptr;
  QLineEdit *search_ = nullptr;
  QVBoxLayout *list_ = nullptr;
};
