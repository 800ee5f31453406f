#include "worksheets/dictation_practice_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/detached_task.h"
#include "platform/core/number_forms.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/icons.h"
#include "platform/ui/note_label.h"
#include "platform/ui/styled_label.h"
#include "services/tts_service.h"
#include "worksheets/worksheet_action_button.h"
#include "worksheets/worksheet_look.h"
#include "platform/ui/style_role.h"

namespace {

using Mode = DictationPracticeMode;

const QList<Mode> kModes = {Mode::voiceSpelling, Mode::meaningMcq, Mode::oralFlashcards};

QString modeLabel(Mode mode) {
  switch (mode) {
    case Mode::voiceSpelling:
      return QStringLiteral(u"إملاء صوتي");
    case Mode::meaningMcq:
      return QStringLiteral(u"تسميع المعاني");
    case Mode::oralFlashcards:
      return QStringLiteral(u"التسميع الشفوي للمعلم");
  }
  return {};
}

// An English word shown on its own line, written left to right.
QLabel *englishLabel(QWidget *parent, TextRole role) {
  QLabel *label = readingSideLabel(QString(), parent, role);
  label->setLayoutDirection(Qt::LeftToRight);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

DictationPracticeCard::DictationPracticeCard(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("practiceCard"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
}

QString DictationPracticeCard::typedSpelling() const { return spelling_ ? spelling_->text() : QString(); }

void DictationPracticeCard::showPractice(const DictationPractice &practice, DictationPracticeMode mode,
                                         const std::optional<QString> &resultNote) {
  Shape wanted = Shape::empty;
  if (!practice.isEmpty()) {
    if (practice.finished())
      wanted = Shape::finished;
    else if (mode == Mode::voiceSpelling)
      wanted = Shape::spelling;
    else if (mode == Mode::meaningMcq)
      wanted = Shape::meaning;
    else
      wanted = Shape::oral;
  }
  // A finished card gains its note line once; a new session of the same mode keeps its widgets.
  const bool noteChanged = wanted == Shape::finished && (note_ != nullptr) != resultNote.has_value();
  if (wanted != shape_ || noteChanged) {
    clear();
    shape_ = wanted;
    mode_ = mode;
    if (wanted == Shape::empty)
      buildEmpty();
    else if (wanted == Shape::finished)
      buildFinished(resultNote.has_value());
    else
      buildQuestion(mode);
  }
  if (shape_ == Shape::finished)
    updateFinished(practice, resultNote);
  else if (shape_ != Shape::empty)
    updateQuestion(practice);
}

// The old widgets go later: the tap that changed the card may come from one of them.
void DictationPracticeCard::clear() {
  if (body_) {
    body_->hide();
    body_->deleteLater();
  }
  body_ = new QWidget(this);
  column_ = new QVBoxLayout(body_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(10);
  layout()->addWidget(body_);
  score_ = note_ = position_ = correct_ = meaning_ = wordLabel_ = nullptr;
  feedback_ = nullptr;
  modes_ = nullptr;
  progress_ = nullptr;
  next_ = check_ = nullptr;
  spelling_ = nullptr;
  options_.clear();
}

void DictationPracticeCard::buildEmpty() {
  column_->addWidget(readingSideLabel(QStringLiteral(u"لا توجد كلمات متاحة لهذه الوحدة."), body_));
}

void DictationPracticeCard::buildFinished(bool withNote) {
  auto *mark = new QLabel(body_);
  mark->setPixmap(Icons::pixmap(QStringLiteral("check_circle"), worksheet_look::rightGreen(), 56));
  mark->setAlignment(Qt::AlignCenter);
  column_->addWidget(mark);
  QLabel *done = readingSideLabel(QStringLiteral(u"انتهى اختبار التسميع"), body_, TextRole::headline);
  done->setAlignment(Qt::AlignCenter);
  column_->addWidget(done);
  score_ = readingSideLabel(QString(), body_, TextRole::subtitle);
  score_->setObjectName(QStringLiteral("resultScore"));
  score_->setAlignment(Qt::AlignCenter);
  column_->addWidget(score_);
  if (withNote) {
    note_ = readingSideLabel(QString(), body_);
    note_->setObjectName(QStringLiteral("resultNote"));
    note_->setAlignment(Qt::AlignCenter);
    column_->addWidget(note_);
  }
  QPushButton *again = worksheetActionButton(
      QStringLiteral("restartButton"), QStringLiteral(u"إعادة التسميع بترتيب جديد"), body_, QStringLiteral("shuffle"));
  connect(again, &QPushButton::clicked, this, &DictationPracticeCard::restartRequested);
  column_->addWidget(again);
}

void DictationPracticeCard::updateFinished(const DictationPractice &practice,
                                           const std::optional<QString> &resultNote) {
  const int total = static_cast<int>(practice.sessionWords().size());
  score_->setText(QStringLiteral(u"النتيجة: ") + number_forms::score(practice.correctCount(), total));
  if (note_ && resultNote) note_->setText(*resultNote);
}

void DictationPracticeCard::buildQuestion(DictationPracticeMode mode) {
  QStringList modeLabels;
  for (Mode each : kModes) modeLabels << modeLabel(each);
  modes_ = new ChoiceChips(modeLabels, ChoiceChips::Mode::single, body_);
  modes_->setObjectName(QStringLiteral("modeChips"));
  modes_->setSelected({static_cast<int>(kModes.indexOf(mode))});
  connect(modes_, &ChoiceChips::selectionChanged, this, [this, chips = modes_] {
    const int index = chips->selectedIndex();
    if (index >= 0) emit modeChosen(kModes[index]);
  });
  column_->addWidget(modes_);
  progress_ = new QProgressBar(body_);
  progress_->setObjectName(QStringLiteral("practiceProgress"));
  progress_->setTextVisible(false);
  column_->addWidget(progress_);
  auto *counters = new QHBoxLayout;
  position_ = readingSideLabel(QString(), body_);
  counters->addWidget(position_);
  counters->addStretch(1);
  correct_ = readingSideLabel(QString(), body_);
  correct_->setObjectName(QStringLiteral("correctCount"));
  counters->addWidget(correct_);
  column_->addLayout(counters);
  if (mode == Mode::voiceSpelling)
    buildSpelling();
  else if (mode == Mode::meaningMcq)
    buildMeaning();
  else
    buildOral();
}

void DictationPracticeCard::buildSpelling() {
  auto *listen = new QHBoxLayout;
  QPushButton *normal = worksheetActionButton(QStringLiteral("listenButton"), QStringLiteral(u"استمع للكلمة"), body_,
                                              QStringLiteral("volume_up"));
  QPushButton *slow = worksheetActionButton(QStringLiteral("slowButton"), QStringLiteral(u"بطيء"), body_);
  setStyleRole(slow, StyleRole::text);
  connect(normal, &QPushButton::clicked, this, [this] { runDetached(TtsService::speakWord(word_)); });
  connect(slow, &QPushButton::clicked, this, [this] { runDetached(TtsService::speakWord(word_, true)); });
  listen->addWidget(normal);
  listen->addWidget(slow);
  listen->addStretch(1);
  column_->addLayout(listen);
  meaning_ = readingSideLabel(QString(), body_);
  column_->addWidget(meaning_);
  spelling_ = new QLineEdit(body_);
  spelling_->setObjectName(QStringLiteral("spellingField"));
  spelling_->setPlaceholderText(QStringLiteral("Type the English spelling..."));
  spelling_->setLayoutDirection(Qt::LeftToRight);
  spelling_->setAlignment(Qt::AlignCenter);
  connect(spelling_, &QLineEdit::returnPressed, this, &DictationPracticeCard::spellingSubmitted);
  column_->addWidget(spelling_);
  feedback_ = new NoteLabel(QString(), body_);
  feedback_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  feedback_->setObjectName(QStringLiteral("spellingFeedback"));
  column_->addWidget(feedback_);
  check_ = worksheetActionButton(QStringLiteral("checkSpellingButton"), QStringLiteral(u"تصحيح الإملاء"), body_);
  connect(check_, &QPushButton::clicked, this, &DictationPracticeCard::spellingSubmitted);
  column_->addWidget(check_);
  next_ = worksheetActionButton(QStringLiteral("nextButton"), QStringLiteral(u"التالي"), body_);
  connect(next_, &QPushButton::clicked, this, &DictationPracticeCard::nextRequested);
  column_->addWidget(next_);
}

void DictationPracticeCard::buildMeaning() {
  auto *line = new QHBoxLayout;
  wordLabel_ = englishLabel(body_, TextRole::headline);
  line->addWidget(wordLabel_, 1);
  auto *speaker = new QToolButton(body_);
  speaker->setObjectName(QStringLiteral("speakWordButton"));
  speaker->setIcon(Icons::icon(QStringLiteral("volume_up"), palette().color(QPalette::WindowText), 22));
  connect(speaker, &QToolButton::clicked, this, [this] { runDetached(TtsService::speakWord(word_)); });
  line->addWidget(speaker);
  column_->addLayout(line);
  for (int i = 0; i < meaningOptions; ++i) {
    auto *option = new QPushButton(body_);
    option->setObjectName(QStringLiteral("meaningOption%1").arg(i));
    setStyleRole(option, StyleRole::chip);
    // The option's meaning, kept on the button: its label is the text shown as typed.
    connect(option, &QPushButton::clicked, this,
            [this, option] { emit meaningChosen(option->property("meaning").toString()); });
    column_->addWidget(option);
    options_ << option;
  }
  next_ = worksheetActionButton(QStringLiteral("nextButton"), QStringLiteral(u"الكلمة التالية"), body_);
  connect(next_, &QPushButton::clicked, this, &DictationPracticeCard::nextRequested);
  column_->addWidget(next_);
}

void DictationPracticeCard::buildOral() {
  wordLabel_ = englishLabel(body_, TextRole::display);
  column_->addWidget(wordLabel_);
  meaning_ = readingSideLabel(QString(), body_, TextRole::reading);
  meaning_->setAlignment(Qt::AlignCenter);
  column_->addWidget(meaning_);
  QPushButton *say = worksheetActionButton(QStringLiteral("pronounceButton"), QStringLiteral(u"نطق الكلمة"), body_,
                                           QStringLiteral("volume_up"));
  connect(say, &QPushButton::clicked, this, [this] { runDetached(TtsService::speakWord(word_)); });
  // At its own width: stretched across the card, the style draws the icon apart from its label.
  column_->addWidget(say, 0, Qt::AlignHCenter);
  auto *marks = new QHBoxLayout;
  QPushButton *known = worksheetActionButton(QStringLiteral("knownButton"), QStringLiteral(u"حفظها جيداً"), body_);
  applyAccentLook(known, worksheet_look::rightGreen(), AccentLook::filled, {}, 10, AccentPadding::roomy);
  QPushButton *again = worksheetActionButton(QStringLiteral("reviewButton"), QStringLiteral(u"يحتاج مراجعة"), body_);
  setStyleRole(again, StyleRole::danger);
  connect(known, &QPushButton::clicked, this, [this] { emit oralMarked(true); });
  connect(again, &QPushButton::clicked, this, [this] { emit oralMarked(false); });
  marks->addWidget(known);
  marks->addWidget(again);
  column_->addLayout(marks);
}

void DictationPracticeCard::updateQuestion(const DictationPractice &practice) {
  const int total = static_cast<int>(practice.sessionWords().size());
  progress_->setRange(0, total);
  progress_->setValue(practice.currentIndex() + 1);
  position_->setText(QStringLiteral(u"الكلمة %1 من %2").arg(practice.currentIndex() + 1).arg(total));
  correct_->setText(QStringLiteral(u"الصحيح: %1").arg(practice.correctCount()));
  const RevisionVocabRow word = *practice.current();
  word_ = word.word;
  const std::optional<bool> answer = practice.answerState();
  const QColor green = worksheet_look::rightGreen();
  const QColor red = worksheet_look::wrongRed();
  if (shape_ == Shape::spelling) {
    meaning_->setText(QStringLiteral(u"المعنى: ") + word.meaningAr);
    spelling_->setEnabled(!answer);
    if (answer) {
      feedback_->setText(*answer ? QStringLiteral(u"إجابة صحيحة! (") + word.word + QStringLiteral(")")
                                 : QStringLiteral(u"السبلينج الصحيح هو: ") + word.word);
      feedback_->setAccent(*answer ? green : red);
    } else {
      spelling_->clear();
      spelling_->setFocus();
    }
    feedback_->setVisible(answer.has_value());
    check_->setVisible(!answer);
    next_->setVisible(answer.has_value());
    return;
  }
  if (shape_ == Shape::meaning) {
    wordLabel_->setText(word.word);
    const QStringList &options = practice.options();
    for (int i = 0; i < options_.size(); ++i) {
      QPushButton *option = options_[i];
      option->setVisible(i < options.size());
      if (i >= options.size()) continue;
      option->setText(worksheet_look::buttonText(options[i]));
      option->setProperty("meaning", options[i]);
      // Once answered, the right meaning is tinted green and a wrong choice red.
      if (answer && options[i].trimmed() == word.meaningAr.trimmed())
        applyAccentLook(option, green, AccentLook::tinted, {}, 16);
      else if (answer && practice.chosenOption() == options[i])
        applyAccentLook(option, red, AccentLook::tinted, {}, 16);
      else
        clearAccentLook(option);
    }
    next_->setVisible(answer.has_value());
    return;
  }
  wordLabel_->setText(word.word);
  meaning_->setText(word.meaningAr);
}

#include "moc_dictation_practice_card.cpp"
