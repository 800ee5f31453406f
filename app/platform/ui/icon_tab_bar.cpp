#include "platform/ui/icon_tab_bar.h"

#include <QPainter>

namespace {
constexpr int kGlyph = 18;
constexpr int kGap = 6;
}  // namespace

IconTabBar::IconTabBar(QWidget *parent) : QTabBar(parent) {}

void IconTabBar::setTabGlyph(int index, const QIcon &icon) {
  if (index < 0 || index >= glyphs_.size()) return;
  glyphs_[index] = icon;
  updateGeometry();
  update();
}

QIcon IconTabBar::tabGlyph(int index) const { return glyphs_.value(index); }

QRect IconTabBar::glyphRect(int index) const {
  if (glyphs_.value(index).isNull()) return {};
  const QRect tab = tabRect(index);
  QFont font = this->font();
  // The selected label is the heavier one; either way the glyph stands just beyond its end.
  if (index == currentIndex()) font.setWeight(QFont::ExtraBold);
  const int half = (QFontMetrics(font).horizontalAdvance(tabText(index)) + 1) / 2;
  // The bar draws the label in the tab's middle; the glyph goes just before its first letter.
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  const int x = rightToLeft ? tab.center().x() + half + kGap : tab.center().x() - half - kGap - kGlyph;
  return {x, tab.center().y() - kGlyph / 2, kGlyph, kGlyph};
}

QSize IconTabBar::tabSizeHint(int index) const {
  QSize size = QTabBar::tabSizeHint(index);
  if (!glyphs_.value(index).isNull()) size.rwidth() += kGlyph + kGap;
  return size;
}

void IconTabBar::paintEvent(QPaintEvent *event) {
  QTabBar::paintEvent(event);
  QPainter painter(this);
  for (int i = 0; i < count(); ++i) {
    const QRect at = glyphRect(i);
    if (at.isNull()) continue;
    const QIcon::Mode mode = !isTabEnabled(i) ? QIcon::Disabled : QIcon::Normal;
    glyphs_[i].paint(&painter, at, Qt::AlignCenter, mode);
  }
}

void IconTabBar::tabInserted(int index) {
  glyphs_.insert(index, QIcon());
  QTabBar::tabInserted(index);
}

void IconTabBar::tabRemoved(int index) {
  if (index >= 0 && index < glyphs_.size()) glyphs_.removeAt(index);
  QTabBar::tabRemoved(index);
}

IconTabWidget::IconTabWidget(QWidget *parent) : QTabWidget(parent), bar_(new IconTabBar(this)) { setTabBar(bar_); }

#include "moc_icon_tab_bar.cpp"
