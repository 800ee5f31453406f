// A picture shown whole in a dialog over the booking screens: fitted to the window at first,
// zoomed with the wheel or the two buttons (up to eight times), panned by dragging, and
// fitted again with the fit button. The profile's photos and the treasury's receipts open
// here.
#pragma once
#include <QDialog>
#include <QImage>

class ZoomablePictureView;

class BookingPhotoViewer : public QDialog {
  Q_OBJECT
 public:
  BookingPhotoViewer(const QImage &picture, const QString &title, QWidget *parent = nullptr);
  // Opens the viewer over context (deleted when closed); a picture not loaded opens nothing.
  static BookingPhotoViewer *open(QWidget *context, const QImage &picture, const QString &title);

  // The scale of the picture against its own pixels.
  double scale() const;
  double fittedScale() const;
  void zoomBy(double factor);
  void fitToWindow();

 private:
  ZoomablePictureView *view_;
};
