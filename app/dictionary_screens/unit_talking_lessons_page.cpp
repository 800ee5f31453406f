#include "dictionary_screens/unit_talking_lessons_page.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "dictionary/unit_lesson_division.h"
#include "dictionary_screens/dictionary_ui_bits.h"
#include "dictionary_screens/spoken_vocab_card.h"
#include "dictionary_screens/talking_flashcard.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icons.h"
#include "platform/ui/style_role.h"
#include "services_ui/pronunciation_settings_sheet.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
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
  // The unit's English header reads left to right inside the right-to-left bar.
  auto *bar = new PageAppBar(unit_.cleanEnglishUnitHeader(), this);
  bar->title()->setLayoutDirection(Qt::LeftToRight);
  bar->setSubtitle(grade_.titleAr + QStringLiteral(u" • كلمات ناطقة"));
  connect(bar->addAction(QStringLiteral(u"⚙"), QStringLiteral(u"إعدادات النطق واللكنة"),
                         QStringLiteral("pronunciationSettings")),
          &QToolButton::clicked, this, [this] {
            runDetached(PronunciationSettingsSheet::open(
                this, [](QString text) -> QCoro::Task<> { co_await TtsService::speakWord(text); }));
          });
  coreButton_ = bar->addAction(QStringLiteral(u"☆"), QStringLiteral(u"تصفية: أهم كلمات الامتحان فقط"),
                               QStringLiteral("coreFilter"));
  connect(coreButton_, &QToolButton::clicked, this, [this] { setCoreWordsOnly(!coreOnly_); });
  viewButton_ = bar->addIconAction(QStringLiteral("view_carousel"), QStringLiteral(u"وضع بطاقات الاستذكار الفردية"),
                                   QStringLiteral("viewMode"));
  connect(viewButton_, &QToolButton::clicked, this, [this] { setFlashcardsMode(!flashcards_); });
  column->addWidget(bar);
  auto *top = new QWidget(this);
  auto *topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(14, 8, 14, 4);
  chipsHost_ = new QWidget(top);
  chipsColumn_ = new QVBoxLayout(chipsHost_);
  chipsColumn_->setContentsMargins(0, 0, 0, 0);
  topColumn->addWidget(chipsHost_);
  auto *searchRow = new QHBoxLayout;
  search_ = new QLineEdit(top);
  search_->setObjectName(QStringLiteral("lessonSearch"));
  search_->setPlaceholderText(QStringLiteral(u"تصفية كلمات هذا الدرس..."));
  search_->setClearButtonEnabled(true);
  search_->addAction(Icons::icon(QStringLiteral("search"), AppTheme::current().onSurfaceVariant),
                     QLineEdit::LeadingPosition);
  // Typing narrows the list only: a run keeps its words and the flashcard its place.
  connect(search_, &QLineEdit::textChanged, this, [this] { rebuild(); });
  searchCount_ = captionLabel(QString(), top);
  searchCount_->setObjectName(QStringLiteral("lessonSearchCount"));
  searchRow->addWidget(search_, 1);
  searchRow->addWidget(searchCount_);
  topColumn->addLayout(searchRow);
  column->addWidget(top);
  ScrollColumn scroll = scrollColumn(this, QMargins(14, 6, 14, 14));
  scroll_ = scroll.area;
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
  auto *status = new ElidedLabel(QString(), playBar);
  status->setObjectName(QStringLiteral("autoPlayStatus"));
  setStyleRole(status, StyleRole::secondaryText);
  status_ = status;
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
    if (v.word.toLower().contains(q) || v.definitionAr.contains(q) || v.example.toLower().contains(q)) out << v;
  return out;
}

void UnitTalkingLessonsPage::setCoreWordsOnly(bool on) {
  coreOnly_ = on;
  cardIndex_ = 0;
  coreButton_->setText(on ? QStringLiteral(u"★") : QStringLiteral(u"☆"));
  coreButton_->setToolTip(on ? QStringLiteral(u"عرض كل الكلمات") : QStringLiteral(u"تصفية: أهم كلمات الامتحان فقط"));
  stopAutoPlay();
  rebuild();
}

void UnitTalkingLessonsPage::setFlashcardsMode(bool on) {
  flashcards_ = on;
  cardIndex_ = 0;
  cardTurned_ = false;
  viewButton_->setIcon(Icons::icon(on ? QStringLiteral("view_agenda") : QStringLiteral("view_carousel"), Qt::white));
  viewButton_->setToolTip(on ? QStringLiteral(u"عرض قائمة الكروت") : QStringLiteral(u"وضع بطاقات الاستذكار الفردية"));
  stopAutoPlay();
  rebuild();
}

void UnitTalkingLessonsPage::selectDivision(const QString &id) {
  divisionId_ = id;
  cardIndex_ = 0;
  stopAutoPlay();
  rebuild();
}

void UnitTalkingLessonsPage::toggleLessonSplit() {
  individualLessons_ = !individualLessons_;
  divisionId_ = QStringLiteral("all");
  stopAutoPlay();
  rebuild();
}

// In the list the spoken card is brought into view, easing there; the flashcard stays where the
// pupil put it.
void UnitTalkingLessonsPage::followSpokenCard() {
  if (flashcards_ || autoPlayIndex_ < 0 || autoPlayIndex_ >= cards_.size()) return;
  QScrollBar *bar = scroll_->verticalScrollBar();
  auto *ease = new QPropertyAnimation(bar, "value", this);
  ease->setDuration(Clock::scaled(followScrollMs));
  ease->setEasingCurve(QEasingCurve::InOutQuad);
  ease->setEndValue(std::clamp(cards_[autoPlayIndex_]->y(), 0, bar->maximum()));
  ease->start(QAbstractAnimation::DeleteWhenStopped);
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
  followSpokenCard();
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

void UnitTalkingLessonsPage::rebuildChips() {
  clearLayout(chipsColumn_);
  const QList<UnitLessonDivision> divisions = UnitLessonDivision::createDivisions(unit_.vocabulary, individualLessons_);
  QStringList labels{QStringLiteral(u"جميع كلمات الوحدة (") + QString::number(unit_.vocabulary.size()) +
                     QLatin1Char(')')};
  int selected = 0;
  for (int i = 0; i < divisions.size(); ++i) {
    labels << divisions[i].icon + QLatin1Char(' ') + divisions[i].title + QStringLiteral(" (") +
                  QString::number(divisions[i].words.size()) + QLatin1Char(')');
    if (divisions[i].id == divisionId_) selected = i + 1;
  }
  auto *row = new QHBoxLayout;
  auto *chips = new ChoiceChips(labels, ChoiceChips::Mode::single, chipsHost_);
  chips->setObjectName(QStringLiteral("lessonChips"));
  chips->setSelected({selected});
  connect(chips, &ChoiceChips::selectionChanged, this, [this, divisions, chips] {
    const int i = chips->selectedIndex();
    if (i < 0) return;
    QTimer::singleShot(0, this,
                       [this, id = i == 0 ? QStringLiteral("all") : divisions[i - 1].id] { selectDivision(id); });
  });
  row->addWidget(dictionary_ui::chipStrip(chips, chipsHost_), 1);
  auto *split = new QToolButton(chipsHost_);
  split->setObjectName(QStringLiteral("lessonSplit"));
  applyAccentLook(split, AppTheme::current().primary, AccentLook::tinted, QStringLiteral("view_split"));
  split->setToolTip(individualLessons_ ? QStringLiteral(u"الرجوع للتقسيم المزدوج")
                                       : QStringLiteral(u"تقسيم الدروس فردياً (1 إلى 6)"));
  connect(split, &QToolButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { toggleLessonSplit(); }); });
  row->addWidget(split);
  chipsColumn_->addLayout(row);
}

void UnitTalkingLessonsPage::refreshAutoPlayBar(const QList<BankVocab> &words) {
  play_->parentWidget()->setVisible(!words.isEmpty());
  play_->setText(autoPlaying_ ? QStringLiteral(u"إيقاف التشغيل") : QStringLiteral(u"استماع تلقائي للدرس"));
  applyAccentLook(play_, QColor(autoPlaying_ ? ThemeAccents::alertRed : ThemeAccents::emerald), AccentLook::filled,
                  autoPlaying_ ? QStringLiteral("pause") : QStringLiteral("play_arrow"), 12, AccentPadding::roomy);
  QString status = QStringLiteral(u"تشغيل ناطق تلقائي لجميع كلمات الدرس بالترتيب");
  if (autoPlaying_ && !words.isEmpty()) {
    const int n = int(words.size());
    status = QStringLiteral(u"جاري نطق (") + QString::number(autoPlayIndex_ + 1) + QLatin1Char('/') +
             QString::number(n) + QStringLiteral("): ") + words[std::clamp(autoPlayIndex_, 0, n - 1)].word;
  }
  static_cast<ElidedLabel *>(status_)->setFullText(status);
}

void UnitTalkingLessonsPage::rebuild() {
  rebuildChips();
  clearLayout(body_);
  cards_.clear();
  const QList<BankVocab> words = shownWords();
  searchCount_->setText(arabicCount(words.size(), arabic_nouns::word));
  refreshAutoPlayBar(words);
  if (flashcards_) {
    body_->addWidget(talkingFlashcard(words, cardIndex_, cardTurned_,
                                      {[this] {
                                         cardTurned_ = !cardTurned_;
                                         QTimer::singleShot(0, this, [this] { rebuild(); });
                                       },
                                       [this](int index) {
                                         cardIndex_ = index;
                                         cardTurned_ = false;
                                         QTimer::singleShot(0, this, [this] { rebuild(); });
                                       }},
                                      this));
    body_->addStretch(1);
    return;
  }
  if (words.isEmpty())
    body_->addWidget(textLabel(QStringLiteral(u"لا توجد كلمات مطابقة في هذا الدرس"), TextRole::subtitle, this), 0,
                     Qt::AlignCenter);
  for (int i = 0; i < words.size(); ++i) {
    auto *card = new SpokenVocabCard(words[i], autoPlaying_ && autoPlayIndex_ == i, i + 1, QString(), this);
    cards_ << card;
    body_->addWidget(card);
  }
  body_->addStretch(1);
}

#include "moc_unit_talking_lessons_page.cpp"
