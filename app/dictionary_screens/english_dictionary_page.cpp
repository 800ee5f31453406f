/*
 * Runs the dictionary screen: a search box and filter chips above a scrolling column of entry
 * cards. Typing, picking a filter, tapping a recent search and opening the page all lead to a new
 * results_ list and a call to rebuild(), which lays out the body and draws the cards a few at a
 * time. Searches are coroutines that can finish late, so each takes a number from generation_ and
 * drops its answer when a newer search or list load has raised it. Cards taken out by a rebuild
 * are set aside and used again for entries that return.
 */
#include "dictionary_screens/english_dictionary_page.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ai_teacher/ai_smart_teacher_page.h"
#include "dictionary/dictionary_service.h"
#include "dictionary_screens/curriculum_talking_dictionary_page.h"
#include "dictionary_screens/dictionary_entry_card.h"
#include "dictionary_screens/dictionary_flashcards_sheet.h"
#include "dictionary_screens/dictionary_ui_bits.h"
#include "dictionary_screens/page_translation_flow.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/card_button.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/chevron_label.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "services/grade_preference_service.h"
#include "services/tts_service.h"
#include "services_ui/pronunciation_settings_sheet.h"

namespace {
// These texts are both the chips' labels and the values filter_ is compared with, so the wording
// on screen and the filter logic change together.
const QString kAll = QStringLiteral(u"الكل");
const QString kMyGrade = QStringLiteral(u"كلمات صفي");
const QString kFavorites = QStringLiteral(u"المفضلة");
}  // namespace

// The order matters: a chip's index is turned into its label here and back again in
// refreshFilterChips(), and the constructor selects index 0 to match filter_ starting as kAll. The
// labels after the first three are compared with each entry's category, so they must match it
// letter for letter.
QStringList EnglishDictionaryPage::filterLabels() {
  return {kAll,
          kMyGrade,
          kFavorites,
          QStringLiteral(u"معجم المنهج"),
          QStringLiteral(u"المرحلة الثانوية"),
          QStringLiteral(u"المرحلة الإعدادية"),
          QStringLiteral(u"المرحلة الابتدائية"),
          QStringLiteral(u"الأفعال الشاذة"),
          QStringLiteral(u"مصطلحات وتعبيرات")};
}

EnglishDictionaryPage::EnglishDictionaryPage(const QString &initialQuery, QWidget *parent)
    : QWidget(parent), filter_(kAll) {
  setObjectName(QStringLiteral("englishDictionaryPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *bar = new PageAppBar(QStringLiteral(u"القاموس الإنجليزي الذكي"), this);
  bar->setSubtitle(QStringLiteral(u"معجم شامل، نطق صوتي، ترجمة بالكاميرا، وأوفلاين بالكامل"));
  connect(bar->addIconAction(QStringLiteral("settings"), QStringLiteral(u"إعدادات النطق واللكنة"),
                             QStringLiteral("pronunciationSettings")),
          &QToolButton::clicked, this, [this] {
            // The handler captures nothing and takes its text by value, so the coroutine holds all
            // it needs while the speech is awaited.
            runDetached(PronunciationSettingsSheet::open(
                this, [](QString text) -> QCoro::Task<> { co_await TtsService::speak(text); }));
          });
  connect(bar->addIconAction(QStringLiteral("photo_camera"), QStringLiteral(u"ترجمة صفحة بالكاميرا"),
                             QStringLiteral("pageTranslation")),
          &QToolButton::clicked, this, [this] { runDetached(page_translation_flow::open(this)); });
  connect(bar->addIconAction(QStringLiteral("view_carousel"), QStringLiteral(u"بطاقات المذاكرة (Flashcards)"),
                             QStringLiteral("flashcards")),
          &QToolButton::clicked, this, [this] { openFlashcards(); });
  connect(
      bar->addIconAction(QStringLiteral("star"), QStringLiteral(u"الكلمات المفضلة"), QStringLiteral("favoritesFilter")),
      &QToolButton::clicked, this, [this] { selectFilter(kFavorites); });
  column->addWidget(bar);

  auto *top = new QWidget(this);
  auto *topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(14, 10, 14, 6);
  // One card that is one button: the title, its line, and the forward chevron at the reading end.
  auto *banner = new CardButton(CardButton::Rows::sideBySide, top);
  banner->setObjectName(QStringLiteral("talkingDictionaryBanner"));
  const QString bannerTitle = QStringLiteral(u"القاموس الناطق لمناهج جميع الصفوف 🔊");
  const QString bannerLine = QStringLiteral(u"تصفح كلمات صفك بالوحدات والدروس مع مشغل الحفظ التلقائي");
  banner->setAccessibleName(bannerTitle + QLatin1Char('\n') + bannerLine);
  banner->content()->setContentsMargins(12, 8, 12, 8);
  auto *bannerTexts = new QVBoxLayout;
  bannerTexts->addWidget(textLabel(bannerTitle, TextRole::label, banner, true));
  bannerTexts->addWidget(captionLabel(bannerLine, banner, true));
  banner->content()->addLayout(bannerTexts, 1);
  banner->content()->addWidget(new ChevronLabel(banner), 0, Qt::AlignVCenter);
  banner->passPressesToCard();
  connect(banner, &QPushButton::clicked, this, [] { Navigator::root()->push(new CurriculumTalkingDictionaryPage); });
  topColumn->addWidget(banner);
  if (!DictionaryService::onlineAvailable()) {
    auto *offline = captionLabel(
        QStringLiteral(u"يعمل القاموس دون اتصال: البحث الإلكتروني والترجمة الفورية للجمل غير مفعّلين في هذا الإصدار."),
        top, true);
    offline->setObjectName(QStringLiteral("offlineNote"));
    topColumn->addWidget(offline);
  }
  auto *searchRow = new QHBoxLayout;
  search_ = new QLineEdit(top);
  search_->setObjectName(QStringLiteral("dictionarySearch"));
  search_->setPlaceholderText(QStringLiteral(u"ابحث بكلمة أو جملة كاملة بالإنجليزية أو بالعربية..."));
  search_->setClearButtonEnabled(true);
  search_->setLayoutDirection(Qt::LeftToRight);
  searchRow->addWidget(search_, 1);
  auto *camera = new QToolButton(top);
  AppTheme::follow(camera, [camera] {
    camera->setIcon(Icons::icon(QStringLiteral("photo_camera"), AppTheme::current().onSurface, 20));
  });
  camera->setToolTip(QStringLiteral(u"ترجمة بالكاميرا"));
  connect(camera, &QToolButton::clicked, this, [this] { runDetached(page_translation_flow::open(this)); });
  searchRow->addWidget(camera);
  topColumn->addLayout(searchRow);
  filters_ = new ChoiceChips(filterLabels(), ChoiceChips::Mode::single, top);
  filters_->setObjectName(QStringLiteral("dictionaryFilters"));
  filters_->setSelected({0});
  topColumn->addWidget(dictionary_ui::chipStrip(filters_, top));
  connect(filters_, &ChoiceChips::selectionChanged, this, [this] {
    // The index is negative when no chip is chosen, as while a text is typed; the filter then
    // stays as it was.
    const int i = filters_->selectedIndex();
    if (i >= 0) selectFilter(filterLabels()[i]);
  });
  column->addWidget(top);

  ScrollColumn scroll = scrollColumn(this, QMargins(14, 6, 14, 14));
  body_ = scroll.column;
  // The later cards come one per turn below the ones in view: grown taller, the column paints
  // only what it gains, not everything in view again.
  scroll.column->parentWidget()->setAttribute(Qt::WA_StaticContents);
  column->addWidget(scroll.area, 1);

  // A timer, not a posted call: posted calls go before the pending paint, so the letter's cards
  // would wait for a later card to be drawn before they are shown.
  drawLater_ = new QTimer(this);
  drawLater_->setSingleShot(true);
  drawLater_->setInterval(0);
  connect(drawLater_, &QTimer::timeout, this, [this] { drawPendingCards(1); });
  debounce_ = new QTimer(this);
  debounce_->setSingleShot(true);
  debounce_->setInterval(searchAfterIdleMs);
  // textEdited comes from the user's editing and not from setText(), so searchFor() and start()
  // can fill the box without setting off a second search. The textChanged handler below hears
  // both, which keeps the reading direction and the chips in step with the box however its text
  // came there.
  connect(search_, &QLineEdit::textEdited, this, [this](const QString &t) { onSearchQueryChanged(t); });
  connect(search_, &QLineEdit::textChanged, this, [this](const QString &t) {
    search_->setLayoutDirection(DictionaryService::isArabicQuery(t) ? Qt::RightToLeft : Qt::LeftToRight);
    refreshFilterChips();
  });
  connect(search_, &QLineEdit::returnPressed, this, [this] { runDetached(performSearch(search_->text(), false)); });
  // The recent searches are drawn only while the box is empty. With a text in it a rebuild would
  // just redraw the results, for instance each time performSearch() records a word.
  DictionaryService::historyNotifier().listen(this, [this] {
    if (search_->text().trimmed().isEmpty()) rebuild();
  });
  // Last, because start() runs at once up to its first wait and calls rebuild() in that stretch,
  // which needs the box, the body and the timers to exist.
  runDetached(start(initialQuery));
}

// The query is taken by value because it is read after the wait, when a reference to the caller's
// string could be dangling.
QCoro::Task<> EnglishDictionaryPage::start(QString initialQuery) {
  // The page can be closed while the dictionary loads. The guarded pointer turns null then, and no
  // member may be touched after that.
  QPointer<EnglishDictionaryPage> self(this);
  loading_ = true;
  rebuild();
  co_await DictionaryService::init();
  if (!self) co_return;
  loading_ = false;
  const QString q = initialQuery.trimmed();
  if (!q.isEmpty()) {
    // The box must hold the query before the search starts: performSearch() discards its answer
    // when the box and the query differ.
    search_->setText(q);
    co_await performSearch(q, false);
    co_return;
  }
  // The user's grade becomes the opening filter where one is set; otherwise filter_ keeps the kAll
  // given by the constructor.
  if (GradePreferenceService::currentGradeNotifier().value()) {
    filter_ = kMyGrade;
    refreshFilterChips();
  }
  loadDefaultList();
}

// The box is filled first for the same reason as in start(), and the search begins at once,
// without the typing delay.
void EnglishDictionaryPage::searchFor(const QString &text) {
  search_->setText(text);
  runDetached(performSearch(text, false));
}

// Answers typing in two steps: the instant offline hits are shown right away, and the full search
// follows once no letter has come for searchAfterIdleMs.
void EnglishDictionaryPage::onSearchQueryChanged(const QString &text) {
  debounce_->stop();
  // Drops the handler of the previous letter, which holds an older query. Without this the
  // handlers would pile up, and typing "cat" would start three searches at one timeout.
  debounce_->disconnect();
  const QString q = text.trimmed();
  // An emptied box returns to the filter's list. loadDefaultList() also raises generation_, so a
  // search still under way cannot replace that list.
  if (q.isEmpty()) {
    loading_ = false;
    loadDefaultList();
    return;
  }
  const QList<DictionaryEntry> instant = DictionaryService::searchOfflineInstant(q);
  // With no instant hit the cards in view stay until the full search begins and shows its spinner.
  if (!instant.isEmpty()) {
    results_ = instant;
    loading_ = false;
    rebuild();
  }
  const bool hadHits = !instant.isEmpty();
  // hadHits tells performSearch() that this query already has cards on show, which it then leaves
  // in place while it waits.
  connect(debounce_, &QTimer::timeout, this, [this, q, hadHits] { runDetached(performSearch(q, hadHits)); });
  debounce_->start();
}

QCoro::Task<> EnglishDictionaryPage::performSearch(QString query, bool showSpinnerIfEmptyOnly) {
  const QString q = query.trimmed();
  if (q.isEmpty()) {
    loadDefaultList();
    co_return;
  }
  QPointer<EnglishDictionaryPage> self(this);
  // Kept as a local copy to compare after the waits. Each new search or list load raises the
  // member, which makes the older copies stale.
  const quint64 generation = ++generation_;
  // The spinner is skipped only if the caller asks for that and there are results to leave in
  // view. After five instant hits the cards stay; after Enter the spinner always shows.
  if (!(showSpinnerIfEmptyOnly && !results_.isEmpty())) {
    loading_ = true;
    rebuild();
  }
  const QList<DictionaryEntry> found = co_await DictionaryService::search(q);
  // Kept in the recent searches only when the typing has stopped there: a search of a word on
  // the way to a longer one (the box has moved on meanwhile) is no search the user made.
  if (q.size() >= 2 && (!self || search_->text().trimmed() == q)) co_await DictionaryService::addToHistory(q);
  // Tested after both waits, with the page itself first because the other tests read its members.
  // Say this search took number 4 and a filter was then picked: generation_ is 5, so the answer is
  // dropped and the filter's list stays.
  if (!self || generation != generation_ || search_->text().trimmed() != q) co_return;
  results_ = found;
  loading_ = false;
  rebuild();
}

// Fills results_ from the offline entries according to filter_. It does not look at the box, so
// callers use it when nothing is typed.
void EnglishDictionaryPage::loadDefaultList() {
  // Makes any search still waiting stale, even though no new search starts here.
  ++generation_;
  const QList<DictionaryEntry> &all = DictionaryService::allOfflineEntries();
  QList<DictionaryEntry> list;
  if (filter_ == kAll) {
    list = all;
  } else if (filter_ == kMyGrade) {
    const auto grade = GradePreferenceService::currentGradeNotifier().value();
    list = DictionaryService::getEntriesForGrade(grade ? grade->gradeId : QString());
  } else if (filter_ == kFavorites) {
    // Favourites are matched in lower case, so an entry "Apple" is found only if the list holds
    // "apple". Going through all entries keeps the dictionary's order and not the order of
    // starring.
    const QStringList favorites = DictionaryService::favoritesNotifier().value();
    for (const DictionaryEntry &e : all)
      if (favorites.contains(e.word.toLower())) list << e;
  } else {
    for (const DictionaryEntry &e : all)
      if (e.category == filter_) list << e;
  }
  results_ = list;
  loading_ = false;
  rebuild();
}

// filter_ is set before the box is cleared, because clearing a typed text runs
// refreshFilterChips(), which reads it. The chips are refreshed once more below since clearing an
// already empty box sends no signal.
void EnglishDictionaryPage::selectFilter(const QString &label) {
  filter_ = label;
  // A search still waiting for its delay would otherwise start after the switch; it could bring up
  // the spinner and then drop its own answer, as the box no longer holds its query.
  debounce_->stop();
  search_->clear();
  refreshFilterChips();
  loadDefaultList();
}

// A chip shows as chosen only while nothing (not even a blank) is typed: a typed text is searched
// whatever the filter.
void EnglishDictionaryPage::refreshFilterChips() {
  if (search_->text().isEmpty())
    filters_->setSelected({int(filterLabels().indexOf(filter_))});
  else
    filters_->setSelected({});
}

// Adds what stands above the results when nothing is typed: the word of the day, the recent
// searches if there are any, and a heading for the list.
void EnglishDictionaryPage::addHeaderBlocks() {
  const DictionaryEntry day = DictionaryService::getWordOfTheDay();
  auto *card = new CardFrame(this);
  card->setObjectName(QStringLiteral("wordOfTheDay"));
  card->setFill([](const ThemeColors &c) { return c.selectionTint; });
  auto *col = new QVBoxLayout(card);
  auto *badgeRow = new QHBoxLayout;
  auto *badge = textLabel(QStringLiteral(u"كلمة اليوم"), TextRole::label, card);
  badgeRow->addWidget(badge);
  badgeRow->addStretch(1);
  if (!day.category.isEmpty()) badgeRow->addWidget(captionLabel(day.category, card));
  col->addLayout(badgeRow);
  auto *wordRow = new QHBoxLayout;
  wordRow->addWidget(
      dictionary_ui::plainLabel(day.word + (day.phonetic.isEmpty() ? QString() : QStringLiteral("  ") + day.phonetic),
                                card, true),
      1);
  auto *speak = dictionary_ui::chipButton(QStringLiteral(u"🔊"), card);
  // Copies the word, since the entry is a local that is gone by the time the button is pressed.
  connect(speak, &QPushButton::clicked, this, [w = day.word] { dictionary_ui::speak(w); });
  wordRow->addWidget(speak);
  col->addLayout(wordRow);
  col->addWidget(dictionary_ui::plainLabel(day.ar, card));
  if (!day.exampleEn.isEmpty()) col->addWidget(dictionary_ui::plainLabel(day.exampleEn, card));
  body_->addWidget(card);

  const QStringList history = DictionaryService::historyNotifier().value();
  if (!history.isEmpty()) {
    auto *head = new QHBoxLayout;
    head->addWidget(textLabel(QStringLiteral(u"🕘 عمليات البحث الأخيرة"), TextRole::label, this));
    head->addStretch(1);
    auto *clear = dictionary_ui::chipButton(QStringLiteral(u"مسح السجل"), this);
    clear->setObjectName(QStringLiteral("clearHistory"));
    connect(clear, &QPushButton::clicked, this, [] { runDetached(DictionaryService::clearHistory()); });
    head->addWidget(clear);
    body_->addLayout(head);
    auto *chips = new QWidget(this);
    chips->setObjectName(QStringLiteral("historyChips"));
    auto *flow = new FlowLayout(chips);
    for (const QString &item : history) {
      auto *chip = dictionary_ui::chipButton(item, chips);
      // The text is captured by value, because the loop's list of searches does not outlive this
      // method.
      connect(chip, &QPushButton::clicked, this, [this, item] { searchFor(item); });
      flow->addWidget(chip);
    }
    body_->addWidget(chips);
  }
  // Two headings are enough, as rebuild() calls this only for the whole dictionary and the user's
  // grade.
  body_->addWidget(textLabel(filter_ == kMyGrade ? QStringLiteral(u"مفردات ومصطلحات صفك الدراسي")
                                                 : QStringLiteral(u"المفردات والمصطلحات المنهجية الشاملة"),
                             TextRole::subtitle, this));
}

// Lays out the whole body again from loading_, the box, filter_ and results_. It ends in one of
// three states: the spinner, the "no results" text, or the first page of cards.
void EnglishDictionaryPage::rebuild() {
  // The button lies in the column about to be cleared, so the pointer is dropped before it can
  // dangle.
  more_ = nullptr;
  // The cards drawn wait aside (through a search's spinner too) for the next results to take.
  clearLayout(body_, [this](QWidget *widget) {
    // Cards go to keptCards_, with cardsPerPage as the limit passed along, and the true returned
    // marks them as taken over. Everything else in the column is cleared.
    auto *card = qobject_cast<DictionaryEntryCard *>(widget);
    if (card) keptCards_.keep(card, cardsPerPage);
    return card != nullptr;
  });
  // shown_ is how many results the user has asked to see and drawn_ how many of them have a card,
  // so drawn_ never exceeds shown_. With both at zero, a drawing turn still pending places nothing
  // and does not touch the null more_.
  shown_ = 0;
  drawn_ = 0;
  if (loading_) {
    body_->addWidget(busyView(QStringLiteral("dictionaryBusy"), this));
    body_->addWidget(captionLabel(QStringLiteral(u"جاري البحث في المعجم اللغوي..."), this));
    body_->addStretch(1);
    return;
  }
  if (search_->text().trimmed().isEmpty() && (filter_ == kAll || filter_ == kMyGrade)) addHeaderBlocks();
  if (results_.isEmpty()) {
    // No result can take a kept card now, so they need not wait any longer.
    keptCards_.release();
    auto *empty = textLabel(QStringLiteral(u"لم يتم العثور على نتائج مطابقة"), TextRole::subtitle, this);
    empty->setObjectName(QStringLiteral("noResults"));
    body_->addWidget(empty);
    body_->addWidget(captionLabel(
        QStringLiteral(
            u"تأكد من كتابة الكلمة بشكل صحيح، أو ابحث باللغة العربية وسيتم جلب المفردات والترجمة الفورية لك."),
        this, true));
    body_->addStretch(1);
    return;
  }
  auto *more = new QPushButton(QStringLiteral(u"عرض المزيد"), this);
  more->setObjectName(QStringLiteral("showMore"));
  // Set before the first page is drawn: placeCard() finds its place in the column by this button.
  more_ = more;
  auto addPage = [this, more] {
    // Raises the target by one page, capped at the number of results. If a page were 20 cards, 45
    // results would give 20, 40 and 45, and the button would hide at the third step.
    shown_ = std::min<int>(int(results_.size()), shown_ + cardsPerPage);
    more->setVisible(shown_ < results_.size());
    drawPendingCards(cardsAtOnce);
  };
  body_->addWidget(more);
  body_->addStretch(1);
  connect(more, &QPushButton::clicked, this, addPage);
  addPage();
}

// The shown results' cards not drawn yet, before the "more" button: as many as asked now, the
// others one per later turn of the event loop, once the cards drawn now are painted. A rebuild
// meanwhile starts the count again, so a later turn always draws the results of the moment. A
// card kept from the results before is shown again where its entry is among these; the kept
// cards left over go once all are drawn.
void EnglishDictionaryPage::drawPendingCards(int count) {
  // With 20 shown, 4 drawn and a count of 1, now is 5 and one card is added. At 20 drawn the limit
  // is 20 again and the loop does nothing.
  for (const int now = std::min(shown_, drawn_ + count); drawn_ < now; ++drawn_) {
    DictionaryEntryCard *kept = keptCards_.take(results_[drawn_]);
    placeCard(kept ? kept : makeCard(results_[drawn_]));
  }
  growToFit(body_);
  if (drawn_ >= shown_) keptCards_.release();
  // The timer fires once, so each turn starts it again until drawn_ reaches shown_. A turn already
  // pending is left to run and not restarted.
  if (drawn_ < shown_ && !drawLater_->isActive()) drawLater_->start();
}

// Made in the column it goes into: moved there, it would be styled again.
DictionaryEntryCard *EnglishDictionaryPage::makeCard(const DictionaryEntry &entry) {
  // The signals are connected here, once in a card's life. A kept card still has its connections,
  // so connecting it again on reuse would run each request twice.
  auto *card = new DictionaryEntryCard(entry, body_->parentWidget());
  connect(card, &DictionaryEntryCard::searchRequested, this, [this](const QString &t) { searchFor(t); });
  connect(card, &DictionaryEntryCard::askTeacher, this, [this](const QString &w) { askTeacher(w); });
  return card;
}

// The card goes before the "more" button, shown first where the column will put it (under the
// card above, at the column's width and the height its texts take there): shown at a new
// widget's default size it would lay its wrapped texts out at widths it never keeps, and shown
// inside the column before the column has grown it would squeeze every card above.
void EnglishDictionaryPage::placeCard(DictionaryEntryCard *card) {
  const QWidget *column = body_->parentWidget();
  const QMargins margins = body_->contentsMargins();
  const int index = body_->indexOf(more_);
  // Null when the card is the first thing in the column. Then, or when the item above is a layout
  // and not a widget, the top margin serves as the starting height.
  const QLayoutItem *above = index > 0 ? body_->itemAt(index - 1) : nullptr;
  // Qt's bottom() is top + height - 1, hence the + 1. A card at 6 with a height of 100 has its
  // bottom at 105, and with a spacing of 6 the next one starts at 112.
  const int top = above && above->widget() ? above->geometry().bottom() + 1 + body_->spacing() : margins.top();
  // Before the page has been laid out the column may have no usable width, and the card is then
  // left to the layout. A column of 400 with side margins of 14 gives a card 372 wide.
  if (const int width = column->width() - margins.left() - margins.right(); width > 0)
    card->setGeometry(margins.left(), top, width, card->heightForWidth(width));
  card->show();
  body_->insertWidget(index, card);
}

void EnglishDictionaryPage::openFlashcards() {
  // Takes every result, including those not drawn yet. An empty list falls back to the whole
  // offline dictionary, and if that is empty too the sheet tells the user so.
  QList<DictionaryEntry> deck = results_;
  if (deck.isEmpty()) deck = DictionaryService::allOfflineEntries();
  runDetached(DictionaryFlashcardsSheet::show(this, deck));
}

void EnglishDictionaryPage::askTeacher(const QString &word) {
  // Only the opening prompt is filled in; the other inputs keep their defaults.
  AiSmartTeacherInputs inputs;
  inputs.initialPrompt = DictionaryEntryCard::askTeacherPrompt(word);
  Navigator::root()->push(new AiSmartTeacherPage(std::move(inputs)));
}

#include "moc_english_dictionary_page.cpp"
