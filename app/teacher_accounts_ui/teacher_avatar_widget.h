// A teacher's picture in a circle of diameter 2 x radius, from an image value (a web or
// stored-file address, or an inline "data:image" value), with an icon when there is none or
// it cannot be shown. TeacherAvatarWidget draws navy on light (or white on colour with
// lightBorder) and a school icon; AppTeacherAvatar is the white-on-colour form of the shell's
// and studio's headers, with a person icon.
#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>

class QPainter;

class TeacherAvatarWidget : public QWidget {
  Q_OBJECT
 public:
  enum class Style { general, header };
  TeacherAvatarWidget(const QString &imageValue, double radius, bool lightBorder = false, QWidget *parent = nullptr,
                      Style style = Style::general);

  void setImageValue(const QString &value);
  // For tests: whether a picture (not the icon) is drawn, and the icon's size.
  bool showsPicture() const { return !picture_.isNull(); }
  int iconSize() const;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  void startLoading();

  QString value_;
  double radius_;
  bool lightBorder_;
  Style style_;
  QImage picture_;
  int generation_ = 0;
};

// The avatar's look painted into a box (a list's delegate draws it so): the picture, or the icon of
// iconSide pixels when there is none.
void paintTeacherAvatar(QPainter &painter, const QRect &box, const QImage &picture, bool lightBorder,
                        TeacherAvatarWidget::Style style, int iconSide, qreal pixelRatio);

class AppTeacherAvatar : public TeacherAvatarWidget {
  Q_OBJECT
 public:
  AppTeacherAvatar(const QString &imageValue, double radius, QWidget *parent = nullptr)
      : TeacherAvatarWidget(imageValue.trimmed(), radius, true, parent, Style::header) {}
};
