#include "timetable_screens/teacher_schedule_and_cards_page.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/core/detached_task.h"
#include "platform/ui/icon_tab_bar.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "timetable_screens/cards_tab.h"
#include "timetable_screens/schedule_tab.h"
#include "platform/ui/style_role.h"

namespace {
constexpr int kLoadingPage = 0, kTabsPage = 1;
}

TeacherScheduleAndCardsPage::TeacherScheduleAndCardsPage(const ScheduleAndCardsInputs &inputs, QWidget *parent)
    : QWidget(parent), state_(new ScheduleAndCardsState(inputs, this)) {
  setObjectName(QStringLiteral("teacherScheduleAndCardsPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new PageAppBar(QStringLiteral(u"جدول الحصص وكروت الطلاب QR"), this));
  tabs_ = new IconTabBar(this);
  tabs_->setObjectName(QStringLiteral("scheduleAndCardsTabs"));
  tabs_->setExpanding(true);
  tabs_->addTab(QStringLiteral(u"الجدول الأسبوعي"));
  tabs_->addTab(QStringLiteral(u"كروت الطلاب QR"));
  AppTheme::follow(tabs_, [tabs = tabs_] {
    const QColor color = AppTheme::current().onSurface;
    tabs->setTabGlyph(0, Icons::icon(QStringLiteral("event"), color));
    tabs->setTabGlyph(1, Icons::icon(QStringLiteral("qr_code"), color));
  });
  tabs_->setCurrentIndex(std::clamp(inputs.initialTab, 0, 1));
  column->addWidget(tabs_);
  // What the stores kept aside when they could not read an entry: said here, never wiped.
  notice_ = readingSideLabel(QString(), this);
  notice_->setObjectName(QStringLiteral("storeNotice"));
  setStyleRole(notice_, StyleRole::dangerText);
  notice_->setContentsMargins(16, 8, 16, 0);
  notice_->hide();
  column->addWidget(notice_);

  auto *outer = new QStackedWidget(this);
  auto *loading = captionLabel(QStringLiteral(u"جارٍ التحميل..."), outer);
  loading->setObjectName(QStringLiteral("scheduleLoading"));
  loading->setAlignment(Qt::AlignCenter);
  outer->addWidget(loading);
  pages_ = new QStackedWidget(outer);
  scheduleTab_ = new ScheduleTab(state_, pages_);
  cardsTab_ = new CardsTab(state_, pages_);
  pages_->addWidget(scheduleTab_);
  pages_->addWidget(cardsTab_);
  pages_->setCurrentIndex(tabs_->currentIndex());
  outer->addWidget(pages_);
  outer->setCurrentIndex(kLoadingPage);
  column->addWidget(outer, 1);
  connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
  connect(state_, &ScheduleAndCardsState::changed, this, [this, outer] {
    outer->setCurrentIndex(state_->loading() ? kLoadingPage : kTabsPage);
    refresh();
  });
  runDetached([](QPointer<TeacherScheduleAndCardsPage> self) -> QCoro::Task<> {
    co_await self->state_->load();
    if (self) emit self->loaded();
  }(this));
}

int TeacherScheduleAndCardsPage::currentTab() const { return tabs_->currentIndex(); }
void TeacherScheduleAndCardsPage::showTab(int index) { tabs_->setCurrentIndex(std::clamp(index, 0, 1)); }

void TeacherScheduleAndCardsPage::refresh() {
  const QStringList &notices = state_->notices();
  notice_->setText(notices.join(QLatin1Char('\n')));
  notice_->setVisible(!notices.isEmpty());
  scheduleTab_->rebuild();
  cardsTab_->rebuild();
}

#include "moc_teacher_schedule_and_cards_page.cpp"
