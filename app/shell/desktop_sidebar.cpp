#include "shell/desktop_sidebar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/clock.h"
#include "platform/core/brand_colors.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/tooltip_beside.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/divider.h"
#include "platform/ui/shown_text.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/transparent_scroll.h"
#include "shell/desktop_workspace_controller.h"
#include "shell/sidebar_account_footer.h"
#include "shell/sidebar_tile.h"

namespace {
const QString kProductName = QStringLiteral("Tarnavelo");

struct QuickAction {
  const char *icon;
  const char16_t *label;
  QRgb accent;
  void (DesktopSidebar::*signal)();
};

const QuickAction kQuickActions[] = {
    {"verified_user", u"احجز مع معلم موثّق", ThemeAccents::emerald, &DesktopSidebar::bookTeacherRequested},
    {"quiz", u"دخول اختبار بالكود", ThemeAccents::blue, &DesktopSidebar::joinExamByCodeRequested},
    {"folder_open", u"ملفات الطباعة والـ PDF", ThemeAccents::darkAmber, &DesktopSidebar::workspaceFolderRequested},
};

// The sidebar's colours, from the theme of the mode it was built in.
struct Palette {
  QColor title, caption, slate, hover, selectedFill;

  static Palette of(bool dark) {
    const ThemeColors c = AppTheme::colors(dark);
    return {c.onSurface, c.caption, c.onSidebarVariant, c.sidebarHover, c.sidebarSelected};
  }
};

QToolButton *iconButton(const QString &icon, const QColor &color, const QString &tip, QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setFixedSize(40, 40);
  button->setAutoRaise(true);
  button->setToolTip(tip);
  button->setCursor(Qt::PointingHandCursor);
  applyAccentLook(button, color, AccentLook::text, icon, 10);
  button->setIconSize(QSize(22, 22));
  return button;
}

// The navy square with the award mark at the head of the expanded sidebar.
QLabel *brandBadge(QWidget *parent) {
  constexpr int size = 38;
  const qreal ratio = parent->devicePixelRatioF();
  QPixmap picture(QSize(size, size) * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(0, 0, size, size);
  gradient.setColorAt(0, QColor(BrandColors::midNavy));
  gradient.setColorAt(1, QColor(BrandColors::deepNavy));
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawRoundedRect(QRectF(0, 0, size, size), 10, 10);
  painter.drawPixmap(8, 8, Icons::pixmap(QStringLiteral("workspace_premium"), QColor(BrandColors::amber), 22, ratio));
  painter.end();
  auto *badge = new QLabel(parent);
  badge->setPixmap(picture);
  badge->setFixedSize(size, size);
  return badge;
}
}  // namespace

DesktopSidebar::DesktopSidebar(DesktopSidebarInput input, QWidget *parent)
    : QFrame(parent),
      input_(std::move(input)),
      frameLayout_(new QVBoxLayout(this)),
      widthAnimation_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("desktopSidebar"));
  setAttribute(Qt::WA_StyledBackground);
  frameLayout_->setContentsMargins(0, 0, 0, 0);
  frameLayout_->setSpacing(0);
  widthAnimation_->setEasingCurve(QEasingCurve::OutCubic);
  connect(widthAnimation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant &v) { setFixedWidth(v.toInt()); });
  DesktopWorkspaceController::sidebarCollapsedNotifier().listen(this, [this] { refresh(); });
  refresh();
}

void DesktopSidebar::setInput(DesktopSidebarInput input) {
  input_ = std::move(input);
  rebuild();
}

QString DesktopSidebar::initialChar(const QString &name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return kProductName.left(1).toUpper();
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
  const qsizetype end = graphemes.toNextBoundary();
  return trimmed.left(end > 0 ? end : 1).toUpper();
}

bool DesktopSidebar::wantsCollapsed() const {
  if (DesktopWorkspaceController::sidebarCollapsedNotifier().value()) return true;
  const QWidget *win = window();
  return win != this && win->width() < autoCollapseBelow;
}

bool DesktopSidebar::event(QEvent *event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
    watchWindow();
    refresh();
  }
  return QFrame::event(event);
}

void DesktopSidebar::changeEvent(QEvent *event) {
  // A theme switch re-applies the application palette; the sidebar's own colours follow it,
  // once the switch has reached every widget (building widgets while it runs is not safe).
  if (event->type() == QEvent::PaletteChange && built_ && AppTheme::isDark() != dark_) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (AppTheme::isDark() != dark_) rebuild();
        },
        Qt::QueuedConnection);
  }
  QFrame::changeEvent(event);
}

void DesktopSidebar::watchWindow() {
  QWidget *win = window();
  if (win == watchedWindow_ || win == this) return;
  delete windowWatcher_;
  watchedWindow_ = win;
  windowWatcher_ = new HostResizeWatcher(win, this, [this] { refresh(); });
}

void DesktopSidebar::refresh() {
  const bool wanted = wantsCollapsed();
  if (built_ && wanted == drawnCollapsed_) return;
  drawnCollapsed_ = wanted;
  rebuild();
  animateWidth();
}

void DesktopSidebar::animateWidth() {
  const int target = drawnCollapsed_ ? collapsedWidth : expandedWidth;
  widthAnimation_->stop();
  if (!isVisible() || width() == target) {
    setFixedWidth(target);
    return;
  }
  widthAnimation_->setDuration(Clock::scaled(widthAnimationMs));
  widthAnimation_->setStartValue(width());
  widthAnimation_->setEndValue(target);
  widthAnimation_->start();
}

void DesktopSidebar::toggle() {
  DesktopWorkspaceController::toggleSidebar();
  emit collapseToggled();
}

void DesktopSidebar::rebuild() {
  built_ = true;
  dark_ = AppTheme::isDark();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The edge facing the content pane carries the separating line.
  styleSurface(this, {.fill = [](const ThemeColors &c) { return c.sidebar; },
                      .lines = rtl ? Qt::LeftEdge : Qt::RightEdge,
                      .line = [](const ThemeColors &c) { return c.sidebarBorder; }});
  if (content_) {
    // Deferred: a tile of the old content may be the one whose click led here.
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  content_ = new QWidget(this);
  auto *column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildHeader(content_));
  column->addWidget(new Divider(content_));
  column->addWidget(buildList(content_), 1);
  column->addWidget(new Divider(content_));
  SidebarAccountFooterLook footer{input_.displayName,        input_.accountLine,
                                  input_.photoUrl.trimmed(), initialChar(input_.displayName),
                                  drawnCollapsed_,           dark_};
  auto *account = new SidebarAccountFooter(footer, content_);
  tooltip_beside::install(account, this);
  connect(account, &QAbstractButton::clicked, this, &DesktopSidebar::accountRequested);
  column->addWidget(account);
  frameLayout_->addWidget(content_);
  content_->show();
}

QWidget *DesktopSidebar::buildHeader(QWidget *parent) {
  const Palette colors = Palette::of(dark_);
  auto *header = new QWidget(parent);
  header->setObjectName(QStringLiteral("sidebarHeader"));
  auto *row = new QHBoxLayout(header);
  row->setContentsMargins(12, 14, 12, 14);
  row->setSpacing(10);
  if (drawnCollapsed_) {
    auto *expand =
        iconButton(QStringLiteral("menu"), colors.slate, QStringLiteral(u"توسيع القائمة الجانبية (Ctrl+B)"), header);
    expand->setObjectName(QStringLiteral("sidebarToggle"));
    tooltip_beside::install(expand, this);
    connect(expand, &QToolButton::clicked, this, &DesktopSidebar::toggle);
    row->addWidget(expand, 0, Qt::AlignCenter);
    return header;
  }
  row->addWidget(brandBadge(header), 0, Qt::AlignTop);
  auto *titles = new QVBoxLayout;
  titles->setSpacing(0);
  titles->addWidget(styledLabel(QStringLiteral(u"مساحة العمل"), 14, QFont::ExtraBold, colors.title, header));
  auto *mode = styledLabel(input_.modeLabel, 11, QFont::DemiBold, colors.caption, header);
  mode->setObjectName(QStringLiteral("sidebarModeLabel"));
  mode->setWordWrap(true);
  mode->setMaximumHeight(2 * mode->fontMetrics().lineSpacing());
  titles->addWidget(mode);
  row->addLayout(titles, 1);
  auto *collapse =
      iconButton(QStringLiteral("menu_open"), colors.slate, QStringLiteral(u"طيّ القائمة الجانبية (Ctrl+B)"), header);
  collapse->setObjectName(QStringLiteral("sidebarToggle"));
  tooltip_beside::install(collapse, this);
  connect(collapse, &QToolButton::clicked, this, &DesktopSidebar::toggle);
  row->addWidget(collapse, 0, Qt::AlignTop);
  return header;
}

QWidget *DesktopSidebar::buildList(QWidget *parent) {
  const Palette colors = Palette::of(dark_);
  auto *scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  makeScrollTransparent(scroll);
  auto *list = new QWidget(scroll);
  auto *column = new QVBoxLayout(list);
  const int side = drawnCollapsed_ ? 12 : 10;
  column->setContentsMargins(side, 10, side, 10);
  column->setSpacing(4);
  auto caption = [&](const char16_t *value) {
    if (drawnCollapsed_) return;
    auto *label = styledLabel(QString::fromUtf16(value), 11, QFont::Bold, colors.caption, list);
    label->setContentsMargins(8, 6, 8, 4);
    column->addWidget(label);
  };

  caption(u"التنقل الرئيسي");
  for (int i = 0; i < input_.items.size(); ++i) {
    const DesktopSidebarItem &item = input_.items[i];
    const bool selected = i == input_.selectedIndex;
    SidebarTileLook look;
    look.icon = selected ? item.filledIcon : item.outlinedIcon;
    look.label = item.label;
    look.collapsed = drawnCollapsed_;
    look.selected = selected;
    look.iconSize = drawnCollapsed_ ? 21 : 20;
    look.iconColor = selected ? QColor(BrandColors::amber) : colors.slate;
    look.textColor = selected ? QColor(Qt::white) : colors.slate;
    look.fill = selected ? colors.selectedFill : QColor();
    look.hover = colors.hover;
    look.tooltipDelayMs = navTooltipDelayMs;
    look.tipBeside = this;
    auto *tile = new SidebarTile(look, 44, list);
    tile->setObjectName(QStringLiteral("sidebarNavTile"));
    tile->setToolTip(withKeys(item.label, QStringLiteral("Ctrl+%1").arg(i + 1)));
    connect(tile, &QAbstractButton::clicked, this, [this, i] { emit tabSelected(i); });
    column->addWidget(tile);
  }

  column->addSpacing(6);
  column->addWidget(new Divider(list));
  column->addSpacing(6);
  caption(u"أدوات سطح المكتب");
  for (const QuickAction &action : kQuickActions) {
    SidebarTileLook look;
    look.icon = QString::fromLatin1(action.icon);
    look.label = QString::fromUtf16(action.label);
    look.collapsed = drawnCollapsed_;
    look.iconSize = drawnCollapsed_ ? 19 : 18;
    look.iconColor = readableAccent(AppTheme::colors(dark_), QColor(action.accent));
    look.textColor = colors.slate;
    look.hover = colors.hover;
    look.tipBeside = this;
    auto *tile = new SidebarTile(look, 40, list);
    tile->setObjectName(QStringLiteral("sidebarQuickTile"));
    if (drawnCollapsed_) tile->setToolTip(look.label);
    connect(tile, &QAbstractButton::clicked, this, action.signal);
    column->addWidget(tile);
  }
  column->addStretch(1);
  scroll->setWidget(list);
  return scroll;
}

#include "moc_desktop_sidebar.cpp"
