// The band at the head of the branded booking profile: the teacher's brand colour running into
// green, or, once it has loaded, the teacher's cover picture filling the band, darkened so the
// card over it stays legible. A cover that cannot be loaded leaves the colours.
#pragma once
#include <QColor>
#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QWidget>

class ProfileCoverBand : public QWidget {
  Q_OBJECT
 public:
  ProfileCoverBand(const QColor &brand, const QString &coverValue, QWidget *parent = nullptr);
  bool showsCover() const { return !cover_.isNull(); }

 signals:
  void coverShown();

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QCoro::Task<> load(QString value);

  QColor brand_;
  QImage cover_;
};
