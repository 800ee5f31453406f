#include "dictionary_screens/dictionary_flashcards_sheet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "dictionary_screens/dictionary_ui_bits.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

QCoro::Task<> DictionaryFlashcardsSheet::show(QWidget *context, QList<DictionaryEntry> deck) {
  if (deck.isEmpty()) {
    SnackBar::show(QStringLiteral(u"لا توجد كلمات متاحة للمراجعة حالياً"));
    co_return;
  }
  co_await BottomSheet::show<bool>(context, new DictionaryFlashcardsSheet(std::move(deck), context));
}

DictionaryFlashcardsSheet::DictionaryFlashcardsSheet(QList<DictionaryEntry> deck, QWidget *host)
    : SheetFrame(QStringLiteral(u"بطاقات استذكار المفردات (Flashcards)"), QStringLiteral(u"🃏")),
      deck_(std::move(deck)) {
  setObjectName(QStringLiteral("dictionaryFlashcardsSheet"));
  setLayoutDirection(Qt::RightToLeft);
  addCloseButton();
  setHeightShare(host, 0.88);
  auto *info = new QHBoxLayout;
  position_ = captionLabel(QString(), this);
  counts_ = textLabel(QString(), TextRole::label, this);
  counts_->setObjectName(QStringLiteral("flashcardCounts"));
  info->addWidget(position_);
  info->addStretch(1);
  info->addWidget(counts_);
  column()->addLayout(info);
  progress_ = new QProgressBar(this);
  progress_->setTextVisible(false);
  progress_->setMaximumHeight(6);
  column()->addWidget(progress_);
  auto *frame = new CardFrame(this, 18);
  frame->setObjectName(QStringLiteral("flashcard"));
  frame->setCursor(Qt::PointingHandCursor);
  frame->installEventFilter(this);
  card_ = frame;
  cardColumn_ = new QVBoxLayout(frame);
  cardColumn_->setContentsMargins(20, 18, 20, 18);
  column()->addWidget(frame, 1);
  answers_ = new QWidget(this);
  auto *buttons = new QHBoxLayout(answers_);
  auto *review = new QPushButton(QStringLiteral(u"↻ أحتاج مراجعتها"), answers_);
  review->setObjectName(QStringLiteral("needReview"));
  auto *known = new QPushButton(QStringLiteral(u"✓ أعرفها تماماً"), answers_);
  known->setObjectName(QStringLiteral("known"));
  connect(review, &QPushButton::clicked, this, [this] { answer(false); });
  connect(known, &QPushButton::clicked, this, [this] { answer(true); });
  buttons->addWidget(review);
  buttons->addWidget(known);
  column()->addWidget(answers_);
  refresh();
}

bool DictionaryFlashcardsSheet::eventFilter(QObject *watched, QEvent *event) {
  if (watched == card_ && event->type() == QEvent::MouseButtonRelease && !finished_) flip();
  return SheetFrame::eventFilter(watched, event);
}

void DictionaryFlashcardsSheet::flip() {
  flipped_ = !flipped_;
  refresh();
}

void DictionaryFlashcardsSheet::answer(bool known) {
  if (finished_) return;
  (known ? known_ : review_) += 1;
  flipped_ = false;
  if (index_ + 1 < deck_.size())
    ++index_;
  else
    finished_ = true;
  refresh();
}

void DictionaryFlashcardsSheet::restart() {
  index_ = known_ = review_ = 0;
  flipped_ = finished_ = false;
  refresh();
}

void DictionaryFlashcardsSheet::refresh() {
  const int n = int(deck_.size());
  position_->setVisible(!finished_);
  position_->setText(QStringLiteral(u"بطاقة ") + QString::number(index_ + 1) + QStringLiteral(u" من ") +
                     QString::number(n));
  counts_->setText(QString::number(known_) + QStringLiteral(u" تم الحفظ   •   ") + QString::number(review_) +
                   QStringLiteral(u" للمراجعة"));
  progress_->setVisible(!finished_);
  progress_->setRange(0, n);
  progress_->setValue(index_ + 1);
  answers_->setVisible(!finished_);
  clearLayout(cardColumn_);
  auto *frame = static_cast<CardFrame *>(card_);
  if (finished_) {
    frame->setBorder([](const ThemeColors &c) { return c.success; }, 2);
    cardColumn_->addWidget(textLabel(QStringLiteral(u"🏆 أحسنت! أتممت مراجعة البطاقات بنجاح"), TextRole::title, card_),
                           0, Qt::AlignCenter);
    auto *summary =
        textLabel(QStringLiteral(u"حفظت ") + arabicCount(known_, arabic_nouns::word) + QStringLiteral(u" بإتقان، و") +
                      arabicCount(review_, arabic_nouns::word) + QStringLiteral(u" ستحتاج مراجعتها مجدداً."),
                  TextRole::body, card_, true);
    summary->setObjectName(QStringLiteral("flashcardSummary"));
    cardColumn_->addWidget(summary, 0, Qt::AlignCenter);
    auto *again = new QPushButton(QStringLiteral(u"⟲ إعادة المراجعة"), card_);
    connect(again, &QPushButton::clicked, this, [this] { restart(); });
    auto *close = new QPushButton(QStringLiteral(u"إغلاق"), card_);
    connect(close, &QPushButton::clicked, this, [this] { BottomSheet::dismiss(this); });
    cardColumn_->addWidget(again);
    cardColumn_->addWidget(close);
    return;
  }
  const DictionaryEntry &e = deck_[index_];
  frame->setBorder([back = flipped_](const ThemeColors &c) { return back ? c.success : c.primary; }, 2);
  auto *top = new QHBoxLayout;
  top->addWidget(captionLabel(e.category.isEmpty() ? QStringLiteral(u"معجم المنهج") : e.category, card_));
  top->addStretch(1);
  top->addWidget(captionLabel(e.type, card_));
  cardColumn_->addLayout(top);
  auto *word = dictionary_ui::plainLabel(e.word, card_, true);
  word->setObjectName(QStringLiteral("flashcardWord"));
  word->setAlignment(Qt::AlignCenter);
  cardColumn_->addWidget(word);
  if (!e.phonetic.isEmpty()) {
    auto *ph = dictionary_ui::plainLabel(e.phonetic, card_);
    ph->setAlignment(Qt::AlignCenter);
    cardColumn_->addWidget(ph);
  }
  auto *speak = dictionary_ui::chipButton(QStringLiteral(u"🔊"), card_);
  connect(speak, &QPushButton::clicked, this, [w = e.word] { dictionary_ui::speak(w); });
  cardColumn_->addWidget(speak, 0, Qt::AlignCenter);
  if (!flipped_) {
    cardColumn_->addWidget(captionLabel(QStringLiteral(u"👆 المس البطاقة لمعرفة المعنى والمثال"), card_), 0,
                           Qt::AlignCenter);
  } else {
    auto *meaning = dictionary_ui::plainLabel(e.ar, card_, true);
    meaning->setObjectName(QStringLiteral("flashcardMeaning"));
    meaning->setAlignment(Qt::AlignCenter);
    setLabelColor(meaning, [](const ThemeColors &c) { return c.success; });
    cardColumn_->addWidget(meaning);
    if (!e.forms.isEmpty()) cardColumn_->addWidget(dictionary_ui::plainLabel(e.forms, card_));
    if (!e.exampleEn.isEmpty()) cardColumn_->addWidget(dictionary_ui::plainLabel(e.exampleEn, card_));
    if (!e.exampleAr.isEmpty()) cardColumn_->addWidget(dictionary_ui::plainLabel(e.exampleAr, card_));
  }
  cardColumn_->addStretch(1);
}

#include "moc_dictionary_flashcards_sheet.cpp"
