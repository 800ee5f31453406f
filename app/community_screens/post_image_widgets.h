// A post's pictures: one tile (inline data or a web or stored address, with loading and
// broken placeholders), the grid laid out by their number, the gallery dialog, and the strip
// of attached pictures in the composer.
#pragma once
#include <QCoroTask>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>

class PostImageTile : public QWidget {
  Q_OBJECT
 public:
  PostImageTile(const QString &source, bool cover, QWidget *parent = nullptr);
  bool failed() const { return failed_; }
  bool loaded() const { return !image_.isNull(); }

 protected:
  void paintEvent(QPaintEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override;

 signals:
  void clicked();

 private:
  QCoro::Task<> load(QString source);
  QImage image_;
  bool cover_;
  bool failed_ = false;
  QString overlay_;

  friend class PostImagesGrid;
};

class PostImagesGrid : public QWidget {
  Q_OBJECT
 public:
  PostImagesGrid(const QStringList &images, int singleHeight, int gridHeight, QWidget *parent = nullptr);
};

class PostImageGalleryDialog {
 public:
  static void show(QWidget *context, const QStringList &images, int startIndex);
};

class PostImagesAttachmentPreview : public QWidget {
  Q_OBJECT
 public:
  PostImagesAttachmentPreview(const QStringList &images, bool preparing, int maximum,
                              const std::function<void(int)> &onRemove, const std::function<void()> &onAdd,
                              QWidget *parent = nullptr);
};
