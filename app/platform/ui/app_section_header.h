// The heading of a section of a page (the tools of the teacher's studio, the study tools): the
// section's icon on a small rounded square tinted with its accent, then its title on one line
// and under it its subtitle on one line, both cut with an ellipsis and whole in their tooltips.
// An empty subtitle leaves its line out.
#pragma once
#include <QColor>
#include <QString>
#include <QWidget>

class ElidedLabel;

class AppSectionHeader : public QWidget {
  Q_OBJECT
 public:
  AppSectionHeader(const QString &title, const QString &subtitle, const QString &iconName, const QColor &accent,
                   QWidget *parent = nullptr);

  ElidedLabel *titleLabel() const { return title_; }
  // Null when the subtitle is empty.
  ElidedLabel *subtitleLabel() const { return subtitle_; }

 private:
  ElidedLabel *title_ = nullptr;
  ElidedLabel *subtitle_ = nullptr;
};
