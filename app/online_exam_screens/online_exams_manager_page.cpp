#include "online_exam_screens/online_exams_manager_page.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "online_exam_screens/online_exam_builder_page.h"
#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exam_screens/online_exam_share_sheet.h"
#include "online_exam_screens/online_exam_take_route.h"
#include "online_exam_screens/online_exam_texts.h"
#include "online_exams/online_exam_service.h"
#include "platform/core/arabic_count.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/drag_scroll.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teachers_service.h"
#include "platform/ui/style_role.h"

namespace {
using namespace online_exam_parts;

// Resolves when the page leaves the navigator (popped or dropped).
QCoro::Task<> whenGone(QPointer<QWidget> page) {
  if (page) co_await qCoro(page.data(), &QObject::destroyed);
}
}  // namespace

OnlineExamsManagerPage::OnlineExamsManagerPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("onlineExamsManagerPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *bar = new PageAppBar(QStringLiteral(u"اختباراتي الإلكترونية ونتائج الطلاب"), this);
  QToolButton *add =
      bar->addAction(QStringLiteral("+"), QStringLiteral(u"إنشاء اختبار جديد"), QStringLiteral("createExam"));
  connect(add, &QToolButton::clicked, this, [this] { runDetached(openBuilder()); });
  outer->addWidget(bar);
  QScrollArea *list = scrollColumn(this, &body_);
  list->setObjectName(QStringLiteral("examsList"));
  // Pulled down past its top, the list is loaded again.
  drag_scroll::setPullAction(list, [this] { runDetached(load()); });
  outer->addWidget(list, 1);
  rebuild();
  runDetached(load());
}

QCoro::Task<> OnlineExamsManagerPage::load() {
  const int generation = ++generation_;
  loading_ = true;
  rebuild();
  QPointer<OnlineExamsManagerPage> self(this);
  // The account's own exams, by its id: a teacher of the same name lists only theirs.
  std::optional<QString> uid;
  if (const auto user = Cloud::auth().signedInUser(); user && !user->uid.isEmpty()) uid = user->uid;
  QList<OnlineExamData> exams = co_await OnlineExamService::fetchTeacherExams(uid);
  if (!self || generation != generation_) co_return;
  exams_ = std::move(exams);
  loading_ = false;
  rebuild();
  // The figures shown are counted again from the stored answers (which also refreshes what
  // students see of them), one exam after another.
  for (qsizetype i = 0; i < exams_.size(); ++i) {
    const std::optional<OnlineExamStatistics> stats = co_await OnlineExamService::recomputeExamStats(exams_[i]);
    if (!self || generation != generation_) co_return;
    if (!stats) continue;
    OnlineExamData &exam = exams_[i];
    if (OnlineExamStatistics{exam.attemptsCount, exam.averagePercent, exam.topScoreName, exam.topScorePercent} ==
        *stats)
      continue;
    exam.attemptsCount = stats->attemptsCount;
    exam.averagePercent = stats->averagePercent;
    exam.topScoreName = stats->topScoreName;
    exam.topScorePercent = stats->topScorePercent;
    rebuild();
  }
}

QCoro::Task<> OnlineExamsManagerPage::openBuilder() {
  QPointer<OnlineExamsManagerPage> self(this);
  auto *builder = new OnlineExamBuilderPage;
  if (Navigator *nav = Navigator::root()) nav->push(builder);
  co_await whenGone(builder);
  if (self) co_await load();
}

void OnlineExamsManagerPage::rebuild() {
  clearRows(body_);
  QWidget *host = body_->parentWidget();
  if (loading_) {
    body_->addWidget(busyView(QStringLiteral("examsLoading"), host), 1);
    return;
  }
  if (exams_.isEmpty()) {
    auto *empty = new QWidget(host);
    empty->setObjectName(QStringLiteral("noExams"));
    auto *column = new QVBoxLayout(empty);
    column->addWidget(glyphLabel(QStringLiteral(u"📝"), 40, empty), 0, Qt::AlignHCenter);
    column->addWidget(label(QStringLiteral(u"لم تنشئ أي اختبار إلكتروني بعد"), empty, TextRole::subtitle), 0,
                      Qt::AlignHCenter);
    // A wrapping line takes the whole width and centres its text: aligned in the column it
    // would keep its one-line width and be cut at the height of a line.
    QLabel *hint = caption(QStringLiteral(u"أنشئ اختبارك الأول من بنوك الأسئلة في ثوانٍ وشارك رابطه مع طلابك."), empty);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    auto *create = button(QStringLiteral(u"إنشاء اختبار إلكتروني الآن"), empty, QStringLiteral("createFirstExam"));
    column->addWidget(create, 0, Qt::AlignHCenter);
    connect(create, &QPushButton::clicked, this, [this] { runDetached(openBuilder()); });
    body_->addWidget(empty);
    return;
  }
  for (const OnlineExamData &exam : exams_) body_->addWidget(examCard(exam, host));
}

QWidget *OnlineExamsManagerPage::examCard(const OnlineExamData &exam, QWidget *parent) {
  QVBoxLayout *column = nullptr;
  QWidget *box = card(parent, &column);
  box->setObjectName(QStringLiteral("examCard_") + exam.id);
  auto *first = new QHBoxLayout;
  auto *code = new StatusChip(exam.shareCode, QColor(ThemeAccents::skyBlue), box, 14);
  code->setTint(0.15);
  code->setObjectName(QStringLiteral("examCode"));
  leftToRight(code);
  first->addWidget(code);
  if (exam.visibility == QLatin1String("link_only")) first->addWidget(caption(QStringLiteral(u"• رابط خاص"), box));
  first->addStretch(1);
  if (exam.isClosed) {
    QLabel *closed = label(QStringLiteral(u"مغلق"), box, TextRole::label, false);
    setStyleRole(closed, StyleRole::dangerText);
    closed->setObjectName(QStringLiteral("closedBadge"));
    first->addWidget(closed);
  }
  column->addLayout(first);
  column->addWidget(label(exam.title, box, TextRole::subtitle));
  const QString leader = exam.topScoreName.isEmpty()
                             ? QStringLiteral(u"لا يوجد بعد")
                             : exam.topScoreName + QStringLiteral(" (") +
                                   QString::number(std::lround(exam.topScorePercent)) + QStringLiteral("%)");
  QLabel *line =
      caption(exam.gradeTitle + QStringLiteral(" • ") + arabicCount(exam.questionCount(), arabic_nouns::question) +
                  QStringLiteral(u" • ") + arabicCount(exam.attemptsCount, arabic_nouns::student) +
                  QStringLiteral(u" • المتصدر: ") + leader,
              box);
  line->setObjectName(QStringLiteral("examLine"));
  column->addWidget(line);
  auto *actions = new QHBoxLayout;
  auto *results = button(QStringLiteral(u"النتائج والترتيب"), box, QStringLiteral("examResults"));
  actions->addWidget(results, 1);
  auto *share = new QToolButton(box);
  share->setObjectName(QStringLiteral("shareExam"));
  share->setText(QStringLiteral(u"🔗"));
  share->setToolTip(QStringLiteral(u"مشاركة الرابط"));
  actions->addWidget(share);
  auto *remove = new QToolButton(box);
  remove->setObjectName(QStringLiteral("deleteExam"));
  remove->setText(QStringLiteral(u"🗑"));
  remove->setToolTip(QStringLiteral(u"حذف الاختبار"));
  setStyleRole(remove, StyleRole::dangerText);
  actions->addWidget(remove);
  column->addLayout(actions);

  connect(results, &QPushButton::clicked, this, [this, exam] {
    online_exam_take_route::open({.examId = exam.id, .shareCode = std::nullopt, .exam = exam, .leaderboardOnly = true});
    // The results screen may have changed the exam: the list follows when it closes.
    if (Navigator *nav = Navigator::root(); nav && nav->current() != this) {
      QPointer<OnlineExamsManagerPage> self(this);
      runDetached([](QPointer<QWidget> page, QPointer<OnlineExamsManagerPage> self) -> QCoro::Task<> {
        co_await whenGone(page);
        if (self) co_await self->load();
      }(nav->current(), self));
    }
  });
  connect(share, &QToolButton::clicked, this, [this, exam] { runDetached(OnlineExamShareSheet::show(this, exam)); });
  connect(remove, &QToolButton::clicked, this, [this, exam] { runDetached(deleteExam(exam)); });
  return box;
}

QCoro::Task<> OnlineExamsManagerPage::deleteExam(OnlineExamData exam) {
  QPointer<OnlineExamsManagerPage> self(this);
  const bool confirmed = co_await DialogHelper::confirm(
      this, QStringLiteral(u"حذف الاختبار"),
      QStringLiteral(u"هل تريد حذف «") + exam.title + QStringLiteral(u"» وجميع نتائجه نهائياً؟"), QStringLiteral(u"حذف"),
      true);
  if (!self || !confirmed) co_return;
  std::optional<QString> failure;
  try {
    co_await OnlineExamService::deleteExam(exam);
  } catch (const std::exception &e) {
    failure = online_exam_texts::errorText(e);
  }
  if (failure) {
    // Said plainly: the exam stays listed, and the teacher should know why.
    SnackBar::show(QStringLiteral(u"تعذر حذف الاختبار: ") + *failure, SnackBarKind::error);
    co_return;
  }
  if (self) co_await load();
}

#include "moc_online_exams_manager_page.cpp"
