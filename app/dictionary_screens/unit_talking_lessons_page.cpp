#include "dictionary_screens/unit_talking_lessons_page.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "dictionary/unit_lesson_division.h"
#include "dictionary_screens/spoken_vocab_card.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "services/tts_service.h"

UnitTalkingLessonsPage::UnitTalkingLessonsPage(BankGradeInfo grade, BankUnit unit, QWidget *parent)
    : QWidget(parent), grade_(std::move(grade)), unit_(std::move(unit)) {
  setObjectName(QStringLiteral("unitTalkingLessonsPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *bar = new PageAppBar(
      QStringLiteral(u"الوحدة ") + QString::number(unit_.unitNumber) + QStringLiteral(u" • الدروس الناطقة"), this);
  bar->setSubtitle(unit_.cleanEnglishUnitHeader() + QStringLiteral(u" — ") + grade_.titleAr);
  coreButton_ = bar->addIconAction(QStringLiteral("star_outlined"), QStringLiteral(u"تصفية: أهم كلمات الامتحان فقط"),
                                   QStringLiteral("coreFilter"));
  connect(coreButton_, &QToolButton::clicked, this, [this] { setCoreWordsOnly(!coreOnly_); });
  auto *split = bar->addIconAction(QStringLiteral("view_split"), QStringLiteral(u"تقسيم الدروس فردياً (1 إلى 6)"),
                                   QStringLiteral("lessonSplit"));
  connect(split, &QToolButton::clicked, this, [this, split] {
    individualLessons_ = !individualLessons_;
    split->setToolTip(individualLessons_ ? QStringLiteral(u"الرجوع للتقسيم المزدوج")
                                         : QStringLiteral(u"تقسيم الدروس فردياً (1 إلى 6)"));
    divisionId_ = QStringLiteral("all");
    stopAutoPlay();
    rebuild();
  });
  column->addWidget(bar);
  auto *top = new QWidget(this);
  auto *topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(14, 8, 14, 4);
  chipsHost_ = new QWidget(top);
  chipsColumn_ = new QVBoxLayout(chipsHost_);
  chipsColumn_->setContentsMargins(0, 0, 0, 0);
  topColumn->addWidget(chipsHost_);
  search_ = new QLineEdit(top);
  search_->setObjectName(QStringLiteral("lessonSearch"));
  search_->setPlaceholderText(QStringLiteral(u"ابحث في كلمات الدرس..."));
  search_->setClearButtonEnabled(true);
  connect(search_, &QLineEdit::textChanged, this, [this] { rebuild(); });
  topColumn->addWidget(search_);
  column->addWidget(top);
  ScrollColumn scroll = scrollColumn(this, QMargins(14, 6, 14, 14));
  body_ = scroll.column;
  column->addWidget(scroll.area, 1);
  auto *playBar = new QWidget(this);
  playBar->setObjectName(QStringLiteral("autoPlayBar"));
  auto *playRow = new QHBoxLayout(playBar);
  playRow->setContentsMargins(14, 8, 14, 8);
  play_ = new QPushButton(playBar);
  play_->setObjectName(QStringLiteral("autoPlayButton"));
  connect(play_, &QPushButton::clicked, this, [this] {
    if (autoPlaying_)
      stopAutoPlay();
    else
      startAutoPlay();
    rebuild();
  });
  status_ = captionLabel(QString(), playBar);
  playRow->addWidget(play_);
  playRow->addWidget(status_, 1);
  column->addWidget(playBar);
  autoPlayTimer_ = new QTimer(this);
  autoPlayTimer_->setSingleShot(true);
  rebuild();
}

UnitTalkingLessonsPage::~UnitTalkingLessonsPage() {
  stopAutoPlay();
  runDetached(TtsService::stop());
}

QList<BankVocab> UnitTalkingLessonsPage::shownWords() const {
  const QList<UnitLessonDivision> divisions = UnitLessonDivision::createDivisions(unit_.vocabulary, individualLessons_);
  QList<BankVocab> words;
  if (divisionId_ == QLatin1String("all") || divisions.isEmpty()) {
    words = coreOnly_ ? UnitLessonDivision::coreOf(unit_.vocabulary) : unit_.vocabulary;
  } else {
    UnitLessonDivision chosen = divisions.first();
    for (const UnitLessonDivision &d : divisions)
      if (d.id == divisionId_) chosen = d;
    words = coreOnly_ ? chosen.coreWords() : chosen.words;
  }
  const QString q = search_ ? search_->text().trimmed().toLower() : QString();
  if (q.isEmpty()) return words;
  QList<BankVocab> out;
  for (const BankVocab &v : words)
    if (v.word.toLower().contains(q) || v.definitionAr.contains(q)) out << v;
  return out;
}

void UnitTalkingLessonsPage::setCoreWordsOnly(bool on) {
  coreOnly_ = on;
  coreButton_->setIcon(
      Icons::icon(on ? QStringLiteral("star") : QStringLiteral("star_outlined"), AppTheme::current().onBrand));
  coreButton_->setToolTip(on ? QStringLiteral(u"عرض كل الكلمات") : QStringLiteral(u"تصفية: أهم كلمات الامتحان فقط"));
  stopAutoPlay();
  rebuild();
}

void UnitTalkingLessonsPage::selectDivision(const QString &id) {
  divisionId_ = id;
  stopAutoPlay();
  rebuild();
}

void UnitTalkingLessonsPage::startAutoPlay() {
  const QList<BankVocab> run = shownWords();
  if (run.isEmpty()) return;
  autoPlaying_ = true;
  autoPlayIndex_ = 0;
  runDetached(playNextWordSequentially(run, ++runGeneration_));
}

void UnitTalkingLessonsPage::stopAutoPlay() {
  autoPlayTimer_->stop();
  autoPlayTimer_->disconnect();
  ++runGeneration_;
  if (autoPlaying_) {
    autoPlaying_ = false;
    autoPlayIndex_ = -1;
  }
}

QCoro::Task<> UnitTalkingLessonsPage::playNextWordSequentially(QList<BankVocab> run, quint64 generation) {
  QPointer<UnitTalkingLessonsPage> self(this);
  if (!autoPlaying_ || autoPlayIndex_ >= run.size()) {
    stopAutoPlay();
    co_return;
  }
  rebuild();
  co_await TtsService::speakWord(run[autoPlayIndex_].word);
  if (!self || generation != runGeneration_ || !autoPlaying_) co_return;
  autoPlayTimer_->disconnect();
  connect(autoPlayTimer_, &QTimer::timeout, this, [this, run, generation] {
    if (generation != runGeneration_ || !autoPlaying_) return;
    ++autoPlayIndex_;
    if (autoPlayIndex_ < run.size()) {
      runDetached(playNextWordSequentially(run, generation));
      return;
    }
    stopAutoPlay();
    rebuild();
    SnackBar::show(QStringLiteral(u"🎉 اكتمل الاستماع التلقائي لجميع كلمات الدرس! أحسنت!"), SnackBarKind::success,
                   3000);
  });
  autoPlayTimer_->start(Clock::scaled(autoPlayStepMs));
}

void UnitTalkingLessonsPage::rebuild() {
  clearLayout(chipsColumn_);
  const QList<UnitLessonDivision> divisions = UnitLessonDivision::createDivisions(unit_.vocabulary, individualLessons_);
  QStringList labels{QStringLiteral(u"كل الكلمات (") + QString::number(unit_.vocabulary.size()) + QLatin1Char(')')};
  int selected = 0;
  for (int i = 0; i < divisions.size(); ++i) {
    labels << divisions[i].icon + QLatin1Char(' ') + divisions[i].title + QStringLiteral(" (") +
                  QString::number(divisions[i].words.size()) + QLatin1Char(')');
    if (divisions[i].id == divisionId_) selected = i + 1;
  }
  auto *chips = new ChoiceChips(labels, ChoiceChips::Mode::single, chipsHost_);
  chips->setObjectName(QStringLiteral("lessonChips"));
  chips->setSelected({selected});
  connect(chips, &ChoiceChips::selectionChanged, this, [this, divisions, chips] {
    const int i = chips->selectedIndex();
    if (i < 0) return;
    QTimer::singleShot(0, this,
                       [this, id = i == 0 ? QStringLiteral("all") : divisions[i - 1].id] { selectDivision(id); });
  });
  chipsColumn_->addWidget(chips);

  clearLayout(body_);
  const QList<BankVocab> words = shownWords();
  body_->addWidget(captionLabel(arabicCount(words.size(), arabic_nouns::word), this));
  if (words.isEmpty())
    body_->addWidget(textLabel(QStringLiteral(u"لا توجد كلمات في هذا الدرس"), TextRole::subtitle, this));
  for (int i = 0; i < words.size(); ++i)
    body_->addWidget(new SpokenVocabCard(words[i], autoPlaying_ && autoPlayIndex_ == i, i + 1, QString(), this));
  body_->addStretch(1);
  play_->parentWidget()->setVisible(!words.isEmpty());
  play_->setText(autoPlaying_ ? QStringLiteral(u"⏸ إيقاف التشغيل") : QStringLiteral(u"▶ استماع تلقائي للدرس"));
  status_->setText(autoPlaying_ ? QStringLiteral(u"جاري نطق الكلمة ") + QString::number(autoPlayIndex_ + 1) +
                                      QStringLiteral(u" من ") + QString::number(words.size())
                                : QStringLiteral(u"اضغط للاستماع إلى كلمات الدرس بالتتابع"));
}

#include "moc_unit_talking_lessons_page.cpp"
