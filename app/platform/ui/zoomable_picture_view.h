// A picture shown whole at first and fitted to the view, zoomed with the wheel around the
// pointer (or by zoomBy) and panned by dragging; it fits itself again on every resize until
// the user zooms. How far it may zoom is counted either against the picture's own pixels or
// against the fitted size.
#pragma once
#include <QGraphicsView>
#include <QImage>

class QGraphicsPixmapItem;

struct PictureZoomLimit {
  double most = 4.0;
  bool ofFittedSize = true;  // false: against the picture's own pixels
};

class ZoomablePictureView : public QGraphicsView {
  Q_OBJECT
 public:
  explicit ZoomablePictureView(const QImage &picture, PictureZoomLimit limit, QWidget *parent = nullptr);

  // How much one wheel notch or zoom button step scales.
  static constexpr double step = 1.25;
  // The scale of the picture against its own pixels.
  double scale() const;
  double fittedScale() const { return fitted_; }
  // Never smaller than the whole picture, never past the limit.
  void zoomBy(double factor);
  void fitToWindow();

 protected:
  void wheelEvent(QWheelEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  QGraphicsPixmapItem *item_;
  PictureZoomLimit limit_;
  double fitted_ = 1.0;
  bool userZoomed_ = false;
};
