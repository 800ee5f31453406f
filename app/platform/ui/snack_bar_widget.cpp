#include "platform/ui/snack_bar_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "platform/core/clock.h"
#include "platform/core/brand_colors.h"
#include "platform/ui/overlay_host.h"

namespace {
constexpr int kBottomMargin = 24;
constexpr int kSideMargin = 16;

QColor background(SnackBarKind kind) {
  switch (kind) {
    case SnackBarKind::success:
      return QColor(BrandColors::success);
    case SnackBarKind::error:
      return QColor(BrandColors::error);
    case SnackBarKind::warning:
      return QColor(BrandColors::orange);
    case SnackBarKind::brand:
      return QColor(BrandColors::midNavy);
    case SnackBarKind::info:
      break;
  }
  return QColor(BrandColors::darkSurface);
}
}  // namespace

SnackBarWidget::SnackBarWidget(QWidget *host, const SnackBarMessage &message, std::function<void()> action)
    : QFrame(host), host_(host), action_(std::move(action)) {
  setObjectName(QStringLiteral("snackBar"));
  setAttribute(Qt::WA_StyledBackground);
  const bool brand = message.kind == SnackBarKind::brand;
  setStyleSheet(QStringLiteral("#snackBar { background: %1; border-radius: 12px; }"
                               "#snackBar QLabel { color: white; background: transparent; font-weight: %3; }"
                               "#snackBar QPushButton, #snackBar QToolButton { color: %2; background: transparent;"
                               " border: none; font-weight: 800; padding: 4px 8px; }")
                    .arg(background(message.kind).name(),
                         QColor(brand ? BrandColors::paleAmber : BrandColors::amber).name(),
                         brand ? QStringLiteral("700") : QStringLiteral("normal")));
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 10, 12, 10);
  auto *text = new QLabel(message.text, this);
  text->setObjectName(QStringLiteral("snackBarText"));
  text->setWordWrap(true);
  layout->addWidget(text, 1);

  if (!message.actionLabel.isEmpty()) {
    auto *button = new QPushButton(message.actionLabel, this);
    button->setObjectName(QStringLiteral("snackBarAction"));
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this] {
      // Closed first, so an action that shows the next message is not hidden by this one.
      auto action = std::move(action_);
      close();
      if (action) action();
    });
    layout->addWidget(button);
    auto *dismiss = new QToolButton(this);
    dismiss->setObjectName(QStringLiteral("snackBarClose"));
    dismiss->setText(QStringLiteral(u"✕"));
    connect(dismiss, &QToolButton::clicked, this, &SnackBarWidget::close);
    layout->addWidget(dismiss);
  }
  if (!message.staysUntilDismissed) QTimer::singleShot(Clock::scaled(message.durationMs), this, &SnackBarWidget::close);

  new HostResizeWatcher(host, this, [this] { relayout(); });
  relayout();
  show();
  raise();
}

void SnackBarWidget::relayout() {
  if (!host_) return;
  const int width = qMin(maxWidth, host_->width() - 2 * kSideMargin);
  setFixedWidth(qMax(width, 0));
  const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
  setFixedHeight(height);
  move((host_->width() - this->width()) / 2, host_->height() - height - kBottomMargin);
}

void SnackBarWidget::close() {
  hide();
  deleteLater();
}

#include "moc_snack_bar_widget.cpp"
