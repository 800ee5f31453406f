#include "services_ui/grade_picker_sheet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/core/detached_task.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/divider.h"
#include "platform/ui/icons.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"
#include "services_ui/grade_option_tile.h"
#include "services/grade_preference_service.h"
#include "platform/ui/style_role.h"

namespace {
constexpr int kRowGap = 8;
// The sheet's handle and margins around the content.
constexpr int kSheetChrome = 48;
}  // namespace

GradePickerSheet::GradePickerSheet(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("gradePickerSheet"));
  const ThemeColors colors = AppTheme::current();
  const std::optional<GradeOption> current = GradePreferenceService::currentGradeNotifier().value();

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(12);

  auto *header = new QHBoxLayout;
  header->setSpacing(12);
  auto *icon = new QLabel(this);
  icon->setPixmap(Icons::pixmap(QStringLiteral("school"), colors.primary, 28, devicePixelRatioF()));
  header->addWidget(icon, 0, Qt::AlignTop);
  auto *titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto *title = new QLabel(QStringLiteral(u"اختر صفك الدراسي"), this);
  setTextRole(title, TextRole::title);
  auto *line = new QLabel(QStringLiteral(u"لتخصيص الكتب، المذكرات، ومنشورات المعلمين المناسبة لك"), this);
  setStyleRole(line, StyleRole::secondaryText);
  line->setWordWrap(true);
  titles->addWidget(title);
  titles->addWidget(line);
  header->addLayout(titles, 1);
  if (current) {
    clear_ = new QPushButton(QStringLiteral(u"إلغاء التحديد"), this);
    clear_->setObjectName(QStringLiteral("clearGradeButton"));
    clear_->setCursor(Qt::PointingHandCursor);
    applyAccentLook(clear_, colors.secondary, AccentLook::text);
    connect(clear_, &QPushButton::clicked, this, [this] {
      runDetached(GradePreferenceService::clearGrade());
      BottomSheet::dismiss(this);
    });
    header->addWidget(clear_, 0, Qt::AlignTop);
  }
  column->addLayout(header);

  column->addWidget(new Divider(this));

  auto *scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("gradePickerList"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  makeScrollTransparent(scroll);
  auto *list = new QWidget(scroll);
  auto *rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 4, 0);
  rows->setSpacing(kRowGap);
  for (const GradeOption &option : GradePreferenceService::allGrades()) {
    auto *tile = new GradeOptionTile(option, option.color, colors.dark, list);
    tile->setMarked(current && current->gradeId == option.gradeId);
    connect(tile, &QAbstractButton::clicked, this, [this, option] {
      // Not awaited: the sheet closes while the preference is written.
      runDetached(GradePreferenceService::setGrade(option));
      BottomSheet::finish(this, option);
    });
    rows->addWidget(tile);
    tiles_ << tile;
  }
  rows->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
}

QSize GradePickerSheet::sizeHint() const {
  const int rowsHeight = static_cast<int>(tiles_.size()) * (GradeOptionTile::height + kRowGap);
  const int natural = 120 + rowsHeight;
  const QWidget *host = OverlayHost::of(const_cast<GradePickerSheet *>(this));
  const int cap = host && host != this ? host->height() * 8 / 10 - kSheetChrome : natural;
  return QSize(QWidget::sizeHint().width(), qMax(160, qMin(natural, cap)));
}

bool GradePickerSheet::event(QEvent *event) {
  // The height cap depends on the covered area: work it out again once the sheet is placed
  // in it and whenever it is resized.
  if (event->type() == QEvent::ParentChange) {
    delete hostWatcher_;
    hostWatcher_ = nullptr;
    if (QWidget *host = OverlayHost::of(this); host && host != this) {
      hostWatcher_ = new HostResizeWatcher(host, this, [this] { updateGeometry(); });
    }
    updateGeometry();
  }
  return QWidget::event(event);
}

QCoro::Task<std::optional<GradeOption>> GradePickerSheet::pick(QWidget *context) {
  co_return co_await BottomSheet::show<GradeOption>(context, new GradePickerSheet);
}

#include "moc_grade_picker_sheet.cpp"
