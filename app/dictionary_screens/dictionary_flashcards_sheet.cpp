/*
 * Runs a self-graded drill over a deck of entries in a bottom sheet. The constructor builds the
 * lasting parts once: counts, progress bar, card frame and answer buttons. What the card shows
 * depends on index_, flipped_ and finished_; flip(), answer() and restart() change those and then
 * call refresh(), which empties the card's column and fills it again. showSide() colours the frame
 * to match the side and remembers the side it last coloured. The deck must hold at least one
 * entry, which show() checks before it builds the sheet.
 */
#include "dictionary_screens/dictionary_flashcards_sheet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "dictionary_screens/dictionary_ui_bits.h"
#include "platform/core/clock.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

// The deck is taken by value, so the coroutine owns its list even if the caller's changes or goes
// while the sheet is open. The empty check also protects refresh(), which reads deck_[index_]
// without testing the size.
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
  knownBadge_ = StatusChip::container(QString(), &StatusColors::success, this);
  knownBadge_->setObjectName(QStringLiteral("flashcardKnownCount"));
  reviewBadge_ = StatusChip::container(QString(), &StatusColors::warning, this);
  reviewBadge_->setObjectName(QStringLiteral("flashcardReviewCount"));
  info->addWidget(position_);
  info->addStretch(1);
  info->addWidget(knownBadge_);
  info->addWidget(reviewBadge_);
  column()->addLayout(info);
  progress_ = new QProgressBar(this);
  progress_->setTextVisible(false);
  progress_->setMaximumHeight(6);
  column()->addWidget(progress_);
  auto *frame = new CardFrame(this, 18);
  frame->setObjectName(QStringLiteral("flashcard"));
  frame->setCursor(Qt::PointingHandCursor);
  // The frame is no button, so its mouse releases are caught through eventFilter(). The filter
  // compares against card_, set on the next line.
  frame->installEventFilter(this);
  // Held as a plain QWidget, but refresh() casts it back to CardFrame without a check, so nothing
  // else may be stored here.
  card_ = frame;
  cardColumn_ = new QVBoxLayout(frame);
  cardColumn_->setContentsMargins(20, 18, 20, 18);
  column()->addWidget(frame, 1);
  answers_ = new QWidget(this);
  auto *buttons = new QHBoxLayout(answers_);
  auto *review = new QPushButton(QStringLiteral(u"أحتاج مراجعتها"), answers_);
  review->setObjectName(QStringLiteral("needReview"));
  applyAccentLook(review, QColor(ThemeAccents::amber), AccentLook::outlined, QStringLiteral("undo"), 12,
                  AccentPadding::roomy);
  auto *known = new QPushButton(QStringLiteral(u"أعرفها تماماً"), answers_);
  known->setObjectName(QStringLiteral("known"));
  applyAccentLook(known, QColor(ThemeAccents::emerald), AccentLook::filled, QStringLiteral("check"), 12,
                  AccentPadding::roomy);
  connect(review, &QPushButton::clicked, this, [this] { answer(false); });
  connect(known, &QPushButton::clicked, this, [this] { answer(true); });
  buttons->addWidget(review);
  buttons->addWidget(known);
  column()->addWidget(answers_);
  // Comes last because refresh() writes to the labels, the bar, the card's column and the answer
  // row without null checks.
  refresh();
}

bool DictionaryFlashcardsSheet::eventFilter(QObject *watched, QEvent *event) {
  // Only a turn of the card is added here; the event still goes on to the base class. Once the
  // drill is finished the card holds the summary, which has no other side.
  if (watched == card_ && event->type() == QEvent::MouseButtonRelease && !finished_) flip();
  return SheetFrame::eventFilter(watched, event);
}

void DictionaryFlashcardsSheet::flip() {
  flipped_ = !flipped_;
  refresh();
}

// Counts the answer, then moves on or ends. With three cards, an answer at index 0 or 1 steps
// forward; at index 2, 2 + 1 is not below 3, so the drill ends and index_ stays on the last valid
// card.
void DictionaryFlashcardsSheet::answer(bool known) {
  // A further answer after the last card would push the two counts past the size of the deck.
  if (finished_) return;
  (known ? known_ : review_) += 1;
  // The next card must open on its front, or its meaning would be seen before the user has tried
  // to recall it.
  flipped_ = false;
  if (index_ + 1 < deck_.size())
    ++index_;
  else
    finished_ = true;
  refresh();
}

// Starts the same deck again in the same order. shownBack_ is left alone: it tells what the frame
// was last coloured for, so if the last card was answered on its back, showSide() eases from there
// to the front.
void DictionaryFlashcardsSheet::restart() {
  index_ = known_ = review_ = 0;
  flipped_ = finished_ = false;
  refresh();
}

// The front is framed in blue on a quiet ground, the back in green on a light green one (the
// dark look keeps its ground and changes only the frame); the frame's change eases over a
// quarter second while the content switches at once.
void DictionaryFlashcardsSheet::showSide(CardFrame *frame, bool back) {
  frame->setBorder([back](const ThemeColors &c) { return back ? c.success : c.primary; }, 2);
  // Dark gives one ground for both sides, so a fade there runs between equal colours. In the light
  // look the green side is the success colour at a tenth of its strength laid over the surface.
  const auto ground = [](const ThemeColors &c, bool green) {
    return c.dark ? c.surface : green ? composedOver(withAlpha(c.success, 0.10), c.surface) : c.background;
  };
  // The side has not changed, as on the first card or after an answer given on the front, so there
  // is nothing to ease. The fill is still set, because the summary may have replaced it.
  if (shownBack_ == back) {
    frame->setFill([ground, back](const ThemeColors &c) { return ground(c, back); });
    return;
  }
  // Set before the fade has run, so a refresh in the middle of it compares with the side being
  // eased to and does not start the same fade again.
  shownBack_ = back;
  // Owned by the frame, which is also the context of the connection below: a sheet closed in
  // mid-fade takes the animation with it.
  auto *fade = new QVariantAnimation(frame);
  fade->setDuration(Clock::scaled(250));
  fade->setEasingCurve(QEasingCurve::InOutQuad);
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  connect(fade, &QVariantAnimation::valueChanged, frame, [frame, ground, back](const QVariant &v) {
    const double t = v.toDouble();
    frame->setFill([ground, back, t](const ThemeColors &c) {
      // There are just two sides, so the start is the ground of the opposite one. Each channel is
      // mixed by t: from 0.8 to 0.4 at t = 0.25 gives 0.7.
      const QColor from = ground(c, !back), to = ground(c, back);
      return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                              from.greenF() + (to.greenF() - from.greenF()) * t,
                              from.blueF() + (to.blueF() - from.blueF()) * t);
    });
  });
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void DictionaryFlashcardsSheet::refresh() {
  const int n = int(deck_.size());
  position_->setVisible(!finished_);
  position_->setText(QStringLiteral(u"بطاقة ") + QString::number(index_ + 1) + QStringLiteral(u" من ") +
                     QString::number(n));
  knownBadge_->setText(QString::number(known_) + QStringLiteral(u" تم الحفظ"));
  reviewBadge_->setText(QString::number(review_) + QStringLiteral(u" للمراجعة"));
  progress_->setVisible(!finished_);
  // The range goes first, since QProgressBar ignores a value outside its current range. The bar
  // counts the card in view: the first of ten shows 1, and the last fills it.
  progress_->setRange(0, n);
  progress_->setValue(index_ + 1);
  answers_->setVisible(!finished_);
  // Both branches below append to this column, so the content of the previous state has to go
  // first.
  clearLayout(cardColumn_);
  auto *frame = static_cast<CardFrame *>(card_);
  // The summary returns before showSide() and the deck are touched. By now the two counts add up
  // to the size of the deck.
  if (finished_) {
    frame->setBorder([](const ThemeColors &c) { return c.success; }, 2);
    frame->setFill([](const ThemeColors &c) { return c.surface; });
    cardColumn_->addWidget(textLabel(QStringLiteral(u"🏆 أحسنت! أتممت مراجعة البطاقات بنجاح"), TextRole::title, card_),
                           0, Qt::AlignCenter);
    auto *summary =
        textLabel(QStringLiteral(u"حفظت ") + arabicCount(known_, arabic_nouns::word) + QStringLiteral(u" بإتقان، و") +
                      arabicCount(review_, arabic_nouns::word) + QStringLiteral(u" ستحتاج مراجعتها مجدداً."),
                  TextRole::body, card_, true);
    summary->setObjectName(QStringLiteral("flashcardSummary"));
    cardColumn_->addWidget(summary, 0, Qt::AlignCenter);
    auto *again = new QPushButton(QStringLiteral(u"إعادة المراجعة"), card_);
    connect(again, &QPushButton::clicked, this, [this] { restart(); });
    auto *close = new QPushButton(QStringLiteral(u"إغلاق"), card_);
    connect(close, &QPushButton::clicked, this, [this] { BottomSheet::dismiss(this); });
    applyAccentLook(again, QColor(ThemeAccents::emerald), AccentLook::filled, QStringLiteral("undo"));
    cardColumn_->addWidget(again);
    cardColumn_->addWidget(close);
    return;
  }
  // index_ is always within the deck here: answer() never moves it past the last card.
  const DictionaryEntry &e = deck_[index_];
  showSide(frame, flipped_);
  auto *top = new QHBoxLayout;
  // A missing category gets a general label, while a missing type just leaves its chip out.
  top->addWidget(new StatusChip(
      e.category.isEmpty() ? QStringLiteral(u"معجم المنهج") : e.category,
      [](const ThemeColors &c) { return c.primary; }, card_));
  top->addStretch(1);
  if (!e.type.isEmpty())
    top->addWidget(new StatusChip(
        e.type, [](const ThemeColors &c) { return c.secondary; }, card_));
  cardColumn_->addLayout(top);
  auto *word = dictionary_ui::plainLabel(e.word, card_, true);
  word->setObjectName(QStringLiteral("flashcardWord"));
  // Replaces the left or right alignment that plainLabel() picked from the language of the text.
  word->setAlignment(Qt::AlignCenter);
  cardColumn_->addWidget(word);
  if (!e.phonetic.isEmpty()) {
    auto *ph = dictionary_ui::plainLabel(e.phonetic, card_);
    ph->setAlignment(Qt::AlignCenter);
    cardColumn_->addWidget(ph);
  }
  auto *speak = dictionary_ui::chipButton(QStringLiteral(u"🔊"), card_);
  // The word is copied into the handler, so it does not depend on the reference into deck_.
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
    if (!e.forms.isEmpty()) {
      auto *forms = dictionary_ui::plainLabel(e.forms, card_);
      forms->setObjectName(QStringLiteral("flashcardForms"));
      forms->setAlignment(Qt::AlignCenter);
      cardColumn_->addWidget(forms);
    }
    // The Arabic example only translates the English one: without it there is nothing to show.
    if (!e.exampleEn.isEmpty()) {
      auto *box = new CardFrame(card_, 10);
      box->setObjectName(QStringLiteral("flashcardExamples"));
      box->setFill([](const ThemeColors &c) { return c.background; });
      auto *lines = new QVBoxLayout(box);
      lines->addWidget(dictionary_ui::plainLabel(e.exampleEn, box));
      if (!e.exampleAr.isEmpty()) lines->addWidget(dictionary_ui::plainLabel(e.exampleAr, box));
      cardColumn_->addWidget(box);
    }
  }
  // Takes up the spare height, so the content stays together at the top of the card.
  cardColumn_->addStretch(1);
}

#include "moc_dictionary_flashcards_sheet.cpp"
