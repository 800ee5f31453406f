// One picture of the booking screens drawn to fill its tile (cropped, never stretched): a
// profile's photo thumbnail or a transfer's receipt. A grey tile with a broken-picture mark
// stands for a picture that cannot be loaded; an optional label lies over the picture's foot.
// A click asks for the picture whole.
#pragma once
#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

class BookingPictureTile : public QWidget {
  Q_OBJECT
 public:
  enum class State { loading, shown, broken };
  // address: the image value to load (a web or stored-file address, or inline data); or, when
  // resolve is set, empty, and resolve gives the address first (a receipt's, which the store
  // hands only to those who may see it). A resolve that fails leaves the broken tile.
  BookingPictureTile(const QString &address, QSize size, QWidget *parent = nullptr,
                     std::function<QCoro::Task<QString>()> resolve = {});

  void setOverlayText(const QString &text);
  State state() const { return state_; }
  // The address the picture was loaded from (after resolving), for the viewer.
  const QString &address() const { return address_; }
  const QImage &picture() const { return picture_; }

 signals:
  void clicked();
  void stateChanged();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  QCoro::Task<> load(std::function<QCoro::Task<QString>()> resolve);

  QString address_;
  QString overlay_;
  QImage picture_;
  State state_ = State::loading;
};
