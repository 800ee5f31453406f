// The building blocks of the account page: an entry row and a collapsible section card.
#pragma once
#include <QColor>
#include <QFrame>
#include <functional>

#include "platform/core/brand_colors.h"

class QVBoxLayout;

struct MoreTileOptions {
  QString subtitle;
  QWidget *subtitleWidget = nullptr;  // used instead of subtitle
  std::optional<QColor> titleColor;
  QWidget *trailing = nullptr;  // instead of the chevron
  QWidget *leading = nullptr;   // instead of the icon badge (a picture)
};

// One entry: the icon in a tinted rounded square, the title and its line, and a chevron (or
// the trailing control). A click anywhere on the row runs the action.
class MoreTile : public QFrame {
  Q_OBJECT
 public:
  MoreTile(const QColor &color, const QString &icon, std::function<void()> onTap, const QString &title,
           const MoreTileOptions &options = {}, QWidget *parent = nullptr);
  QString title() const { return title_; }
  void tap();

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  std::function<void()> onTap_;
  QString title_;
};

// A rounded card whose header (icon, title, subtitle) opens and closes the entries below it.
class CollapsibleMoreSection : public QFrame {
  Q_OBJECT
 public:
  CollapsibleMoreSection(const QList<QWidget *> &entries, const QString &icon, const QString &subtitle,
                         const QString &title, const QColor &accent = QColor(BrandColors::navy),
                         bool initiallyExpanded = false, QWidget *parent = nullptr);
  bool isExpanded() const;
  void setExpanded(bool expanded);
  QVBoxLayout *entries() const { return entries_; }
  QString title() const { return title_; }

 private:
  QWidget *body_ = nullptr;
  QVBoxLayout *entries_ = nullptr;
  QString title_;
  class QToolButton *arrow_ = nullptr;
};
