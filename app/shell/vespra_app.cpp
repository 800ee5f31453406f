#include "shell/vespra_app.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "platform/ui/app_fonts.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "shell/branded_splash_screen.h"
#include "services/global_snack_bar_hook.h"
#include "shell/library_shell.h"
#include "shell/onboarding_role_selection_page.h"
#include "shell/theme_change_fade.h"
#include "shell/theme_mode.h"
#include "shell/windows_desktop_frame.h"

VespraApp::VespraApp(QWidget *parent) : QWidget(parent), navigator_(new Navigator) {
  setObjectName(QStringLiteral("vespraApp"));
  setLayoutDirection(Qt::RightToLeft);
  // Dates, day and month names and the calendar follow Arabic as written in Egypt.
  QLocale::setDefault(appLocale());
  setLocale(appLocale());
  auto applyTheme = [](ThemeMode mode) {
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
      AppTheme::apply(*app, ThemeModeController::isDark(mode));
    }
  };
  applyTheme(ThemeModeController::themeModeNotifier().value());
  // The window around this widget existed before the theme's font was set: let it take the font
  // now, so that the frame built below is styled in it from the start, not only after a switch.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationFontChange);
  ThemeModeController::themeModeNotifier().listen(
      this, [this, applyTheme](ThemeMode mode) { ThemeChangeFade::run(this, [&] { applyTheme(mode); }); });

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new WindowsDesktopFrame(navigator_, this));
  Navigator::setRoot(navigator_);

  BrandedSplashScreen::Routes routes;
  routes.onboarding = [](std::function<void()> onCompleted) {
    return new OnboardingRoleSelectionPage(std::move(onCompleted));
  };
  routes.shell = [] { return new LibraryShell; };
  navigator_->push(new BrandedSplashScreen(routes));
}

bool VespraApp::event(QEvent *event) {
  // The bundle's fonts are registered once the first frame is drawn, not before it.
  if (event->type() == QEvent::Paint && !fontsRegistered_) {
    fontsRegistered_ = true;
    QTimer::singleShot(0, this, [this] { registerBundleFonts(); });
  }
  return QWidget::event(event);
}

void VespraApp::registerBundleFonts() {
  AppFonts::registerBundleFonts();
  // A bundled family the theme prefers to the installed one it started in takes over.
  if (AppTheme::fontFamily() == QApplication::font().family()) return;
  if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
    AppTheme::apply(*app, ThemeModeController::isDark(ThemeModeController::themeModeNotifier().value()));
}

QLocale VespraApp::appLocale() { return QLocale(QLocale::Arabic, QLocale::Egypt); }

#include "moc_vespra_app.cpp"
