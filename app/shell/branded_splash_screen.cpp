#include "shell/branded_splash_screen.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/clock.h"
#include "platform/core/brand_colors.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/navigator.h"
#include "platform/ui/progress_accent.h"
#include "platform/ui/styled_label.h"
#include "services/user_role_service.h"
#include "shell/splash_icon_frame.h"

void replaceRootWithFade(QWidget *next, int durationMs) {
  Navigator *navigator = Navigator::root();
  if (!navigator) return;
  next->setLayoutDirection(Qt::RightToLeft);
  auto *effect = new QGraphicsOpacityEffect(next);
  effect->setOpacity(0.0);
  next->setGraphicsEffect(effect);
  navigator->replaceRoot(next);
  auto *fade = new QPropertyAnimation(effect, "opacity", next);
  fade->setDuration(Clock::scaled(durationMs));
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  // The effect is dropped when the fade ends: it would only slow later painting down.
  QObject::connect(fade, &QPropertyAnimation::finished, next, [next] { next->setGraphicsEffect(nullptr); });
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

namespace {
// The splash's bar has a fixed size. A progress bar's own size hint measures the percentage it
// would show, which the splash never shows: that alone made the first frame open a font of its
// own (the interface's text at its base size, used nowhere else on the splash).
class SplashProgressBar final : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;
  QSize sizeHint() const override { return maximumSize(); }
  QSize minimumSizeHint() const override { return minimumSize(); }
};
}  // namespace

BrandedSplashScreen::BrandedSplashScreen(Routes routes, QWidget *parent) : QWidget(parent), routes_(std::move(routes)) {
  setObjectName(QStringLiteral("brandedSplashScreen"));
  auto *layout = new QVBoxLayout(this);
  layout->addStretch();
  auto *icon = new SplashIconFrame(this);
  layout->addWidget(icon, 0, Qt::AlignHCenter);
  // The splash is the brand's picture, navy in both modes: its sizes stand outside the text scale.
  layout->addWidget(styledLabel(QStringLiteral("Tarnavelo"), 34, QFont::Black, Qt::white, this), 0, Qt::AlignHCenter);
  layout->addWidget(styledLabel(QStringLiteral(u"زلفارين الذكي — إصدار سطح المكتب (Windows)"), 15, QFont::Normal,
                                QColor(BrandColors::paleAmber), this),
                    0, Qt::AlignHCenter);
  auto *progress = new SplashProgressBar(this);
  progress->setRange(0, 0);
  progress->setFixedSize(220, 4);
  setProgressAccent(progress, QColor(BrandColors::amber), withAlpha(Qt::white, 0.15));
  layout->addSpacing(18);
  layout->addWidget(progress, 0, Qt::AlignHCenter);
  layout->addStretch();

  QTimer::singleShot(Clock::scaled(showMs), this, [this] { leave(); });
}

void BrandedSplashScreen::leave() {
  if (!Navigator::root() || Navigator::root()->current() != this) return;  // no longer shown
  if (!UserRoleService::onboardingCompletedNotifier().value()) {
    replaceRootWithFade(routes_.onboarding([shell = routes_.shell] {
      Navigator *navigator = Navigator::root();
      if (!navigator) return;
      auto *page = shell();
      page->setLayoutDirection(Qt::RightToLeft);
      navigator->replaceRoot(page);
    }),
                        fadeMs);
  } else {
    replaceRootWithFade(routes_.shell(), fadeMs);
  }
}

void BrandedSplashScreen::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // From the top right to the bottom left.
  QLinearGradient gradient(rect().topRight(), rect().bottomLeft());
  gradient.setColorAt(0.0, QColor(BrandColors::deepNavy));
  gradient.setColorAt(0.5, QColor(BrandColors::midNavy));
  gradient.setColorAt(1.0, QColor(BrandColors::splashGreen));
  painter.fillRect(rect(), gradient);
}

#include "moc_branded_splash_screen.cpp"
