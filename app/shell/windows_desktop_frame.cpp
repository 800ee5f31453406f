#include "shell/windows_desktop_frame.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/cloud/cloud_app.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/config.h"
#include "platform/core/detached_task.h"
#include "platform/core/platform_services.h"
#include "platform/core/brand_colors.h"
#include "platform/ui/bottom_sheet_overlay.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/core/url_launcher.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "shell/app_icon_picture.h"
#include "shell/desktop_workspace_controller.h"
#include "services/platform_runtime.h"
#include "shell/theme_mode.h"

namespace {
QPushButton *barButton(const QString &text, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  applyAccentLook(button, QColor(BrandColors::frameText), AccentLook::overlay, {}, 8);
  return button;
}

// The bar's marks are drawn (no bundled font has them, and looking for them among the system's
// fonts held up the first window).
QIcon barIcon(const QString &name) { return Icons::icon(name, QColor(BrandColors::frameIcon), 18); }

// The theme button shows the mode it switches to.
QString themeIconName(ThemeMode mode) {
  return ThemeModeController::isDark(mode) ? QStringLiteral("light_mode") : QStringLiteral("dark_mode");
}

const QList<QPair<QString, QString>> &shortcutRows() {
  static const QList<QPair<QString, QString>> rows{
      {QStringLiteral("Ctrl + 1 .. 5"), QStringLiteral(u"التنقل السريع بين التبويبات الرئيسية")},
      {QStringLiteral("Ctrl + B"), QStringLiteral(u"طيّ أو توسيع القائمة الجانبية")},
      {QStringLiteral("Ctrl + D"), QStringLiteral(u"تبديل الوضع الليلي والنهاري")},
      {QStringLiteral("Ctrl + O"), QStringLiteral(u"فتح مجلد ملفات الطباعة والـ PDF")},
      {QStringLiteral(u"Esc / Alt + ← / →"), QStringLiteral(u"الرجوع من الصفحة الفرعية الحالية")},
      {QStringLiteral("F1"), QStringLiteral(u"عرض دليل اختصارات لوحة المفاتيح")},
  };
  return rows;
}
}  // namespace

WindowsDesktopFrame::WindowsDesktopFrame(Navigator *content, QWidget *parent) : QWidget(parent), navigator_(content) {
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildTitleBar());
  auto *area = new QWidget(this);
  auto *areaLayout = new QVBoxLayout(area);
  areaLayout->setContentsMargins(0, 0, 0, 0);
  content->setParent(area);
  areaLayout->addWidget(content);
  OverlayHost::mark(area);  // dialogs and sheets cover the screens, not the title bar
  layout->addWidget(area, 1);

  addShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { toggleTheme(); });
  addShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), [] { DesktopWorkspaceController::toggleSidebar(); });
  addShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { openExportsFolder(); });
  for (int i = 0; i < 5; ++i) {
    addShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)), [this, i] { jumpToTab(i); });
  }
  addShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { goBack(); });
  addShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { goBack(); });
  addShortcut(QKeySequence(Qt::Key_Escape), [this] { goBack(); });
  addShortcut(QKeySequence(Qt::Key_F1), [this] { showShortcutsDialog(); });

  // The back button follows the navigator after the frame in which it changed.
  navigator_->canGoBack.listen(
      this, [this](bool can) { QTimer::singleShot(0, this, [this, can] { backButton_->setVisible(can); }); });
  ThemeModeController::themeModeNotifier().listen(
      this, [this](ThemeMode mode) { themeButton_->setIcon(barIcon(themeIconName(mode))); });
}

void WindowsDesktopFrame::addShortcut(const QKeySequence &keys, std::function<void()> action) {
  auto *shortcut = new QShortcut(keys, this);
  shortcut->setContext(Qt::WindowShortcut);
  shortcut->setAutoRepeat(true);
  connect(shortcut, &QShortcut::activated, this, std::move(action));
}

QWidget *WindowsDesktopFrame::buildTitleBar() {
  auto *bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("desktopTitleBar"));
  bar->setFixedHeight(48);
  // Navy in both modes, like the window's own frame, over the amber line.
  styleSurface(bar, {.fill = [](const ThemeColors &) { return QColor(BrandColors::deepNavy); },
                     .lines = Qt::BottomEdge,
                     .line = [](const ThemeColors &) { return QColor(BrandColors::amber); },
                     .lineWidth = 2,
                     .text = [](const ThemeColors &c) { return c.onBrand; }});
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(8);

  auto *icon = new QLabel(bar);
  const QPixmap pixmap = appIconSource();
  if (pixmap.isNull()) {
    icon->setPixmap(Icons::pixmap(QStringLiteral("school"), QColor(BrandColors::amber), 28));
  } else {
    icon->setPixmap(pixmap.scaled(28, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  row->addWidget(icon);
  auto *name = new QLabel(QStringLiteral("Tarnavelo"), bar);
  setTextRole(name, TextRole::subtitle);
  row->addWidget(name);
  auto *edition = new StatusChip(QStringLiteral("Desktop Pro"), QColor(BrandColors::amber), bar, 11);
  edition->setFilled([](const ThemeColors &) { return QColor(BrandColors::deepNavy); });
  row->addWidget(edition);

  backButton_ = barButton(QStringLiteral(u"رجوع (Esc)"), bar);
  backButton_->setIcon(Icons::icon(QStringLiteral("arrow_right"), QColor(BrandColors::frameIcon), 18));
  backButton_->setVisible(false);
  connect(backButton_, &QPushButton::clicked, this, [this] { goBack(); });
  row->addWidget(backButton_);
  row->addStretch(1);

  // The online cloud's chip does not test the connection; the embedded store has no cloud to
  // name, so its chip says where the data is.
  const bool onlineCloud = Cloud::app().isOnline();
  auto *online = new StatusChip(onlineCloud ? QStringLiteral(u"متصل بالسحابة") : QStringLiteral(u"على هذا الجهاز"),
                                QColor(BrandColors::frameOnline), bar, 11);
  online->setObjectName(QStringLiteral("cloudStateChip"));
  online->setIcon(onlineCloud ? QStringLiteral("cloud") : QStringLiteral("save"));
  if (!onlineCloud) online->setToolTip(QStringLiteral(u"الحسابات والبيانات محفوظة على هذا الجهاز فقط"));
  online->setFilled([](const ThemeColors &) { return QColor(BrandColors::frameOnOnline); });
  row->addWidget(online);
  auto *folder = barButton(QStringLiteral(u"ملفات الطباعة (Ctrl+O)"), bar);
  folder->setIcon(Icons::icon(QStringLiteral("folder_open"), QColor(BrandColors::frameIcon), 18));
  connect(folder, &QPushButton::clicked, this, [this] { openExportsFolder(); });
  row->addWidget(folder);

  const QString site = Config::value(QStringLiteral("endpoints.webHost"));
  if (!site.isEmpty()) {
    auto *web = barButton(QUrl(site).host(), bar);
    web->setIcon(barIcon(QStringLiteral("language")));
    connect(web, &QPushButton::clicked, this, [site] {
      if (const auto &launcher = Platform::services().urlLauncher) launcher->open(QUrl(site));
    });
    row->addWidget(web);
  }
  auto *keys = barButton({}, bar);
  keys->setObjectName(QStringLiteral("shortcutsButton"));
  keys->setIcon(barIcon(QStringLiteral("keyboard")));
  keys->setToolTip(QStringLiteral(u"اختصارات لوحة المفاتيح (F1)"));
  keys->setAccessibleName(keys->toolTip());
  connect(keys, &QPushButton::clicked, this, [this] { showShortcutsDialog(); });
  row->addWidget(keys);
  themeButton_ = barButton({}, bar);
  themeButton_->setIcon(barIcon(themeIconName(ThemeModeController::themeModeNotifier().value())));
  themeButton_->setObjectName(QStringLiteral("themeButton"));
  themeButton_->setToolTip(QStringLiteral(u"تبديل الوضع الليلي (Ctrl+D)"));
  themeButton_->setAccessibleName(themeButton_->toolTip());
  connect(themeButton_, &QPushButton::clicked, this, [this] { toggleTheme(); });
  row->addWidget(themeButton_);
  return bar;
}

void WindowsDesktopFrame::goBack() {
  // Esc or "back" with a sheet open closes the sheet first, whatever holds the keyboard focus;
  // the page under it is left only by a second press, and only once it agrees.
  if (BottomSheetOverlay::dismissTopmost(this)) return;
  if (navigator_ && navigator_->canGoBack.value()) navigator_->goBack();
}

void WindowsDesktopFrame::jumpToTab(int index) {
  if (navigator_ && navigator_->canGoBack.value()) navigator_->popToRoot();
  DesktopWorkspaceController::selectTab(index);
}

void WindowsDesktopFrame::toggleTheme() { ThemeModeController::toggle(); }

void WindowsDesktopFrame::openExportsFolder() { PlatformRuntime::revealWorkspaceFolder(); }

void WindowsDesktopFrame::showShortcutsDialog() {
  auto *dialog = new QDialog(window());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("shortcutsDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"اختصارات لوحة المفاتيح — Tarnavelo Desktop"));
  auto *layout = new QVBoxLayout(dialog);
  auto *heading = new QHBoxLayout;
  auto *keyboard = new QLabel(dialog);
  keyboard->setPixmap(
      Icons::pixmap(QStringLiteral("keyboard"), AppTheme::current().primary, 22, dialog->devicePixelRatioF()));
  heading->addWidget(keyboard);
  auto *title = new QLabel(QStringLiteral(u"اختصارات لوحة المفاتيح — Tarnavelo Desktop"), dialog);
  title->setObjectName(QStringLiteral("shortcutsTitle"));
  setTextRole(title, TextRole::subtitle);
  heading->addWidget(title, 1);
  layout->addLayout(heading);
  for (const auto &[keys, description] : shortcutRows()) {
    auto *row = new QHBoxLayout;
    // Key names read left to right even inside the Arabic dialog (an isolated LTR run).
    auto *keyChip = new StatusChip(
        QStringLiteral(u"\u2066") + keys + QStringLiteral(u"\u2069"), [](const ThemeColors &c) { return c.primary; },
        dialog);
    keyChip->setObjectName(QStringLiteral("shortcutKeys"));
    QFont mono = keyChip->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    keyChip->setFont(mono);
    row->addWidget(keyChip);
    row->addWidget(new QLabel(description, dialog), 1);
    layout->addLayout(row);
  }
  auto *buttons = new QDialogButtonBox(dialog);
  auto *ok = buttons->addButton(QStringLiteral(u"حسناً"), QDialogButtonBox::AcceptRole);
  connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  layout->addWidget(buttons);
  dialog->setFixedWidth(460);
  dialog->open();
}

#include "moc_windows_desktop_frame.cpp"
