// A tab bar whose icons stand beside their labels, on the labels' reading side. Qt draws a tab's
// icon at the tab's edge, which a tab stretched over a wide bar leaves hundreds of pixels from its
// label; these tabs keep the pair together in the tab's middle. IconTabWidget is a tab widget
// with such a bar.
#pragma once
#include <QIcon>
#include <QList>
#include <QTabBar>
#include <QTabWidget>

class IconTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit IconTabBar(QWidget *parent = nullptr);
  // In place of setTabIcon, which would put the icon at the tab's edge.
  void setTabGlyph(int index, const QIcon &icon);
  QIcon tabGlyph(int index) const;
  // Where the glyph of a tab is drawn.
  QRect glyphRect(int index) const;

 protected:
  QSize tabSizeHint(int index) const override;
  void paintEvent(QPaintEvent *event) override;
  void tabRemoved(int index) override;
  void tabInserted(int index) override;

 private:
  QList<QIcon> glyphs_;
};

class IconTabWidget : public QTabWidget {
  Q_OBJECT
 public:
  explicit IconTabWidget(QWidget *parent = nullptr);
  IconTabBar *iconBar() const { return bar_; }

 private:
  IconTabBar *bar_;
};
