// One choice of the grade and unit sheets: an icon, a bold title, a second line and an optional
// badge. The chosen row is tinted and has a thicker border.
#pragma once
#include <QAbstractButton>
#include <QColor>

class QLabel;
class StatusChip;

class ExamPickerRow : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ExamPickerRow(QWidget *parent = nullptr);

  void setIconName(const QString &name);
  void setTitle(const QString &title);
  void setSubtitle(const QString &subtitle);  // hidden when empty
  // English under an Arabic title: read left to right, still aligned with the title.
  void setSubtitleLeftToRight();
  void setBadge(const QString &badge);  // hidden when empty
  void setSelected(bool selected);
  // The colour of the chosen row's mark, in place of the theme's primary (a section's accent).
  void setMarkAccent(const QColor &accent);

  bool isSelected() const { return selected_; }
  QString iconName() const { return iconName_; }
  QString title() const;
  QString subtitle() const;
  QString badge() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;
  void changeEvent(QEvent *event) override;

 private:
  void restyle();
  void alignTexts();

  bool selected_ = false;
  QColor markAccent_;
  QString iconName_;
  QLabel *icon_;
  QLabel *title_;
  QLabel *subtitle_;
  StatusChip *badge_;
  QString titleText_, subtitleText_;
};
