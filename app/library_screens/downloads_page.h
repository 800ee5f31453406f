// "ملفاتي المحمّلة (أوفلاين)": the downloaded files with their storage use, a search, reading
// and deleting.
#pragma once
#include <QCoroTask>
#include <QWidget>

#include "library/download_item.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

class DownloadsPage : public QWidget {
  Q_OBJECT
 public:
  explicit DownloadsPage(QWidget *parent = nullptr);
  int shownCount() const { return shown_; }
  QCoro::Task<> load();

 private:
  void rebuild();
  QList<DownloadItem> items_;
  int shown_ = 0;
  QLabel *header_ = nullptr;
  QLineEdit *search_ = nullptr;
  QVBoxLayout *list_ = nullptr;
};
