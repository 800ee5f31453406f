/*
 * Shows the active exam target with the days left and lets the user swap it through a bottom
 * sheet. The constructor builds empty labels once, and rebuild() fills them from
 * StudyToolsService, so each change of target or grade only needs another rebuild(). The first
 * fill happens at once and a second follows when the service's init() has finished. The picker is
 * a coroutine that hands back a row index, which selectExam() receives. Coroutines here hold the
 * card through a QPointer, because it may be destroyed while they are suspended.
 */
#include "study_tools_screens/exam_countdown_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/card_elevation.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/text_role.h"
#include "services/grade_preference_service.h"
#include "study_tools/study_tools_service.h"
#include "study_tools_screens/study_timer_page.h"

ExamCountdownCard::ExamCountdownCard(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("examCountdownCard"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // A deep blue diagonal gradient in light mode, dark slate in dark mode, lifted by a soft shadow.
  auto *card =
      new GradientCard({[](const ThemeColors &c) { return c.dark ? c.surface : QColor(ThemeAccents::heroNavy); },
                        [](const ThemeColors &c) { return c.dark ? c.background : QColor(ThemeAccents::royalNavy); }},
                       GradientCard::From::topRight, this, 18);
  card->setObjectName(QStringLiteral("countdownFace"));
  CardElevation::elevate(card);
  outer->addWidget(card);
  auto *column = new QVBoxLayout(card);
  auto *header = new QHBoxLayout;
  // Kept under its own type for setAccent(); the icon_ member holds it as a plain QLabel, which is
  // enough for rebuild() to swap the pixmap.
  auto *icon = new IconBadge(40, card);
  icon->setAccent([](const ThemeColors &c) { return c.onBrand; }, IconBadge::Fill::tinted, 0.16);
  icon_ = icon;
  header->addWidget(icon_);
  auto *titles = new QVBoxLayout;
  title_ = textLabel(QString(), TextRole::subtitle, card);
  title_->setObjectName(QStringLiteral("countdownTitle"));
  subtitle_ = textLabel(QString(), TextRole::caption, card);
  titles->addWidget(title_);
  titles->addWidget(subtitle_);
  header->addLayout(titles, 1);
  auto *change = flatButton(QStringLiteral(u"تغيير"), card, QStringLiteral("swap_horiz"));
  change->setObjectName(QStringLiteral("changeTargetButton"));
  applyAccentLook(change, Qt::white, AccentLook::overlay, QStringLiteral("swap_horiz"), 8);
  header->addWidget(change);
  column->addLayout(header);
  auto *row = new QHBoxLayout;
  strip_ = new QLabel(card);
  strip_->setObjectName(QStringLiteral("countdownStrip"));
  strip_->setTextFormat(Qt::RichText);
  strip_->setWordWrap(true);
  row->addWidget(strip_, 1);
  auto *timer = new QPushButton(QStringLiteral(u"مؤقت التركيز"), card);
  timer->setObjectName(QStringLiteral("openFocusTimerButton"));
  applyAccentLook(timer, QColor(ThemeAccents::mint), AccentLook::filled, QStringLiteral("progress"));
  row->addWidget(timer);
  column->addLayout(row);

  // Both the click handler and the init coroutine below test this pointer before they touch the
  // card.
  QPointer<ExamCountdownCard> self(this);
  connect(change, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->showTargetPicker());
  });
  // Without a root navigator the tap does nothing, and no page is created that nobody would own.
  connect(timer, &QPushButton::clicked, this, [] {
    if (Navigator::root()) Navigator::root()->push(new StudyTimerPage);
  });
  GradePreferenceService::currentGradeNotifier().listen(this, [this] { rebuild(); });
  // Must come after the labels exist. It fills the card before init() has completed, so the face
  // is not blank in the meantime.
  rebuild();
  // The card is passed as a parameter and not captured: parameters live in the coroutine frame,
  // while captures belong to the temporary lambda and would be gone after the first suspension.
  runDetached([](QPointer<ExamCountdownCard> card) -> QCoro::Task<> {
    co_await StudyToolsService::init();
    if (card) card->rebuild();
  }(self));
}

// Shares the limit of 1 with suffixText(), so number and wording switch together: 5 gives "5" with
// the days-left suffix, while 0 or -2 gives the "today" word with the good-luck suffix.
QString ExamCountdownCard::countText(int days) { return days < 1 ? QStringLiteral(u"اليوم!") : QString::number(days); }
// Both suffixes begin with a space because the strip's template puts them directly after the
// closing bold tag.
QString ExamCountdownCard::suffixText(int days) {
  return days < 1 ? QStringLiteral(u" بالتوفيق في الامتحان!") : QStringLiteral(u" يوماً متبقية للاستعداد");
}

void ExamCountdownCard::rebuild() {
  const ExamTarget target = StudyToolsService::getActiveExamTarget();
  const int days = target.daysRemaining();
  // The pixmap is rendered for the screen's pixel ratio, so the 24-unit icon stays sharp on
  // high-density displays.
  icon_->setPixmap(Icons::pixmap(target.icon, Qt::white, 24, devicePixelRatioF()));
  title_->setText(target.title);
  subtitle_->setText(target.subtitle);
  // The label is rich text, so both parts are escaped before they enter the markup. The
  // three-argument arg() fills the places in one pass, by number and not by position: %3, the
  // colour, comes first in the string.
  strip_->setText(
      QStringLiteral(u"متبقي: <b style='color:%3; font-size:18px'>%1</b>%2")
          .arg(countText(days).toHtmlEscaped(), suffixText(days).toHtmlEscaped(), QColor(ThemeAccents::gold).name()));
}

// Suspends until the sheet closes, so it must be started through runDetached() or awaited.
QCoro::Task<> ExamCountdownCard::showTargetPicker() {
  QPointer<ExamCountdownCard> self(this);
  auto *frame = new SheetFrame(QStringLiteral(u"اختر موعد الامتحان المستهدف:"));
  frame->setObjectName(QStringLiteral("examTargetPicker"));
  frame->setLayoutDirection(Qt::RightToLeft);
  const QString activeTitle = StudyToolsService::getActiveExamTarget().title;
  const QList<ExamTarget> &exams = StudyToolsService::defaultExams();
  for (int i = 0; i < exams.size(); ++i) {
    const ExamTarget &t = exams.at(i);
    // Targets are matched by title, so titles have to be distinct for exactly one row to be
    // marked.
    const bool current = t.title == activeTitle;
    auto *row = new QPushButton(frame);
    row->setObjectName(QStringLiteral("examTarget_%1").arg(i));
    row->setText(t.title + QLatin1Char('\n') + t.subtitle + QStringLiteral("   ") +
                 arabicCount(t.daysRemaining(), arabic_nouns::day));
    row->setCheckable(true);
    row->setChecked(current);
    setTextOnReadingSide(row, ButtonPadding::roomy);
    applyAccentLook(row, current ? QColor(ThemeAccents::blue) : QColor(ThemeAccents::neutralGrey),
                    current ? AccentLook::tinted : AccentLook::neutral, t.icon);
    if (current) {
      QFont heaviest = row->font();
      heaviest.setWeight(QFont::Black);
      row->setFont(heaviest);
    }
    // The row's index in defaultExams() is the sheet's result. Its int type has to agree with
    // show<int>() below.
    QObject::connect(row, &QPushButton::clicked, row, [row, i] { BottomSheet::finish(row, i); });
    frame->column()->addWidget(row);
  }
  const std::optional<int> picked = co_await BottomSheet::show<int>(this, frame);
  // No value means no row was picked, and the target stays as it was. The card is tested too,
  // since it may have gone while the sheet was open.
  if (!picked || !self) co_return;
  runDetached(StudyToolsService::selectExam(*picked));
  self->rebuild();
}

#include "moc_exam_countdown_card.cpp"
