/*
 * Shows the saved words in a bottom sheet, as a searchable list or as one flashcard at a time.
 * load fetches the words into words_, and rebuild then throws away the body's widgets and makes
 * them again from words_, query_, filter_, cards_, cardIndex_ and turned_. Mastering or deleting a
 * word goes to WordbookService first, and a reload brings the stored list back. Typing, picking a
 * filter and turning a card queue their rebuild on the event loop, because it replaces the very
 * widget that raised the signal.
 */
#include "dictionary_screens/wordbook_modal_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "dictionary/wordbook_service.h"
#include "dictionary_screens/dictionary_ui_bits.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/accent_button_look.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/style_role.h"
#include "platform/ui/tappable_card.h"

QCoro::Task<> WordbookModalSheet::show(QWidget *context) {
  co_await BottomSheet::show<bool>(context, new WordbookModalSheet(context));
}

// The order matters: filteredWords compares by position, with 1 for words still being learnt and 2
// for mastered ones, and the constructor starts on the first entry. The same texts fill the status
// box, so the chosen text can be stored in filter_ as it is.
QStringList WordbookModalSheet::statusFilters() {
  return {QStringLiteral(u"الكل"), QStringLiteral(u"قيد الحفظ"), QStringLiteral(u"متقنة")};
}

WordbookModalSheet::WordbookModalSheet(QWidget *host)
    : SheetFrame(QStringLiteral(u"دفتر كلماتي ومفرداتي"), QStringLiteral(u"🔖")), filter_(statusFilters().first()) {
  setObjectName(QStringLiteral("wordbookSheet"));
  setLayoutDirection(Qt::RightToLeft);
  addCloseButton();
  setHeightShare(host, 0.88);
  auto *views = new ChoiceChips({QStringLiteral(u"قائمة الكلمات"), QStringLiteral(u"وضع البطاقات (Flashcards)")},
                                ChoiceChips::Mode::single, this);
  views->setObjectName(QStringLiteral("wordbookViews"));
  // Selected before the signal is connected, so that no selection change can reach rebuild while
  // body_ is still null.
  views->setSelected({0});
  views->fillWidthEqually();
  connect(views, &ChoiceChips::selectionChanged, this, [this, views] {
    // With no chip selected there is no view to switch to, so the chip of the view on screen is
    // selected again.
    if (views->selectedIndex() < 0)
      views->setSelected({cards_ ? 1 : 0});
    else
      setCardsView(views->selectedIndex() == 1);
  });
  column()->addWidget(views);
  body_ = addScrollingBody();
  // Started last because load ends in rebuild, which needs body_ to exist.
  runDetached(load());
}

QCoro::Task<> WordbookModalSheet::load() {
  // The sheet can be closed and destroyed while the words are being fetched. The pointer then
  // reads null and the coroutine ends before it touches a member.
  QPointer<WordbookModalSheet> self(this);
  const QList<WordbookItem> words = co_await WordbookService::getWords();
  if (!self) co_return;
  words_ = words;
  // Nothing sets this flag again, so a later reload keeps the present words on screen until the
  // new list has arrived instead of going back to the busy view.
  loading_ = false;
  const QString count =
      arabicCount(words_.size(), arabic_nouns::savedWord) + QStringLiteral(u" من قراءاتك للمذكرات والكتب");
  if (subtitle_)
    subtitle_->setText(count);
  else
    subtitle_ = setSubtitle(count);
  rebuild();
}

// Keeps the words that pass both the status filter and the search, in the order of words_. The
// first filter matches neither status test and so lets everything through, as does an empty query.
// The word is compared in lower case, so "Run" finds "running", while the translation is searched
// for the query as typed.
QList<WordbookItem> WordbookModalSheet::filteredWords() const {
  QList<WordbookItem> out;
  const QString q = query_.toLower();
  for (const WordbookItem &w : words_) {
    if (filter_ == statusFilters()[1] && w.isMastered) continue;
    if (filter_ == statusFilters()[2] && !w.isMastered) continue;
    if (!q.isEmpty() && !w.word.toLower().contains(q) && !w.translation.contains(query_)) continue;
    out << w;
  }
  return out;
}

void WordbookModalSheet::setQuery(const QString &query) {
  query_ = query.trimmed();
  // setText does not emit textEdited, so putting the query into the field does not come back
  // through the typing handler.
  if (search_ && search_->text().trimmed() != query_) search_->setText(query_);
  rebuild();
}

void WordbookModalSheet::setStatusFilter(const QString &filter) {
  filter_ = filter;
  rebuild();
}

// Starts the chosen view at the first card with its front up. Changing the filter or the query
// leaves cardIndex_ alone, which is why its readers clamp it.
void WordbookModalSheet::setCardsView(bool cards) {
  cards_ = cards;
  cardIndex_ = 0;
  turned_ = false;
  rebuild();
}

// The word is taken by value because the coroutine outlives the click: the reload replaces the row
// whose button started it.
QCoro::Task<> WordbookModalSheet::toggleMastered(QString word) {
  QPointer<WordbookModalSheet> self(this);
  co_await WordbookService::toggleMastered(word);
  if (self) co_await load();
}

QCoro::Task<> WordbookModalSheet::remove(QString id) {
  QPointer<WordbookModalSheet> self(this);
  co_await WordbookService::removeWord(id);
  if (self) co_await load();
}

// Records the pupil's verdict on the card on screen and moves on to the next. The card is found
// with the same filter and clamp that rebuild uses, so the answer applies to the word being shown.
QCoro::Task<> WordbookModalSheet::answerCard(bool mastered) {
  QPointer<WordbookModalSheet> self(this);
  const QList<WordbookItem> shown = filteredWords();
  const int n = int(shown.size());
  if (n == 0) co_return;
  // The reference points into shown, which lives in the coroutine's own frame, so it stays valid
  // when load replaces words_.
  const WordbookItem &w = shown[std::clamp(cardIndex_, 0, n - 1)];
  // The service flips the state rather than setting it, so it is called just when the verdict
  // differs. Answering "mastered" on a mastered word would otherwise unmark it.
  if (w.isMastered != mastered) {
    co_await WordbookService::toggleMastered(w.word);
    if (!self) co_return;
    co_await load();
    if (!self) co_return;
  }
  // Wraps from the last card to the first: with 3 cards, index 2 becomes (2 + 1) % 3 = 0. The
  // reload may have left fewer cards than n, and rebuild clamps the index for that case.
  cardIndex_ = (cardIndex_ + 1) % n;
  turned_ = false;
  rebuild();
}

// A mastered word is framed in green wherever it shows, so the pupil sees at a glance what is
// learnt.
void WordbookModalSheet::markMastered(CardFrame *frame, bool mastered) {
  if (mastered) frame->setBorder(dictionary_ui::successGreen(), 2);
}

QWidget *WordbookModalSheet::wordRow(const WordbookItem &w) {
  auto *card = new CardFrame(this);
  card->setObjectName(QStringLiteral("wordbookRow"));
  markMastered(card, w.isMastered);
  auto *line = new QHBoxLayout(card);
  auto *say = new QToolButton(card);
  applyAccentLook(say, AppTheme::current().primary, AccentLook::text, QStringLiteral("volume_up"));
  say->setToolTip(QStringLiteral(u"استماع للنطق"));
  // The text is copied into the handler, since w refers to an entry of a list that is gone by the
  // time the button is pressed.
  connect(say, &QToolButton::clicked, this, [t = w.word] { dictionary_ui::speak(t); });
  line->addWidget(say);
  auto *texts = new QVBoxLayout;
  auto *head = new QHBoxLayout;
  head->setDirection(QBoxLayout::LeftToRight);
  head->addWidget(dictionary_ui::plainLabel(w.word, card, true));
  if (!w.partOfSpeech.isEmpty()) {
    auto *kind = new StatusChip(
        w.partOfSpeech, [](const ThemeColors &c) { return c.primary; }, card);
    kind->setObjectName(QStringLiteral("wordbookKind"));
    head->addWidget(kind);
  }
  head->addStretch(1);
  texts->addLayout(head);
  texts->addWidget(dictionary_ui::plainLabel(w.translation, card));
  line->addLayout(texts, 1);
  auto *mastered = new QToolButton(card);
  mastered->setObjectName(QStringLiteral("masteredSwitch"));
  applyAccentLook(mastered, QColor(w.isMastered ? ThemeAccents::emerald : ThemeAccents::stone), AccentLook::text,
                  w.isMastered ? QStringLiteral("check_circle") : QStringLiteral("radio_unchecked"));
  mastered->setToolTip(w.isMastered ? QStringLiteral(u"كلمة متقنة (اضغط للتغيير)")
                                    : QStringLiteral(u"حدد ككلمة متقنة"));
  connect(mastered, &QToolButton::clicked, this, [this, word = w.word] { runDetached(toggleMastered(word)); });
  auto *del = new QToolButton(card);
  del->setObjectName(QStringLiteral("deleteWord"));
  applyAccentLook(del, QColor(ThemeAccents::alertRed), AccentLook::text, QStringLiteral("delete"));
  del->setToolTip(QStringLiteral(u"حذف من دفتر كلماتي"));
  connect(del, &QToolButton::clicked, this, [this, id = w.id] { runDetached(remove(id)); });
  line->addWidget(mastered);
  line->addWidget(del);
  return card;
}

// The front holds the word and the hint; the back the meaning in green and the example.
QWidget *WordbookModalSheet::flashcard(const WordbookItem &w) {
  auto *card = new TappableCard(
      [this] {
        turned_ = !turned_;
        // rebuild clears away the card whose click is being handled, so it has to wait until the
        // handler has returned. With the sheet as context, the queued call is dropped if the sheet
        // is destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
      },
      this, 20);
  card->setObjectName(QStringLiteral("wordbookCard"));
  card->setMinimumHeight(200);
  markMastered(card, w.isMastered);
  // Compares with the card drawn just before, which may be of another word. The border eases from
  // the former colour when the mastered state differs; turning the same card over leaves the state
  // equal and the border still.
  if (cardShownMastered_ && w.isMastered != *cardShownMastered_)
    card->easeBorderFrom(*cardShownMastered_ ? dictionary_ui::successGreen() : CardFrame::outline(), 240);
  cardShownMastered_ = w.isMastered;
  auto *col = new QVBoxLayout(card);
  col->setContentsMargins(20, 18, 20, 18);
  const auto centred = [col](QLabel *label, const char *name) {
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    // Lets a press on the text pass through to the card, so that tapping a word or the hint turns
    // it too.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(label);
    return label;
  };
  auto *word = centred(dictionary_ui::plainLabel(w.word, card, true), "wordbookCardWord");
  setTextRole(word, TextRole::display);
  auto *say = new QToolButton(card);
  applyAccentLook(say, AppTheme::current().primary, AccentLook::text, QStringLiteral("volume_up"));
  say->setToolTip(QStringLiteral(u"استماع للنطق"));
  connect(say, &QToolButton::clicked, this, [t = w.word] { dictionary_ui::speak(t); });
  col->addWidget(say, 0, Qt::AlignHCenter);
  if (!turned_) {
    setStyleRole(
        centred(captionLabel(QStringLiteral(u"اضغط للكشف عن المعنى والترجمة"), card, true), "wordbookCardHint"),
        StyleRole::secondaryText);
    return card;
  }
  auto *meaning = centred(dictionary_ui::plainLabel(w.translation, card, true), "wordbookCardMeaning");
  setLabelColor(meaning, dictionary_ui::successGreen());
  if (!w.exampleEn.isEmpty()) {
    auto *example = centred(dictionary_ui::plainLabel(w.exampleEn, card), "wordbookCardExample");
    QFont italic = example->font();
    italic.setItalic(true);
    example->setFont(italic);
  }
  return card;
}

void WordbookModalSheet::rebuild() {
  // The old field is cut off and forgotten before the layout is cleared, so that search_ is null
  // in every state but the list view. Code that uses it must test it first.
  if (search_) search_->disconnect(this);
  search_ = nullptr;
  clearLayout(body_);
  if (loading_) {
    body_->addWidget(busyView(QStringLiteral("wordbookBusy"), this));
    return;
  }
  if (words_.isEmpty()) {
    auto *empty = textLabel(QStringLiteral(u"📘 دفتر كلماتك فارغ حتى الآن"), TextRole::subtitle, this);
    empty->setObjectName(QStringLiteral("wordbookEmpty"));
    body_->addWidget(empty);
    body_->addWidget(captionLabel(
        QStringLiteral(
            u"أثناء قراءة أي مذكرة أو كتاب، حدد الكلمة أو الجملة واضغط على \"قاموس / ترجمة\" ثم انقر على علامة النجمة ⭐ لحفظها هنا ومراجعتها لاحقاً!"),
        this, true));
    body_->addStretch(1);
    return;
  }
  const QList<WordbookItem> shown = filteredWords();
  if (!cards_) {
    auto *row = new QHBoxLayout;
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("wordbookSearch"));
    search_->setPlaceholderText(QStringLiteral(u"ابحث في كلماتك..."));
    search_->setText(query_);
    connect(search_, &QLineEdit::textEdited, this, [this](const QString &t) {
      query_ = t.trimmed();
      // The field being typed in is replaced by the rebuild, so the work is queued and the focus
      // is given to the new field. The test covers a switch to the cards before the queued call
      // runs, when there is no field.
      QMetaObject::invokeMethod(
          this,
          [this] {
            rebuild();
            if (search_) search_->setFocus();
          },
          Qt::QueuedConnection);
    });
    auto *status = new QComboBox(this);
    status->setObjectName(QStringLiteral("wordbookStatus"));
    status->addItems(statusFilters());
    status->setCurrentText(filter_);
    // Connected after the items and the current text are set, because both emit this signal.
    // Connected earlier, each rebuild would queue another one without end.
    connect(status, &QComboBox::currentTextChanged, this, [this](const QString &f) {
      QMetaObject::invokeMethod(
          this, [this, f] { setStatusFilter(f); }, Qt::QueuedConnection);
    });
    row->addWidget(search_, 1);
    row->addWidget(status);
    body_->addLayout(row);
    // The search row stays above this message, so the pupil can still change the query or the
    // filter that hid the words.
    if (shown.isEmpty()) body_->addWidget(captionLabel(QStringLiteral(u"لا توجد كلمات مطابقة للبحث"), this));
    for (const WordbookItem &w : shown) body_->addWidget(wordRow(w));
    body_->addStretch(1);
    return;
  }
  if (shown.isEmpty()) {
    body_->addWidget(captionLabel(QStringLiteral(u"لا توجد بطاقات للمراجعة"), this));
    body_->addStretch(1);
    return;
  }
  const int n = int(shown.size());
  // The early return above guarantees n is at least 1, which std::clamp needs for a valid range.
  // An index left over from a longer list lands on the last card: index 4 with 3 cards gives 2,
  // shown as card 3 of 3.
  const WordbookItem &w = shown[std::clamp(cardIndex_, 0, n - 1)];
  body_->addWidget(captionLabel(QStringLiteral(u"بطاقة ") + QString::number(std::clamp(cardIndex_, 0, n - 1) + 1) +
                                    QStringLiteral(u" من ") + QString::number(n),
                                this));
  body_->addWidget(flashcard(w));
  auto *buttons = new QHBoxLayout;
  auto *review = new QPushButton(QStringLiteral(u"أحتاج لمراجعتها"), this);
  review->setObjectName(QStringLiteral("cardNeedsReview"));
  connect(review, &QPushButton::clicked, this, [this] { runDetached(answerCard(false)); });
  auto *known = new QPushButton(QStringLiteral(u"أتقنتها وحفظتها"), this);
  known->setObjectName(QStringLiteral("cardMastered"));
  connect(known, &QPushButton::clicked, this, [this] { runDetached(answerCard(true)); });
  buttons->addWidget(review);
  buttons->addWidget(known);
  body_->addLayout(buttons);
  body_->addStretch(1);
}

#include "moc_wordbook_modal_sheet.cpp"
