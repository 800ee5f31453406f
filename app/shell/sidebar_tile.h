// One row of the desktop sidebar: a destination or a desktop tool. Painted by hand so that the
// expanded row (icon, label, selection dot) and the collapsed one (icon alone, centred) share
// one look; the label stays the button's text for tests and screen readers.
#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QTimer>

struct SidebarTileLook {
  QString icon;
  QString label;
  bool collapsed = false;
  bool selected = false;  // navy fill and the amber dot after the label
  int iconSize = 20;
  QColor iconColor;
  QColor textColor;
  QColor fill;                   // invalid: no fill
  QColor hover;                  // the pointer over an unfilled row
  int tooltipDelayMs = -1;       // -1: the system's delay
  QWidget *tipBeside = nullptr;  // the strip whose outside the tooltip is laid beside, if any
};

class SidebarTile : public QAbstractButton {
  Q_OBJECT

 public:
  SidebarTile(const SidebarTileLook &look, int height, QWidget *parent = nullptr);

  const SidebarTileLook &look() const { return look_; }
  QSize sizeHint() const override;

 protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  SidebarTileLook look_;
  int height_;
  QTimer tooltipTimer_;
};
