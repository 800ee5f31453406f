#include "library_screens/reader_highlight_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/divider.h"
#include "platform/ui/icons.h"
#include "platform/ui/ink_swatch.h"
#include "platform/ui/sideways_strip.h"
#include "platform/ui/style_role.h"

namespace {
constexpr int kFromEdges = 12;

// The bar is dark in both modes, so what sits on it takes the dark theme's roles.
const ThemeColors &onBar() {
  static const ThemeColors dark = AppTheme::colors(true);
  return dark;
}

QPushButton *iconButton(const QString &icon, const QColor &color, const QString &tip, QWidget *parent) {
  auto *b = new QPushButton(parent);
  b->setToolTip(tip);
  setStyleRole(b, StyleRole::text);
  b->setIcon(Icons::icon(icon, color, 22));
  b->setIconSize({22, 22});
  return b;
}
}  // namespace

ReaderHighlightBar::ReaderHighlightBar(const QList<quint32> &inks, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("highlightToolbar"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *frame = new CardFrame(this, 14);
  frame->setFill(CardFrame::fixed(onBar().surface, 0.94));
  frame->setBorder([](const ThemeColors &) { return QColor(); });
  outer->addWidget(frame);
  auto *frameLayout = new QHBoxLayout(frame);
  frameLayout->setContentsMargins(6, 0, 6, 0);
  auto *row = new QWidget;
  auto *tools = new QHBoxLayout(row);
  tools->setContentsMargins(4, 4, 4, 4);
  // The bar leads with the marker it belongs to, as the selection menu's "تظليل" does.
  auto *marker = new QLabel(row);
  marker->setPixmap(Icons::pixmap(QStringLiteral("edit"), onBar().onSurface, 20, devicePixelRatioF()));
  tools->addWidget(marker);
  for (quint32 ink : inks) {
    auto *swatch = new InkSwatch(QColor::fromRgba(ink), row);
    swatch->setObjectName(QStringLiteral("highlightSwatch"));
    swatches_.append(swatch);
    connect(swatch, &QAbstractButton::clicked, this, [this, ink] { emit inkChosen(ink); });
    tools->addWidget(swatch);
  }
  tools->addWidget(new Divider(row, Qt::Vertical));
  undo_ = iconButton(QStringLiteral("undo"), onBar().onSurface, QStringLiteral(u"تراجع عن آخر تظليل"), row);
  connect(undo_, &QPushButton::clicked, this, &ReaderHighlightBar::undo);
  clear_ = iconButton(QStringLiteral("delete"), onBar().danger, QStringLiteral(u"مسح تظليلات الصفحة"), row);
  connect(clear_, &QPushButton::clicked, this, &ReaderHighlightBar::clear);
  auto *done = iconButton(QStringLiteral("check"), onBar().success, QStringLiteral(u"إغلاق شريط التظليل"), row);
  connect(done, &QPushButton::clicked, this, &ReaderHighlightBar::done);
  tools->addWidget(undo_);
  tools->addWidget(clear_);
  tools->addStretch();
  tools->addWidget(done);
  frameLayout->addWidget(sidewaysStrip(row, frame));
}

void ReaderHighlightBar::setCurrentInk(quint32 ink) {
  for (InkSwatch *swatch : swatches_) swatch->setCurrent(swatch->ink().rgba() == ink);
}

void ReaderHighlightBar::setPageHasStrokes(bool has) {
  undo_->setEnabled(has);
  clear_->setEnabled(has);
}

void ReaderHighlightBar::placeOver(const QRect &area) {
  const int width = std::max(0, area.width() - 2 * kFromEdges);
  setGeometry(area.x() + kFromEdges, area.y() + kFromEdges, width, sizeHint().height());
  raise();
}

#include "moc_reader_highlight_bar.cpp"
