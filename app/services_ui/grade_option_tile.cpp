#include "services_ui/grade_option_tile.h"

#include <QPainter>
#include <QStyle>

#include "platform/ui/readable_accent.h"
#include "platform/ui/icons.h"
#include "platform/ui/app_theme.h"

namespace {
constexpr int kPadding = 12;
constexpr int kSquare = 38;
constexpr int kCheck = 22;
}  // namespace

GradeOptionTile::GradeOptionTile(GradeOption option, QColor accent, bool dark, QWidget *parent)
    : QAbstractButton(parent), option_(std::move(option)), accent_(accent), dark_(dark) {
  setText(option_.gradeTitle);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GradeOptionTile::setMarked(bool marked) {
  if (marked_ == marked) return;
  marked_ = marked;
  update();
}

void GradeOptionTile::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setLayoutDirection(layoutDirection());
  const Qt::LayoutDirection dir = layoutDirection();
  // A deep accent on a dark card is too dim to read; lift it there.
  const QColor accent = readableAccent(AppTheme::colors(dark_), accent_);
  const ThemeColors colors = AppTheme::colors(dark_);
  const QColor border = marked_ ? accent : colors.divider;
  const QColor fill =
      marked_ ? withAlpha(accent, 0.10) : (underMouse() ? withAlpha(accent, 0.05) : QColor(Qt::transparent));
  const qreal borderWidth = marked_ ? 2.0 : 1.0;
  painter.setPen(QPen(border, borderWidth));
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2),
                          14, 14);

  const QRect square(kPadding, (height - kSquare) / 2, kSquare, kSquare);
  const QColor iconColor = readableAccent(AppTheme::colors(dark_), option_.color);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(iconColor, 0.14));
  const QRect squareShown = QStyle::visualRect(dir, rect(), square);
  painter.drawRoundedRect(squareShown, 10, 10);
  painter.drawPixmap(squareShown.adjusted(8, 8, -8, -8),
                     Icons::pixmap(option_.icon, iconColor, kSquare - 16, devicePixelRatioF()));

  const int textStart = square.right() + 1 + kPadding;
  const int textEnd = width() - kPadding - (marked_ ? kCheck + kPadding : 0);
  const QRect titleRect(textStart, 10, qMax(0, textEnd - textStart), 22);
  const QRect stageRect(textStart, 32, titleRect.width(), 18);
  QFont title = font();
  title.setPixelSize(14);
  title.setWeight(marked_ ? QFont::ExtraBold : QFont::DemiBold);
  painter.setFont(title);
  painter.setPen(marked_ ? accent : colors.onSurface);
  const Qt::Alignment start = QStyle::visualAlignment(dir, Qt::AlignLeft) | Qt::AlignVCenter;
  painter.drawText(QStyle::visualRect(dir, rect(), titleRect), start,
                   QFontMetrics(title).elidedText(option_.gradeTitle, Qt::ElideRight, titleRect.width()));
  QFont stage = font();
  stage.setPixelSize(11);
  stage.setWeight(QFont::Medium);
  painter.setFont(stage);
  painter.setPen(colors.caption);
  painter.drawText(QStyle::visualRect(dir, rect(), stageRect), start,
                   QFontMetrics(stage).elidedText(option_.stageTitle, Qt::ElideRight, stageRect.width()));

  if (marked_) {
    const QRect check(width() - kPadding - kCheck, (height - kCheck) / 2, kCheck, kCheck);
    painter.drawPixmap(QStyle::visualRect(dir, rect(), check),
                       Icons::pixmap(QStringLiteral("check_circle"), accent, kCheck, devicePixelRatioF()));
  }
}

#include "moc_grade_option_tile.cpp"
