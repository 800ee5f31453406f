#include "shell/today_mission_strip.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "library_screens/library_page_state.h"
#include "library_screens/local_pdf_reader_page.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/navigator.h"
#include "platform/ui/tappable_card.h"
#include "platform/ui/text_role.h"
#include "services/grade_preference_service.h"
#include "shell/library_shell.h"

TodayMissionStrip::TodayMissionStrip(LibraryShell *shell, QWidget *parent) : QWidget(parent), shell_(shell) {
  slot_ = new QVBoxLayout(this);
  slot_->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

void TodayMissionStrip::rebuild() {
  clearLayout(slot_);
  QPointer<TodayMissionStrip> self(this);
  const auto studyTab = [shell = shell_] {
    if (shell) shell->setActiveTab(2);
  };
  // The file read last, unless the library's resume card was closed in this session.
  std::optional<LastReadRecord> resume;
  if (shell_ && !shell_->libraryState().resumeCardDismissed()) resume = shell_->libraryState().lastRead();
  QString title, subtitle, icon, action;
  std::function<void()> onTap = studyTab;
  if (resume) {
    icon = QStringLiteral("menu_book");
    title = QStringLiteral(u"كمّل من حيث توقفت (ص ") + QString::number(resume->page) + QLatin1Char('/') +
            QString::number(resume->total) + QLatin1Char(')');
    subtitle = resume->title;
    action = QStringLiteral(u"مذاكرة");
    onTap = [self, title = resume->title, path = resume->path] {
      if (!self || !Navigator::root()) return;
      auto *reader = new LocalPdfReaderPage(title, path);
      reader->setLayoutDirection(Qt::RightToLeft);
      // Back from the reader, the record is read again and the strip shows the page reached.
      connect(reader, &QObject::destroyed, self, [self] {
        if (!self) return;
        if (self->shell_) self->shell_->libraryState().loadLastRead();
        self->rebuild();
      });
      Navigator::root()->push(reader);
    };
  } else {
    icon = QStringLiteral("auto_awesome");
    title = QStringLiteral(u"مهمتك اليوم في المذاكرة");
    const auto &grade = GradePreferenceService::currentGradeNotifier().value();
    subtitle = grade ? grade->gradeTitle + QStringLiteral(u" • ألعاب وتسميع وبنك أسئلة صفك")
                     : QStringLiteral(u"ابدأ ألعاب الكلمات والقاموس الناطق والتسميع الآن");
    action = QStringLiteral(u"ابدأ الآن");
  }
  auto *strip = new TappableCard(onTap, nullptr, 14);
  strip->setObjectName(QStringLiteral("todayMission"));
  strip->setCursor(Qt::PointingHandCursor);
  strip->setBorder(CardFrame::lifted(QColor(BrandColors::navy), 0.35));
  auto *row = new QHBoxLayout(strip);
  row->setContentsMargins(14, 10, 14, 10);
  auto *mark = new IconBadge(40, strip);
  mark->setAccent(CardFrame::lifted(QColor(BrandColors::navy)));
  mark->setIconName(icon, 22);
  row->addWidget(mark);
  auto *texts = new QVBoxLayout;
  auto *titleLabel = textLabel(title, TextRole::label, strip);
  titleLabel->setObjectName(QStringLiteral("todayMissionTitle"));
  auto *subtitleLabel = new ElidedLabel(subtitle, strip);
  subtitleLabel->setObjectName(QStringLiteral("todayMissionSubtitle"));
  setTextRole(subtitleLabel, TextRole::caption);
  texts->addWidget(titleLabel);
  texts->addWidget(subtitleLabel);
  row->addLayout(texts, 1);
  auto *go = new QPushButton(action, strip);
  go->setObjectName(QStringLiteral("todayMissionButton"));
  go->setCursor(Qt::PointingHandCursor);
  setButtonFill(go, QColor(BrandColors::navy), Qt::white, 10);
  connect(go, &QPushButton::clicked, this, studyTab);
  row->addWidget(go);
  slot_->addWidget(strip);
}

#include "moc_today_mission_strip.cpp"
