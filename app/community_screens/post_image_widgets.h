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
  const QImage &image() const { return image_; }
  // Keeps the tile this many times wider than tall at any width it is given.
  void keepAspect(double widthOverHeight);
  bool hasHeightForWidth() const override { return aspect_ > 0; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override;

 signals:
  void clicked();
  // A picture that had to be fetched came, or failed.
  void settled();

 private:
  QCoro::Task<> load(QString source);
  QImage image_;
  bool cover_;
  bool failed_ = false;
  double aspect_ = 0;
  QString overlay_;

  friend class PostImagesGrid;
};

class PostImagesGrid : public QWidget {
  Q_OBJECT
 public:
  PostImagesGrid(const QStringList &images, int singleHeight, int gridHeight, QWidget *parent = nullptr);
};

// One picture at a time, whole at first; a loaded picture zooms up to four times its fitted
// size and pans, a broken one shows its placeholder.
class PostImageGalleryDialog {
 public:
  static constexpr double mostZoom = 4.0;
  static void show(QWidget *context, const QStringList &images, int startIndex);
};

class PostImagesAttachmentPreview : public QWidget {
  Q_OBJECT
 public:
  PostImagesAttachmentPreview(const QStringList &images, bool preparing, int maximum,
                              const std::function<void(int)> &onRemove, const std::function<void()> &onAdd,
                              QWidget *parent = nullptr);
};
