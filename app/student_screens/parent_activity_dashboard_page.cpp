/*
 * Builds a scrolling right-to-left page that opens with a spinner and then swaps it for the
 * figures, the day line and the log entries. The constructor lays out the frame and starts
 * loadData(), which reads the activity log, waits for the optional review statuses and the
 * downloaded ids, and hands the totals to showData(). The free functions turn a number or a log
 * entry into a card. The log is read a single time, so later changes to it do not reach an open
 * page. showData() counts on running once, with the spinner still at the top of body_.
 */
#include "student_screens/parent_activity_dashboard_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include "library/downloads_service.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icons.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/text_role.h"
#include "students/activity_days.h"
#include "students/activity_log_service.h"
#include "platform/ui/style_role.h"
#include "student_screens/student_screens_log.h"

namespace {
struct EntryLook {
  QRgb color;
  // Points at a string literal, which lives as long as the program, so the struct can be returned
  // and copied freely.
  const char *icon;
};

// A type not named here still gets a look, navy with a check mark, so an entry of a new kind is
// shown without a change to this function.
EntryLook lookFor(const QString &type) {
  if (type == QStringLiteral("download")) return {ThemeAccents::emerald, "download"};
  if (type == QStringLiteral("read")) return {ThemeAccents::navy, "menu_book"};
  if (type == QStringLiteral("quiz")) return {ThemeAccents::brightIndigo, "quiz"};
  return {ThemeAccents::navy, "check_circle"};
}

// An empty third leaves its line out altogether, so such a card has no child named "third". The
// value label and the icon take the same colour as the border.
QWidget *statCard(const QString &label, int value, const QString &third, QRgb rgb, const QString &name,
                  const char *iconName, QWidget *parent) {
  const QColor color(rgb);
  auto *card = new CardFrame(parent, 14);
  card->setObjectName(name);
  card->setFill({});
  card->setBorder(CardFrame::fixed(color, 0.35));
  auto *column = new QVBoxLayout(card);
  auto *top = new QHBoxLayout;
  auto *icon = new QLabel(card);
  icon->setPixmap(Icons::pixmap(QString::fromLatin1(iconName), color, 22));
  top->addWidget(icon);
  QLabel *number = textLabel(QString::number(value), TextRole::display, card);
  number->setObjectName(QStringLiteral("value"));
  setLabelColor(number, CardFrame::fixed(color));
  top->addWidget(number, 1);
  column->addLayout(top);
  column->addWidget(new QLabel(label, card));
  if (!third.isEmpty()) {
    QLabel *line = textLabel(third, TextRole::caption, card);
    line->setObjectName(QStringLiteral("third"));
    setLabelColor(line, CardFrame::fixed(color));
    column->addWidget(line);
  }
  card->setMinimumHeight(96);
  return card;
}

QWidget *entryCard(const ActivityEntry &entry, QWidget *parent) {
  const EntryLook look = lookFor(entry.type);
  const QColor color(look.color);
  auto *card = new QWidget(parent);
  setStyleRole(card, StyleRole::card);
  card->setObjectName(QStringLiteral("activityEntry"));
  auto *row = new QHBoxLayout(card);
  auto *badge = new IconBadge(36, card);
  badge->setAccent(color);
  badge->setIconName(QString::fromLatin1(look.icon), 20);
  row->addWidget(badge);
  auto *texts = new QVBoxLayout;
  auto *title = new ElidedLabel(entry.title, card);
  setTextRole(title, TextRole::label);
  texts->addWidget(title);
  if (!entry.subtitle.isEmpty()) {
    auto *subtitle = new QLabel(entry.subtitle, card);
    setStyleRole(subtitle, StyleRole::secondaryText);
    texts->addWidget(subtitle);
  }
  row->addLayout(texts, 1);
  auto *time = new QLabel(ParentActivityDashboardPage::entryTime(entry.timestamp), card);
  setStyleRole(time, StyleRole::secondaryText);
  // The page runs right to left, where the two number groups would swap places and "3/5 14:30"
  // would read as "14:30 3/5". Left to right keeps the date first.
  time->setLayoutDirection(Qt::LeftToRight);
  row->addWidget(time);
  return card;
}
}  // namespace

ParentActivityDashboardPage::ParentActivityDashboardPage(ReviewStatuses reviewStatuses, QWidget *parent)
    : QWidget(parent), reviewStatuses_(std::move(reviewStatuses)) {
  setObjectName(QStringLiteral("parentActivityDashboardPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new PageAppBar(QStringLiteral(u"نشاط المذاكرة على هذا الهاتف"), this));
  auto *scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto *content = new QWidget(scroll);
  body_ = new QVBoxLayout(content);
  body_->setSpacing(10);
  auto *spinner = new QProgressBar(content);
  // Equal minimum and maximum make QProgressBar show a moving busy bar instead of a percentage.
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setObjectName(QStringLiteral("loadingIndicator"));
  spinner_ = spinner;
  body_->addWidget(spinner_);
  // The stretch stays last: showData() inserts its widgets before it, so a short page keeps them
  // at the top.
  body_->addStretch(1);
  scroll->setWidget(content);
  outer->addWidget(scroll, 1);
  // This comes last because a QCoro task starts running at the call. If nothing in it has to wait,
  // showData() runs inside this constructor and already needs body_ and spinner_.
  runDetached(loadData());
}

// The zone is applied before the parts are taken, since it can move the date as well as the hour:
// 22:30 UTC on 4 March becomes "3/5 00:30" two hours east of UTC.
QString ParentActivityDashboardPage::entryTime(const QDateTime &when) {
  const QDateTime local = when.toLocalTime();
  return QStringLiteral("%1/%2 %3")
      .arg(local.date().month())
      .arg(local.date().day())
      .arg(local.time().toString(QStringLiteral("HH:mm")));
}

QCoro::Task<> ParentActivityDashboardPage::loadData() {
  // The page can be closed during either wait below. The coroutine frame outlives it, so self is
  // tested after a wait before a member is used again.
  QPointer<ParentActivityDashboardPage> self(this);
  // These three reads come before the first wait, so the entries, the pages and the quiz figures
  // are taken together. They are kept in locals, which stay valid even if the page goes away.
  const QList<ActivityEntry> entries = ActivityLogService::getLogs();
  const int pages = ActivityLogService::getTotalPagesRead();
  const std::pair<int, int> quizzes = ActivityLogService::getQuizStats();
  int mastered = 0, hard = 0;
  if (reviewStatuses_) {
    try {
      // Counting starts after the whole answer has arrived, so a failed read leaves both counts at
      // 0 and not at a partial number. Statuses other than the two below are ignored.
      const QHash<QString, QString> statuses = co_await reviewStatuses_();
      for (const QString &status : statuses) {
        if (status == QStringLiteral("mastered")) ++mastered;
        if (status == QStringLiteral("hard")) ++hard;
      }
    } catch (const std::exception &e) {
      // The figures are shown without the review counts.
      qCWarning(lcStudentScreens).noquote()
          << "ParentActivityDashboardPage.reviewStatuses error:" << QString::fromUtf8(e.what())
          << "(shown: the figures without review counts)";
    }
  }
  // One test serves both outcomes of the block above, since the catch branch touches no member.
  if (!self) co_return;
  const QSet<QString> downloaded = co_await DownloadsService::getDownloadedIds();
  if (!self) co_return;
  int downloadEntries = 0;
  for (const ActivityEntry &e : entries) downloadEntries += e.type == QStringLiteral("download") ? 1 : 0;
  // The log and the download store can disagree, and the larger number is shown: 3 download
  // entries in the log and 5 downloaded ids give 5, while 6 entries and 5 ids give 6.
  showData(entries, pages, quizzes, mastered, hard, std::max(downloadEntries, static_cast<int>(downloaded.size())));
}

void ParentActivityDashboardPage::showData(const QList<ActivityEntry> &entries, int pages, std::pair<int, int> quizzes,
                                           int mastered, int hard, int downloads) {
  loading_ = false;
  // The same numbers go to the cards below, in the order figures() promises. The average and the
  // "hard" count appear on the page but are not part of this list.
  figures_ = {downloads, pages, quizzes.first, mastered};
  QWidget *content = body_->parentWidget();
  // Deleting a widget also takes it out of its layout, so the inserts below start at index 0 with
  // just the stretch after them.
  delete spinner_;
  spinner_ = nullptr;
  int at = 0;
  auto add = [&](QWidget *w) { body_->insertWidget(at++, w); };
  auto *heading = new QLabel(QStringLiteral(u"ملخص إنجازات الطالب والتحميلات"), content);
  setTextRole(heading, TextRole::subtitle);
  add(heading);
  auto *gridHolder = new QWidget(content);
  auto *grid = new QGridLayout(gridHolder);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(10);
  grid->addWidget(statCard(QStringLiteral(u"المذكرات المحملة"), downloads, {}, ThemeAccents::emerald,
                           QStringLiteral("downloadsCard"), "download", gridHolder),
                  0, 0);
  grid->addWidget(statCard(QStringLiteral(u"صفحات PDF المقروءة"), pages, {}, ThemeAccents::navy,
                           QStringLiteral("pagesCard"), "menu_book", gridHolder),
                  0, 1);
  grid->addWidget(statCard(QStringLiteral(u"الاختبارات المجتازة"), quizzes.first,
                           quizzes.first >= 1 ? QStringLiteral(u"متوسط النتيجة: %1%").arg(quizzes.second) : QString(),
                           ThemeAccents::brightIndigo, QStringLiteral("quizzesCard"), "quiz", gridHolder),
                  1, 0);
  grid->addWidget(statCard(QStringLiteral(u"معلومات تم إتقانها"), mastered,
                           hard >= 1 ? QStringLiteral(u"(%1 تحتاج مراجعة)").arg(hard) : QString(),
                           ThemeAccents::darkAmber, QStringLiteral("masteredCard"), "workspace_premium", gridHolder),
                  1, 1);
  add(gridHolder);

  // Each entry counts on its own local day, so this reading adds nothing to what it shows.
  const QDate today = Clock::now().date();
  auto *days = new QLabel(QStringLiteral(u"نشاط اليوم: %1 • أيام متتالية من المذاكرة: %2")
                              .arg(activity_days::countOn(entries, today))
                              .arg(activity_days::streak(entries, today)),
                          content);
  days->setObjectName(QStringLiteral("dayLine"));
  setStyleRole(days, StyleRole::secondaryText);
  add(days);

  auto *timeline = new QHBoxLayout;
  auto *timelineTitle = new QLabel(QStringLiteral(u"السجل الزمني للنشاط والتعلم"), content);
  setTextRole(timelineTitle, TextRole::subtitle);
  timeline->addWidget(timelineTitle, 1);
  auto *count = new QLabel(arabicCount(entries.size(), arabic_nouns::loggedActivity), content);
  count->setObjectName(QStringLiteral("entryCount"));
  timeline->addWidget(count);
  auto *timelineRow = new QWidget(content);
  // Setting the layout also makes timelineRow the parent of the two labels, which were created
  // under content. add() takes a widget, so the row needs this holder.
  timelineRow->setLayout(timeline);
  add(timelineRow);
  if (entries.isEmpty()) {
    auto *empty = new QLabel(
        QStringLiteral(
            u"سيظهر هنا سجل تحميل المذكرات، قراءة الملفات، نتائج الاختبارات، ومراجعات أمين المكتبة أولاً بأول."),
        content);
    empty->setObjectName(QStringLiteral("emptyLog"));
    empty->setWordWrap(true);
    empty->setAlignment(Qt::AlignCenter);
    setStyleRole(empty, StyleRole::card);
    empty->setMinimumHeight(90);
    add(empty);
  }
  // The entries keep the order in which the log service returned them; nothing is sorted or cut
  // here.
  for (const ActivityEntry &entry : entries) add(entryCard(entry, content));
}

#include "moc_parent_activity_dashboard_page.cpp"
