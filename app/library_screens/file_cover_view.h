// A library file's cover: its picture in a portrait frame tinted in an accent (the file's stage
// colour on its page), or an icon in that accent while there is no picture, while it loads and
// when it cannot be loaded.
#pragma once
#include <QImage>
#include <QWidget>

#include "library/post.h"

class FileCoverView : public QWidget {
  Q_OBJECT
 public:
  // The cover on a file's page: 230 by 345, in the colour and with the icon of the file's stage
  // (the brand's navy and a book without a grade).
  static constexpr int pageCoverWidth = 230;
  static constexpr int pageCoverHeight = 345;
  static FileCoverView *forPost(const Post &post, QWidget *parent);

  FileCoverView(const QString &imageLink, const QColor &accent, const QString &iconName, const QSize &size,
                QWidget *parent = nullptr);

  bool showsPicture() const { return !picture_.isNull(); }
  QColor accent() const { return accent_; }
  QString iconName() const { return icon_; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QColor accent_;
  QString icon_;
  QImage picture_;
};
