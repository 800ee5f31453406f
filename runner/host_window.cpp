#include "host_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QTimer>

#include "platform/core/asset_bundle.h"
#include "platform/ui/unsaved_settings_guard.h"

#ifdef Q_OS_WIN
#include <dwmapi.h>
#include <windows.h>
#endif

namespace {
void applyCaptionTheme(QWidget *window) {
#ifdef Q_OS_WIN
  const HWND handle = reinterpret_cast<HWND>(window->winId());
  const DWORD dark = 1, caption = 0x003C1C07, text = 0x00FFFFFF;
  DwmSetWindowAttribute(handle, 20, &dark, sizeof dark);
  DwmSetWindowAttribute(handle, 35, &caption, sizeof caption);
  DwmSetWindowAttribute(handle, 36, &text, sizeof text);
#else
  Q_UNUSED(window);
#endif
}
}  // namespace

const QString &HostWindow::title() {
  static const QString t = QString::fromUtf8("Tarnavelo \u2014 المنصة التعليمية الذكية");
  return t;
}

HostWindow::HostWindow(QWidget *parent) : QMainWindow(parent) {
  setWindowTitle(title());
  setMinimumSize(920, 620);
}

void HostWindow::showAtFirstFrame() {
  ensurePolished();
  if (layout()) layout()->activate();
  // Painting into a picture off screen runs every widget's polish, layout and paint once: the
  // frame the window then maps with is ready.
  grab();
  show();
}

bool HostWindow::event(QEvent *e) {
  if (e->type() == QEvent::WinIdChange || e->type() == QEvent::Show) applyCaptionTheme(this);
  // Reading the icon's picture waits until the first frame is drawn: the frame needs none of it.
  if (e->type() == QEvent::Paint && !iconSet_) {
    iconSet_ = true;
    QTimer::singleShot(0, this,
                       [this] { setWindowIcon(QIcon(AssetBundle::path(QStringLiteral("assets/images/icon.png")))); });
  }
#ifdef Q_OS_WIN
  if (e->type() == QEvent::ApplicationPaletteChange) applyCaptionTheme(this);
#endif
  return QMainWindow::event(e);
}

void HostWindow::closeEvent(QCloseEvent *event) {
  // Only a close the user asked for waits for an answer; a quit the session or a signal asks for
  // (those come through the application's quit) ends the run, which tries the save once more.
  if (closingAllowed_ || !event->spontaneous() || unsaved_settings_guard::mayCloseNow(this, [this] {
        closingAllowed_ = true;
        close();
      })) {
    QMainWindow::closeEvent(event);
    return;
  }
  event->ignore();
}

#include "moc_host_window.cpp"
