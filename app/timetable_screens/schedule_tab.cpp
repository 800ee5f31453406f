#include "timetable_screens/schedule_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "curriculum/curriculum_map_service.h"
#include "platform/core/arabic_count.h"
#include "platform/core/bidi_text.h"
#include "platform/core/detached_task.h"
#include "platform/ui/tappable_card.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/icons.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"
#include "timetable/school_timetable_service.h"
#include "timetable/weekly_schedule_pdf_builder.h"
#include "timetable_screens/schedule_and_cards_state.h"
#include "timetable_screens/schedule_dialogs.h"
#include "platform/ui/style_role.h"

namespace {

QPushButton *brandButton(const QString &text, const QString &objectName, const QString &icon, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(objectName);
  button->setCursor(Qt::PointingHandCursor);
  applyAccentLook(button, AppTheme::current().brand, AccentLook::filled, icon, 10);
  return button;
}

// The square at the start of a period card: its ordinal, on navy when the period is taught.
QLabel *ordinalSquare(const QString &text, bool taught, QWidget *parent) {
  auto *square = new IconBadge(44, parent);
  square->setObjectName(QStringLiteral("periodOrdinal"));
  square->setCornerRadius(10);
  square->setAccent([taught](const ThemeColors &c) { return taught ? c.brand : c.pill; }, IconBadge::Fill::filled);
  square->setMarkColor([taught](const ThemeColors &c) { return taught ? c.onBrand : c.onPill; });
  square->setMark(text, 0, true);
  return square;
}

QScrollArea *scrolling(QWidget *content, QWidget *parent) {
  auto *scroll = new QScrollArea(parent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  makeScrollTransparent(scroll);
  return scroll;
}

}  // namespace

ScheduleTab::ScheduleTab(ScheduleAndCardsState *state, QWidget *parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("scheduleTab"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(10);
  body_ = column;
  rebuild();
  // Cards and buttons pick their accents from the theme in use: a switch builds them again.
  AppTheme::onSwitch(this, [this] { rebuild(); });
}

void ScheduleTab::rebuild() {
  clearLayout(body_);
  // The two halves of the mode switch; the current one filled in the brand's navy.
  auto *modes = new QHBoxLayout;
  modes->setSpacing(8);
  const struct {
    int mode;
    const char16_t *label;
    const char *objectName;
    const char *icon;
  } halves[] = {{ScheduleAndCardsState::groupsMode, u"جدول المجموعات والدروس", "groupsModeButton", "groups"},
                {ScheduleAndCardsState::schoolMode, u"جدول حصص المدرسة", "schoolModeButton", "school"}};
  for (const auto &half : halves) {
    auto *button = new QPushButton(QString::fromUtf16(half.label), this);
    button->setObjectName(QString::fromLatin1(half.objectName));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    const bool current = state_->scheduleMode() == half.mode;
    applyAccentLook(button, AppTheme::current().brand, current ? AccentLook::filled : AccentLook::neutral,
                    QString::fromLatin1(half.icon), 10);
    connect(button, &QPushButton::clicked, this, [this, mode = half.mode] { state_->setScheduleMode(mode); });
    modes->addWidget(button, 1);
  }
  body_->addLayout(modes);
  if (state_->scheduleMode() == ScheduleAndCardsState::schoolMode)
    buildSchoolView(body_);
  else
    buildGroupsView(body_);
}

void ScheduleTab::buildSchoolView(QVBoxLayout *into) {
  auto *top = new QHBoxLayout;
  QStringList days;
  for (int day = 0; day < 5; ++day) days << schedule_dialogs::schoolDayName(day);
  auto *chips = new ChoiceChips(days, ChoiceChips::Mode::single, this);
  chips->setObjectName(QStringLiteral("schoolDayChips"));
  chips->setSelected({state_->selectedSchoolDay()});
  connect(chips, &ChoiceChips::selectionChanged, this, [this](const QList<int> &chosen) {
    if (!chosen.isEmpty()) state_->setSelectedSchoolDay(chosen.first());
  });
  top->addWidget(chips, 1);
  QPushButton *pdf =
      brandButton(QStringLiteral("English PDF"), QStringLiteral("englishPdfButton"), QStringLiteral("article"), this);
  connect(pdf, &QPushButton::clicked, this, &ScheduleTab::exportSchoolPdf);
  top->addWidget(pdf);
  into->addLayout(top);

  auto *info = new CardFrame(this, 10);
  info->setObjectName(QStringLiteral("timetableInfoStrip"));
  info->setFill([](const ThemeColors &c) { return c.selectionTint; });
  auto *infoRow = new QVBoxLayout(info);
  infoRow->setContentsMargins(12, 8, 12, 8);
  infoRow->addWidget(readingSideLabel(
      QStringLiteral(
          u"جدول حصصك المدرسية (%1 أسبوعياً) — اضغط على أي حصة لإضافة الفصل والصف وتصديره PDF إنجليزي لدفتر التحضير.")
          .arg(arabicCount(state_->timetable().size(), arabic_nouns::session)),
      info));
  into->addWidget(info);

  auto *list = new QWidget(this);
  auto *rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(8);
  const int day = state_->selectedSchoolDay();
  for (int period = 1; period <= 7; ++period) {
    const std::optional<SchoolTimetableSlot> slot = state_->slotAt(day, period);
    auto *card = new TappableCard([this, day, period] { openPeriod(day, period); }, list);
    card->setObjectName(QStringLiteral("periodCard%1").arg(period));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    row->addWidget(ordinalSquare(schedule_dialogs::periodOrdinal(period), slot.has_value(), card));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    if (slot) {
      texts->addWidget(
          textLabel(QStringLiteral(u"فصل ") + bidi::isolateOwnDirection(slot->classLabel), TextRole::label, card));
      texts->addWidget(captionLabel(CurriculumMapService::gradeMapFor(slot->gradeId).titleAr, card));
    } else {
      texts->addWidget(captionLabel(QStringLiteral(u"حصة شاغرة (اضغط للتسجيل)"), card));
    }
    row->addLayout(texts, 1);
    auto *mark = new QLabel(card);
    mark->setPixmap(
        Icons::pixmap(slot ? QStringLiteral("edit") : QStringLiteral("add"), AppTheme::current().primary, 20));
    row->addWidget(mark);
    rows->addWidget(card);
  }
  rows->addStretch(1);
  into->addWidget(scrolling(list, this), 1);
}

void ScheduleTab::buildGroupsView(QVBoxLayout *into) {
  const QList<TeacherGroup> &groups = state_->groups();
  auto *top = new QHBoxLayout;
  auto *chips = new ChoiceChips(WeeklySchedulePdfBuilder::weekDays(), ChoiceChips::Mode::single, this);
  chips->setObjectName(QStringLiteral("weekdayChips"));
  chips->setSelected({int(WeeklySchedulePdfBuilder::weekDays().indexOf(state_->selectedWeekday()))});
  connect(chips, &ChoiceChips::selectionChanged, this, [this](const QList<int> &chosen) {
    if (!chosen.isEmpty()) state_->setSelectedWeekday(WeeklySchedulePdfBuilder::weekDays().at(chosen.first()));
  });
  top->addWidget(chips, 1);
  QPushButton *pdf =
      brandButton(QStringLiteral("PDF"), QStringLiteral("groupsPdfButton"), QStringLiteral("article"), this);
  pdf->setEnabled(!groups.isEmpty());
  connect(pdf, &QPushButton::clicked, this, &ScheduleTab::exportGroupsPdf);
  top->addWidget(pdf);
  into->addLayout(top);

  if (groups.isEmpty()) {
    auto *empty = captionLabel(QStringLiteral(u"لا توجد مجموعات مسجلة لعرض جدولها الأسبوعي."), this, true);
    empty->setObjectName(QStringLiteral("noGroupsNote"));
    empty->setAlignment(Qt::AlignCenter);
    into->addWidget(empty, 1);
    return;
  }

  auto *list = new QWidget(this);
  auto *rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(8);
  const QList<TeacherGroup> ofDay = WeeklySchedulePdfBuilder::groupsForDay(groups, state_->selectedWeekday());
  auto *heading =
      textLabel(QStringLiteral(u"مجموعات يوم ") + state_->selectedWeekday() + QStringLiteral(" (%1)").arg(ofDay.size()),
                TextRole::subtitle, list);
  heading->setObjectName(QStringLiteral("dayHeading"));
  rows->addWidget(heading);
  for (const TeacherGroup &group : ofDay) {
    auto *card = new CardFrame(list, 12);
    card->setObjectName(QStringLiteral("dayGroupCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 12, 8);
    auto *badge = new IconBadge(36, card);
    badge->setAccent([](const ThemeColors &c) { return c.brand; }, IconBadge::Fill::filled);
    badge->setIconName(QStringLiteral("schedule"), 20);
    row->addWidget(badge);
    auto *texts = new QVBoxLayout;
    texts->addWidget(textLabel(bidi::rightToLeftLine(group.name), TextRole::label, card));
    texts->addWidget(captionLabel(bidi::rightToLeftLine(group.scheduleLabel) + QStringLiteral(u" • ") +
                                      arabicCount(group.students.size(), arabic_nouns::student),
                                  card));
    row->addLayout(texts, 1);
    auto *edit = new QPushButton(card);
    edit->setObjectName(QStringLiteral("editDayGroupSchedule"));
    edit->setToolTip(QStringLiteral(u"تعديل الموعد"));
    edit->setFixedSize(34, 34);
    applyAccentLook(edit, AppTheme::current().primary, AccentLook::tinted, QStringLiteral("edit"), 17);
    connect(edit, &QPushButton::clicked, this, [this, id = group.id] { openGroupSchedule(id); });
    row->addWidget(edit);
    rows->addWidget(card);
  }
  if (ofDay.isEmpty()) {
    auto *none = new CardFrame(list, 10);
    none->setObjectName(QStringLiteral("noDayGroupsBox"));
    none->setFill([](const ThemeColors &c) { return c.pill; });
    auto *box = new QVBoxLayout(none);
    box->setContentsMargins(12, 10, 12, 10);
    box->addWidget(readingSideLabel(
        QStringLiteral(
            u"لا توجد مجموعات مطابقة لاسم هذا اليوم في المواعيد. يمكنك تعديل موعد أي مجموعة بالأسفل ليظهر هنا."),
        none));
    rows->addWidget(none);
  }
  rows->addSpacing(6);
  rows->addWidget(textLabel(QStringLiteral(u"كافة المجموعات ومواعيدها"), TextRole::subtitle, list));
  for (const TeacherGroup &group : groups) {
    auto *card = new CardFrame(list, 10);
    card->setObjectName(QStringLiteral("allGroupCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 6, 12, 6);
    auto *texts = new QVBoxLayout;
    texts->addWidget(textLabel(bidi::rightToLeftLine(group.name), TextRole::label, card));
    auto *when =
        captionLabel(group.scheduleLabel.isEmpty() ? QStringLiteral(u"لم يُحدد موعد بعد") : group.scheduleLabel, card);
    when->setObjectName(QStringLiteral("groupScheduleText"));
    texts->addWidget(when);
    row->addLayout(texts, 1);
    auto *edit = new QPushButton(QStringLiteral(u"تعديل الموعد"), card);
    edit->setObjectName(QStringLiteral("editGroupSchedule"));
    setStyleRole(edit, StyleRole::text);
    connect(edit, &QPushButton::clicked, this, [this, id = group.id] { openGroupSchedule(id); });
    row->addWidget(edit);
    rows->addWidget(card);
  }
  rows->addStretch(1);
  into->addWidget(scrolling(list, this), 1);
}

void ScheduleTab::openPeriod(int dayIndex, int period) {
  runDetached([](QPointer<ScheduleTab> self, int day, int period) -> QCoro::Task<> {
    const auto result = co_await schedule_dialogs::editSchoolSlot(self, day, period, self->state_->slotAt(day, period));
    if (!self || !result) co_return;
    if (result->action == PeriodDialogResult::Action::remove)
      co_await self->state_->removePeriod(day, period);
    else
      co_await self->state_->savePeriod(day, period, result->classLabel, result->gradeId);
  }(this, dayIndex, period));
}

void ScheduleTab::openGroupSchedule(const QString &groupId) {
  runDetached([](QPointer<ScheduleTab> self, QString id) -> QCoro::Task<> {
    const QList<TeacherGroup> &groups = self->state_->groups();
    const auto found = std::find_if(groups.cbegin(), groups.cend(), [&](const TeacherGroup &g) { return g.id == id; });
    if (found == groups.cend()) co_return;
    const std::optional<QString> label =
        co_await schedule_dialogs::editGroupSchedule(self, found->name, found->scheduleLabel);
    if (!self || !label) co_return;
    co_await self->state_->saveGroupSchedule(id, *label);
  }(this, groupId));
}

void ScheduleTab::exportSchoolPdf() {
  runDetached([](QPointer<ScheduleTab> self) -> QCoro::Task<> {
    const QByteArray bytes = co_await SchoolTimetableService::buildOfficialEnglishTimetablePdf(
        self->state_->timetable(), self->state_->teacherEnglishName(), self->state_->schoolEnglishName());
    pdf_output::share(bytes, QStringLiteral("Official_School_Timetable.pdf"));
  }(this));
}

void ScheduleTab::exportGroupsPdf() {
  runDetached([](QPointer<ScheduleTab> self) -> QCoro::Task<> {
    const QByteArray bytes =
        co_await WeeklySchedulePdfBuilder::buildSchedulePdf(self->state_->groups(), self->state_->teacherName());
    pdf_output::share(bytes, QStringLiteral("Weekly_Groups_Schedule.pdf"));
  }(this));
}

#include "moc_schedule_tab.cpp"
