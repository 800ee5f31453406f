#include "study_tools_screens/study_planner_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "platform/ui/checked_accent.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/divider.h"
#include "platform/ui/icons.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/text_role.h"
#include "study_tools/study_planner.h"

StudyPlannerPage::StudyPlannerPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("studyPlannerPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new PageAppBar(QStringLiteral(u"خطط المذاكرة ومسارات التأسيس"), this));
  const ScrollColumn scroll = scrollColumn(this, QMargins(16, 16, 16, 16));
  layout->addWidget(scroll.area, 1);
  column_ = scroll.column;
  ticked_ = StudyPlanner::loadProgress();
  build();
  refresh();
}

void StudyPlannerPage::toggleStep(const QString &id) {
  StudyPlanner::toggleStep(ticked_, id);
  refresh();
}

void StudyPlannerPage::refresh() {
  const int total = StudyPlanner::totalSteps();
  const int done = static_cast<int>(ticked_.size());
  progressText_->setText(QStringLiteral(u"تم إنجاز %1 من %2 خطوة تعليمية في المسارات").arg(done).arg(total));
  progressBar_->setValue(total < 1 ? 0 : std::min(1000, done * 1000 / total));
  for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
    const bool on = ticked_.contains(it.key());
    it.value()->setChecked(on);
    QFont f = it.value()->font();
    f.setStrikeOut(on);
    it.value()->setFont(f);
  }
}

void StudyPlannerPage::build() {
  auto *header = new CardFrame(this, 16);
  header->setObjectName(QStringLiteral("plannerHeader"));
  auto *hc = new QVBoxLayout(header);
  hc->addWidget(textLabel(QStringLiteral(u"🧭 دليل ولي الأمر والطالب للمذاكرة المنظمة"), TextRole::title, header));
  progressText_ = textLabel(QString(), TextRole::body, header);
  progressText_->setObjectName(QStringLiteral("plannerProgressText"));
  hc->addWidget(progressText_);
  auto *bar = new QProgressBar(header);
  progressBar_ = bar;
  bar->setObjectName(QStringLiteral("plannerProgress"));
  bar->setRange(0, 1000);
  bar->setTextVisible(false);
  bar->setFixedHeight(10);
  hc->addWidget(bar);
  column_->addWidget(header);

  for (const StudyTrack &track : StudyPlanner::tracks()) {
    auto *card = new CardFrame(this, 16);
    card->setObjectName(QStringLiteral("track_") + track.id);
    auto *cc = new QVBoxLayout(card);
    auto *head = new QHBoxLayout;
    auto *icon = new IconBadge(40, card);
    icon->setAccent(track.color, IconBadge::Fill::tinted, 0.15);
    icon->setIconName(track.icon, 24);
    head->addWidget(icon);
    auto *titles = new QVBoxLayout;
    titles->addWidget(textLabel(track.title, TextRole::subtitle, card, true));
    auto *audience = textLabel(track.audience, TextRole::caption, card);
    const QColor color = track.color;
    setAccentText(audience, color);
    titles->addWidget(audience);
    head->addLayout(titles, 1);
    cc->addLayout(head);
    cc->addWidget(new Divider(card));
    for (const StudyTrackStep &step : track.steps) {
      auto *box = new QCheckBox(card);
      box->setObjectName(QStringLiteral("step_") + step.id);
      boxes_.insert(step.id, box);
      setTextRole(box, TextRole::label);
      box->setText(
          QString(step.title).replace(QLatin1Char('&'), QStringLiteral("&&")));  // "&" is no shortcut mark here
      setCheckAccent(box, color);
      const QString id = step.id;
      connect(box, &QCheckBox::clicked, this, [this, id] { toggleStep(id); });
      cc->addWidget(box);
      auto *description = textLabel(step.description, TextRole::caption, card, true);
      description->setContentsMargins(28, 0, 0, 4);
      cc->addWidget(description);
    }
    column_->addWidget(card);
  }
  column_->addStretch(1);
}

#include "moc_study_planner_page.cpp"
