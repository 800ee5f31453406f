#include "academy_screens/my_teacher_hub_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "academy/academy_loader.h"
#include "academy_screens/teacher_academy_portal_page.h"
#include "platform/core/brand_colors.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/divider.h"
#include "platform/ui/icons.h"

namespace {
const QColor kHubGreen(ThemeAccents::emerald);
const QColor kHubNavy(BrandColors::navy);

int hubClamped(int value) { return std::clamp(value, 0, 1); }

void hubPillLook(QPushButton *pill, const QColor &color, const QString &icon, bool selected) {
  // The segment in use is filled with its colour; the other is quiet text.
  applyAccentLook(pill, selected ? color : AppTheme::current().caption,
                  selected ? AccentLook::filled : AccentLook::text, icon, 12, AccentPadding::roomy);
  pill->setIconSize({20, 20});
}
}  // namespace

MyTeacherHubPage::MyTeacherHubPage(MyTeacherHubInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("myTeacherHubPage"));
  // Reading the preference store cannot wait on this machine: the segment is decided at once.
  academyKnown_ = academy_loader::hasRememberedAcademy();
  segment_ = inputs_.requestedTab ? hubClamped(*inputs_.requestedTab) : (academyKnown_ ? 1 : 0);

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *bar = new QWidget(this);
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(10, 8, 10, 8);
  bookingPill_ = new QPushButton(QStringLiteral(u"احجز مع معلم"), bar);
  bookingPill_->setObjectName(QStringLiteral("hubBookingSegment"));
  academyPill_ = new QPushButton(bar);
  academyPill_->setObjectName(QStringLiteral("hubAcademySegment"));
  row->addWidget(bookingPill_, 1);
  row->addWidget(academyPill_, 1);
  auto *directory = new QToolButton(bar);
  directory->setObjectName(QStringLiteral("hubDirectory"));
  directory->setToolTip(QStringLiteral(u"دليل المعلمين وصفحاتهم"));
  directory->setIcon(Icons::icon(QStringLiteral("person"), kHubNavy));
  directory->setEnabled(static_cast<bool>(inputs_.onOpenDirectory));
  connect(directory, &QToolButton::clicked, this, [this] {
    if (inputs_.onOpenDirectory) inputs_.onOpenDirectory();
  });
  row->addWidget(directory);
  column->addWidget(bar);
  column->addWidget(new Divider(this));
  connect(bookingPill_, &QPushButton::clicked, this, [this] { setSegment(0); });
  connect(academyPill_, &QPushButton::clicked, this, [this] { setSegment(1); });

  sides_ = new QStackedWidget(this);
  QWidget *booking = inputs_.bookingPage ? inputs_.bookingPage() : nullptr;
  sides_->addWidget(booking ? booking : new QWidget);
  QPointer<MyTeacherHubPage> self(this);
  TeacherAcademyPortalInputs portal;
  portal.embedded = true;
  portal.onLoaded = [self](bool loaded) {
    if (!self || self->academyKnown_ == loaded) return;
    self->academyKnown_ = loaded;
    self->refreshSegments();
  };
  portal_ = new TeacherAcademyPortalPage(std::move(portal), sides_);
  sides_->addWidget(portal_);
  column->addWidget(sides_, 1);
  refreshSegments();
  AppTheme::onSwitch(this, [this] { refreshSegments(); });
}

QString MyTeacherHubPage::academySegmentLabel() const {
  return academyKnown_ ? QStringLiteral(u"أكاديمية معلمي") : QStringLiteral(u"لدي كود معلم");
}

void MyTeacherHubPage::setSegment(int segment) {
  segment_ = hubClamped(segment);
  refreshSegments();
}

void MyTeacherHubPage::setRequestedTab(std::optional<int> requested) {
  if (requested && requested != inputs_.requestedTab) setSegment(*requested);
  inputs_.requestedTab = requested;
}

void MyTeacherHubPage::refreshSegments() {
  academyPill_->setText(academySegmentLabel());
  hubPillLook(bookingPill_, kHubGreen, QStringLiteral("event"), segment_ == 0);
  hubPillLook(academyPill_, kHubNavy, QStringLiteral("school"), segment_ == 1);
  sides_->setCurrentIndex(segment_);
}

#include "moc_my_teacher_hub_page.cpp"
