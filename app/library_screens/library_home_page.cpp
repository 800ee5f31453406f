/*
 * Draws the library page and keeps it in step with one filter. The catalogue, the favourites and
 * the downloads are held here, while the filter, the last-read record and the recent searches sit
 * in a LibraryPageState. A control writes its choice into that state, and rebuild() then works out
 * the matching row numbers, refreshes the kind chips, title and count, and hands the rows to the
 * grid's model. The header, resume card, recent searches, grade area and kinds each have a place
 * in the layout that their own rebuild method empties and fills again. A control that sits inside
 * a part it causes to be replaced mostly queues that work, so that its click has returned first.
 */
#include "library_screens/library_home_page.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "library/smart_classifier.h"
#include "library_screens/book_request_sheet.h"
#include "library_screens/file_details_page.h"
#include "library_screens/library_grid_model.h"
#include "library_screens/library_grid_view.h"
#include "library_screens/local_pdf_reader_page.h"
#include "library_screens/repository_page.h"
#include "library_screens/resume_reading_card.h"
#include "library_screens/teacher_publish_screen.h"
#include "platform/core/arabic_count.h"
#include "platform/core/brand_colors.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/checked_accent.h"
#include "platform/ui/chip_text.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/drag_scroll.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/empty_state.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/quick_pill.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/sideways_strip.h"
#include "platform/ui/style_role.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"

namespace {
// Stands for "no narrowing" in both the term and the kind filter. It is the first entry of terms()
// and of kinds(), so chip 0 of those rows means everything.
const QString kAll = QStringLiteral(u"الكل");

// The value is both the chip's label and the text compared with a post's term, so rewording it
// also changes which files match.
struct Term {
  QString value;
  QRgb colour;
};
// The terms in their order, each in its colour.
const QList<Term> &terms() {
  // The order is part of the contract: chip numbers are turned into terms by place, and kAll has
  // to stay first because termIndex() falls back to 0.
  static const QList<Term> list{{kAll, ThemeAccents::navy},
                                {QStringLiteral(u"الترم الأول"), ThemeAccents::skyBlue},
                                {QStringLiteral(u"الترم الثاني"), ThemeAccents::orange}};
  return list;
}

QStringList termValues() {
  QStringList values;
  for (const Term &term : terms()) values << term.value;
  return values;
}

// The place of a term among the term chips ("الكل" for one that is none of them).
int termIndex(const QString &term) { return static_cast<int>(std::max<qsizetype>(0, termValues().indexOf(term))); }

// A term that is not in the list counts as no term at all, which agrees with termIndex() lighting
// chip 0 for it.
bool isOneTerm(const QString &term) { return term != kAll && termValues().contains(term); }

// Pills of one colour: filled in it once chosen.
void colourChips(ChoiceChips *chips, const QColor &colour) {
  for (int i = 0; i < chips->count(); ++i) setChipAccent(chips->chip(i), colour, ChipLook::filled);
}

QPushButton *iconTextButton(const QString &text, const QString &icon, const QString &objectName, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(objectName);
  button->setCursor(Qt::PointingHandCursor);
  applyAccentLook(button, QColor(ThemeAccents::navy), AccentLook::text, icon);
  return button;
}
}  // namespace

// Goes through newestFirst and keeps what passes, so the result has that order and needs no
// sorting. The numbers are places in `posts`; the order and the index must both have been made
// from that same list.
QList<qsizetype> filteredRows(const PostList &posts, const QList<qsizetype> &newestFirst,
                              const LibrarySearchIndex &index, const LibraryFilter &filter,
                              const QSet<QString> &favoriteIds) {
  // Blanks around the typed text are dropped before it is normalised, so a trailing space while
  // typing does not change the result.
  const QString query = SmartClassifier::normalize(filter.query.trimmed());
  const std::vector<bool> found = index.rowsContaining(query);
  // The filters are read once, not at each of tens of thousands of files.
  const bool anyTerm = !isOneTerm(filter.term), anyKind = filter.kind == kAll;
  QList<qsizetype> out;
  out.reserve(newestFirst.size());
  for (const qsizetype row : newestFirst) {
    // `found` is looked up by the place in the catalogue, not by the place in the newest-first
    // order. With newestFirst {2, 0, 1} and found {true, false, true}, rows 2 and 0 go on to the
    // next tests and row 1 is dropped.
    if (!found[static_cast<size_t>(row)]) continue;
    const Post &p = posts[row];
    if (filter.favoritesOnly && !favoriteIds.contains(p.id)) continue;
    // A file without a grade passes only while no grade is chosen.
    if (filter.gradeId && (!p.grade || p.grade->gradeId != *filter.gradeId)) continue;
    // The term must match exactly, so a file with an empty or unlisted term drops out once one
    // term is chosen.
    if (!anyTerm && p.term != filter.term) continue;
    if (!anyKind && !SmartClassifier::matchesKind(p, filter.kind)) continue;
    out << row;
  }
  return out;
}

// Sorts and indexes the catalogue anew at each call and copies the matching files, so it suits a
// single question; the page itself keeps the order and the index and calls filteredRows().
PostList filteredPosts(const PostList &posts, const LibraryFilter &filter, const QSet<QString> &favoriteIds) {
  PostList out;
  // The loop runs over a list of plain row numbers returned by value, so it does not matter that
  // the order and index made for the call are gone before the first turn.
  for (const qsizetype row :
       filteredRows(posts, newestFirstRows(posts), LibrarySearchIndex(posts), filter, favoriteIds))
    out << posts[row];
  return out;
}

// Each text is the chip's label and also what SmartClassifier::matchesKind() is asked about, so
// the two cannot be reworded apart. kAll must stay first: availableKinds() skips it by position.
const QStringList &LibraryHomePage::kinds() {
  static const QStringList list{kAll,
                                QStringLiteral(u"مذكرات"),
                                QStringLiteral(u"امتحانات"),
                                QStringLiteral(u"مراجعات"),
                                QStringLiteral(u"قواعد"),
                                QStringLiteral(u"كلمات"),
                                QStringLiteral(u"براجراف"),
                                QStringLiteral(u"شرح"),
                                QStringLiteral(u"كتب خارجية"),
                                QStringLiteral(u"قصص")};
  return list;
}

// Keeps the order of kinds(). For a grade whose files are all of the second kind, the result is
// kAll and that kind; with no file at all it is kAll alone, which rebuildKinds() takes as a sign
// to offer the full list.
QStringList LibraryHomePage::availableKinds(const PostList &posts, const LibraryFilter &filter) {
  QStringList out{kAll};
  for (const QString &kind : kinds().mid(1)) {
    for (const Post &p : posts) {
      if (filter.gradeId && (!p.grade || p.grade->gradeId != *filter.gradeId)) continue;
      if (isOneTerm(filter.term) && p.term != filter.term) continue;
      if (!SmartClassifier::matchesKind(p, kind)) continue;
      out << kind;
      // One matching file is enough to offer the kind, so the rest of the catalogue is not read
      // for it.
      break;
    }
  }
  return out;
}

// Relies on the order of the members: posts_ is filled before searchIndex_ is made from it, and
// ownState_ exists before state_ takes its address. Moving those declarations about would hand
// over something not yet built.
LibraryHomePage::LibraryHomePage(PostList posts, QSet<QString> favoriteIds, QSet<QString> downloadedIds,
                                 std::optional<QString> gradeId, QWidget *parent)
    : QWidget(parent),
      posts_(std::move(posts)),
      favorites_(std::move(favoriteIds)),
      downloaded_(std::move(downloadedIds)),
      ownState_(std::make_unique<LibraryPageState>()),
      state_(ownState_.get()) {
  // The grade goes into the state before build(), which reads the filter to choose between the
  // grade row and the grade header.
  state_->followGrade(gradeId);
  build();
}

// The state is borrowed: ownState_ stays null, so destroying the page leaves the filter and
// records for the next one.
LibraryHomePage::LibraryHomePage(PostList posts, QSet<QString> favoriteIds, QSet<QString> downloadedIds,
                                 LibraryPageState *state, QWidget *parent)
    : QWidget(parent),
      posts_(std::move(posts)),
      favorites_(std::move(favoriteIds)),
      downloaded_(std::move(downloadedIds)),
      state_(state) {
  build();
}

LibraryHomePage::~LibraryHomePage() = default;

// Runs once, from either constructor. It first makes the lasting widgets and the empty places, and
// only then calls the rebuild methods, which use those pointers without checking them.
void LibraryHomePage::build() {
  setObjectName(QStringLiteral("libraryHomePage"));
  // No method here replaces posts_, so the order is worked out once, and the row numbers in shown_
  // keep their meaning for the page's whole life.
  newestFirst_ = newestFirstRows(posts_);
  setLayoutDirection(Qt::RightToLeft);

  // The page scrolls as one, its header and filters with the cards, so that the grid has the
  // whole height once it is scrolled to.
  auto *frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  page_ = new QScrollArea(this);
  page_->setObjectName(QStringLiteral("libraryPageScroll"));
  page_->setFrameShape(QFrame::NoFrame);
  // The content takes the width of the viewport, which is why the horizontal bar can be off; rows
  // of chips that may be wider get sideways strips of their own.
  page_->setWidgetResizable(true);
  page_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  page_->verticalScrollBar()->setSingleStep(24);
  makeScrollTransparent(page_);
  frame->addWidget(page_);
  auto *content = new QWidget;
  content->setObjectName(QStringLiteral("libraryPageContent"));
  auto *outer = new QVBoxLayout(content);
  // This layout stays where it is while its content is replaced, so a section can vanish or return
  // without disturbing the order of the others.
  headerSlot_ = new QVBoxLayout;
  outer->addLayout(headerSlot_);
  resumeSlot_ = new QVBoxLayout;
  outer->addLayout(resumeSlot_);

  // The stored query is put in by the constructor, before textChanged is connected; otherwise the
  // handler would call rebuild() while the model and the grid are still null.
  search_ = new QLineEdit(state_->filter().query, this);
  search_->setObjectName(QStringLiteral("librarySearch"));
  search_->setPlaceholderText(QStringLiteral(u"ابحث باسم المذكرة، الكتاب، المعلم، أو الصف..."));
  search_->setClearButtonEnabled(true);
  search_->addAction(Icons::icon(QStringLiteral("search"), AppTheme::current().onSurfaceVariant, 20),
                     QLineEdit::LeadingPosition);
  // Each keystroke narrows the grid at once: a search over the laid-out index is a few
  // milliseconds even for tens of thousands of files, and the grid draws only what is in view.
  // Only a search sent from the keyboard joins the recent searches.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) {
    state_->editFilter().query = text;
    rebuild();
  });
  connect(search_, &QLineEdit::returnPressed, this, [this] {
    state_->saveSearchQuery(search_->text());
    rebuildRecentSearches();
  });
  outer->addWidget(search_);
  recentSlot_ = new QVBoxLayout;
  outer->addLayout(recentSlot_);

  gradeArea_ = new QWidget(this);
  // Given a parent, the layout installs itself on gradeArea_. rebuildGradeArea() casts it back
  // with static_cast, so it has to remain a QVBoxLayout.
  new QVBoxLayout(gradeArea_);
  gradeArea_->layout()->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(gradeArea_);
  auto *termChips = new ChoiceChips(termValues(), ChoiceChips::Mode::single, this);
  termChips->setObjectName(QStringLiteral("termChips"));
  for (int i = 0; i < terms().size(); ++i)
    setChipAccent(termChips->chip(i), QColor(terms()[i].colour), ChipLook::filled);
  // Selected before the signal is connected, so that it cannot lead to setTerm(), which rebuilds
  // results that do not exist yet.
  termChips->setSelected({termIndex(state_->filter().term)});
  connect(termChips, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    // Both ways a chip row may report a second press end at kAll. An empty pick becomes kAll here,
    // and a pick equal to the current term is turned into kAll below. Pressing kAll while it is
    // chosen leaves it chosen.
    const QString term = picked.isEmpty() ? kAll : termValues()[picked.first()];
    // The chosen term pressed again lets every term in.
    setTerm(term == state_->filter().term ? kAll : term);
  });
  termRow_ = termChips;
  termChips->keepOnOneLine();
  // The strip is kept as well as the chips: rebuildGradeArea() hides the strip, while setTerm()
  // selects in the chips.
  termStrip_ = sidewaysStrip(termChips, this);
  outer->addWidget(termStrip_);
  kindSlot_ = new QVBoxLayout;
  outer->addLayout(kindSlot_);

  auto *bar = new QHBoxLayout;
  resultTitle_ = textLabel(QString(), TextRole::subtitle, this);
  resultTitle_->setObjectName(QStringLiteral("resultTitle"));
  bar->addWidget(resultTitle_);
  reset_ = iconTextButton(QStringLiteral(u"إعادة ضبط"), QStringLiteral("undo"), QStringLiteral("resetFilters"), this);
  // Called directly, not queued: this button belongs to the bar, which is never rebuilt, only
  // shown or hidden.
  connect(reset_, &QPushButton::clicked, this, [this] { widenFilters(true, true); });
  bar->addWidget(reset_);
  bar->addStretch(1);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("resultCount"));
  bar->addWidget(count_);
  outer->addLayout(bar);

  // Every file of the result, through one view: only the cards in sight are painted.
  model_ = new LibraryGridModel(this);
  model_->setFavorites(favorites_);
  model_->setDownloaded(downloaded_);
  grid_ = new LibraryGridView(model_, this);
  connect(grid_, &LibraryGridView::cardOpened, this, [this](int row) { openPost(model_->post(row)); });
  connect(grid_, &LibraryGridView::favoriteToggled, this, [this](int row) { toggleFavorite(model_->post(row).id); });
  // Moving through the cards with the keys brings the current one into sight.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
    // The current index becomes invalid when the model is reset, and there is then no card to
    // scroll to.
    if (!current.isValid()) return;
    // visualRect() is in the grid viewport's coordinates, so the centre is mapped to the scrolled
    // content before the page is asked to show it. Half the card's size as margin brings in the
    // whole card: one 212 high with its centre at 1000 needs 894 to 1106 in sight.
    const QRect card = grid_->visualRect(current);
    const QPoint centre = grid_->viewport()->mapTo(page_->widget(), card.center());
    page_->ensureVisible(centre.x(), centre.y(), card.width() / 2, card.height() / 2);
  });
  drag_scroll::setPullAction(page_, [this] { emit refreshRequested(); });
  // The grid stays in the stack for good; rebuild() adds an empty state beside it when nothing
  // matches and takes it out again.
  results_ = new QStackedWidget(this);
  results_->addWidget(grid_);
  outer->addWidget(results_, 1);
  // Handed over once its layout is set, as QScrollArea requires. The content was made without a
  // parent and belongs to the scroll area from here on.
  page_->setWidget(content);

  rebuildHeader();
  rebuildResumeCard();
  rebuildRecentSearches();
  rebuildGradeArea();
  rebuild();
  // The search text of a large catalogue takes a while to lay (about a millisecond a thousand
  // files); it is laid on the first idle turn after the page opens rather than on the first
  // letter typed.
  QTimer::singleShot(0, this, [this] { searchIndex_.prepare(); });
}

// Navy with a book, or red with a heart while only the favourites show; its pills lead to the
// favourites (or back to the whole library), the repository and, for a teacher, publishing.
void LibraryHomePage::rebuildHeader() {
  clearLayout(headerSlot_);
  const bool favoritesOnly = state_->filter().favoritesOnly;
  const QList<GradientCard::ColorRole> stops =
      favoritesOnly ? QList<GradientCard::ColorRole>{GradientCard::fixed(QColor(BrandColors::red)),
                                                     GradientCard::fixed(QColor(ThemeAccents::crimson))}
                    : QList<GradientCard::ColorRole>{GradientCard::fixed(QColor(BrandColors::navy)),
                                                     GradientCard::fixed(QColor(ThemeAccents::heroNavy))};
  auto *header = new GradientCard(stops, GradientCard::From::topRight, this, 18);
  header->setObjectName(QStringLiteral("libraryHeader"));
  auto *column = new QVBoxLayout(header);
  column->setContentsMargins(18, 14, 18, 14);
  auto *top = new QHBoxLayout;
  auto *mark = new QLabel(header);
  // Drawn at the page's device pixel ratio so that the mark stays sharp on dense screens.
  mark->setPixmap(Icons::pixmap(favoritesOnly ? QStringLiteral("favorite") : QStringLiteral("menu_book"), Qt::white, 28,
                                devicePixelRatioF()));
  top->addWidget(mark, 0, Qt::AlignTop);
  auto *titles = new QVBoxLayout;
  QLabel *title =
      textLabel(favoritesOnly ? QStringLiteral(u"فيسبرا المفضلة") : QStringLiteral(u"مكتبة المذكرات والكتب"),
                TextRole::headline, header);
  title->setObjectName(QStringLiteral("libraryTitle"));
  titles->addWidget(title);
  auto *subtitle = new ElidedLabel(favoritesOnly ? QStringLiteral(u"الملفات التي حفظتها للوصول السريع")
                                                 : QStringLiteral(u"ابحث وحمّل المذكرات والكتب لجميع الصفوف"),
                                   header);
  subtitle->setObjectName(QStringLiteral("librarySubtitle"));
  titles->addWidget(subtitle);
  top->addLayout(titles, 1);
  column->addLayout(top);

  auto *pills = new QHBoxLayout;
  pills->setSpacing(8);
  // The pointer has to be renewed with each header, because setFavoriteIds() writes the new count
  // into this pill. In the favourites view the label carries no count.
  favoritesPill_ = quickPill(
      favoritesOnly ? QStringLiteral(u"عرض كل المكتبة") : QStringLiteral(u"المفضلة (%1)").arg(favorites_.size()),
      QColor(BrandColors::red), favoritesOnly ? QStringLiteral("menu_book") : QStringLiteral("favorite"), header);
  favoritesPill_->setObjectName(QStringLiteral("favoritesPill"));
  connect(favoritesPill_, &QPushButton::clicked, this, [this] {
    // The filter flips at once, but the redraw waits: this pill is part of the header that
    // rebuildHeader() replaces. With the page as context, the queued call is dropped if the page
    // goes first.
    state_->editFilter().favoritesOnly = !state_->filter().favoritesOnly;
    QMetaObject::invokeMethod(
        this,
        [this] {
          rebuildHeader();
          rebuild();
        },
        Qt::QueuedConnection);
  });
  pills->addWidget(favoritesPill_, 1);
  QPushButton *repository =
      quickPill(QStringLiteral(u"المستودع الشامل"), QColor(ThemeAccents::skyBlue), QStringLiteral("inventory"), header);
  repository->setObjectName(QStringLiteral("repositoryButton"));
  connect(repository, &QPushButton::clicked, this, [this] { openRepository(0); });
  pills->addWidget(repository, 1);
  if (teacher_) {
    QPushButton *publish =
        quickPill(QStringLiteral(u"انشر مذكرة"), QColor(ThemeAccents::emerald), QStringLiteral("upload"), header);
    publish->setObjectName(QStringLiteral("publishButton"));
    connect(publish, &QPushButton::clicked, this, [] { Navigator::root()->push(new TeacherPublishScreen); });
    pills->addWidget(publish, 1);
  }
  column->addLayout(pills);
  headerSlot_->addWidget(header);
}

// Can be called at any moment: it empties the place first, and leaves it empty when there is no
// record or the card was dismissed.
void LibraryHomePage::rebuildResumeCard() {
  clearLayout(resumeSlot_);
  const std::optional<LastReadRecord> &record = state_->lastRead();
  if (!record || state_->resumeCardDismissed()) return;
  auto *card = new ResumeReadingCard(*record, this);
  connect(card, &ResumeReadingCard::dismissed, this, [this] {
    state_->dismissResumeCard();
    rebuildResumeCard();
  });
  connect(card, &ResumeReadingCard::resumeRequested, this, [this] { openLastRead(); });
  resumeSlot_->addWidget(card);
}

// The reader opens where the file was left; once it closes, the card shows where it is now.
void LibraryHomePage::openLastRead() {
  // A copy, so the title and path do not depend on the state's record, which is loaded again
  // later. Without a record or a navigator nothing happens.
  const std::optional<LastReadRecord> record = state_->lastRead();
  if (!record || !Navigator::root()) return;
  auto *reader = new LocalPdfReaderPage(record->title, record->path);
  QPointer<LibraryHomePage> self(this);
  // The reader's destruction is taken as its closing. The page may be gone by then, so the slot is
  // tied to it as context and also checks the guard.
  connect(reader, &QObject::destroyed, this, [self] {
    if (!self) return;
    self->state_->loadLastRead();
    self->rebuildResumeCard();
  });
  Navigator::root()->push(reader);
}

// With no history the place is left empty and takes no chips or clear button.
void LibraryHomePage::rebuildRecentSearches() {
  clearLayout(recentSlot_);
  const QStringList recent = state_->recentSearches();
  if (recent.isEmpty()) return;
  auto *row = new QWidget(this);
  row->setObjectName(QStringLiteral("recentSearches"));
  auto *chips = new QHBoxLayout(row);
  chips->setContentsMargins(0, 0, 0, 0);
  chips->setSpacing(6);
  const QIcon history = Icons::icon(QStringLiteral("history"), AppTheme::current().onSurfaceVariant, 16);
  for (const QString &query : recent) {
    auto *chip = new QPushButton(history, query, row);
    chip->setObjectName(QStringLiteral("recentSearch"));
    chip->setCursor(Qt::PointingHandCursor);
    setStyleRole(chip, StyleRole::chip);
    cutLongChipLabel(chip);
    // The query is captured by value and the work is queued, because applySearchQuery() rebuilds
    // this row and with it the chip being clicked.
    connect(chip, &QPushButton::clicked, this, [this, query] {
      QMetaObject::invokeMethod(
          this, [this, query] { applySearchQuery(query); }, Qt::QueuedConnection);
    });
    chips->addWidget(chip);
  }
  QPushButton *clear =
      iconTextButton(QStringLiteral(u"مسح السجل"), QString(), QStringLiteral("clearRecentSearches"), row);
  connect(clear, &QPushButton::clicked, this, [this] {
    // The history is emptied at once; only the redraw waits, as the clear button sits in the row
    // it removes.
    state_->clearRecentSearches();
    QMetaObject::invokeMethod(
        this, [this] { rebuildRecentSearches(); }, Qt::QueuedConnection);
  });
  chips->addWidget(clear);
  chips->addStretch(1);
  recentSlot_->addWidget(sidewaysStrip(row, this));
}

// The grid is narrowed through the field's textChanged handler, which writes the filter and
// rebuilds. QLineEdit emits it only when the text differs, so picking the query already shown just
// updates the history.
void LibraryHomePage::applySearchQuery(const QString &query) {
  search_->setText(query);
  state_->saveSearchQuery(query);
  rebuildRecentSearches();
}

// An empty optional means every grade. The term, kind and search are left as they were.
void LibraryHomePage::setGrade(const std::optional<QString> &gradeId) {
  state_->editFilter().gradeId = gradeId;
  rebuildGradeArea();
  rebuild();
}

// Two rows can show the term, the page's own and the one in the grade header, and both are set so
// that they agree whichever is visible. The grade's chips are looked up by name, since they exist
// only while a grade header does. The grade area itself is not rebuilt, so chip handlers may call
// this directly.
void LibraryHomePage::setTerm(const QString &term) {
  state_->editFilter().term = term;
  const int index = termIndex(term);
  if (auto *row = qobject_cast<ChoiceChips *>(termRow_)) row->setSelected({index});
  if (auto *inHeader = gradeArea_->findChild<ChoiceChips *>(QStringLiteral("gradeTermChips")))
    inHeader->setSelected({index});
  rebuild();
}

void LibraryHomePage::setTeacherNav(bool teacher) {
  // The header depends on this flag for its publish pill, so it is rebuilt only on a real change.
  if (teacher_ == teacher) return;
  teacher_ = teacher;
  rebuildHeader();
}

void LibraryHomePage::openRepository(int initialSection) {
  QPointer<LibraryHomePage> self(this);
  // The repository page gets the favourites as they are now; a heart pressed there comes back
  // through the callback, which checks that this page still exists before toggling.
  Navigator::root()->push(new RepositoryPage(
      posts_, favorites_,
      [self](const Post &post) {
        if (!self) return;
        self->toggleFavorite(post.id);
      },
      initialSection));
}

// Without a grade: a row of every library grade. With one: its header, whose term chips stand
// in for the term row.
void LibraryHomePage::rebuildGradeArea() {
  auto *layout = static_cast<QVBoxLayout *>(gradeArea_->layout());
  clearLayout(layout);
  const std::optional<QString> &gradeId = state_->filter().gradeId;
  // An id that libraryGradeById() does not know gives no grade, and the row of all grades is
  // shown.
  const std::optional<GradeDef> grade = gradeId ? libraryGradeById(*gradeId) : std::nullopt;
  termStrip_->setVisible(!grade);
  if (!grade) {
    // The extra first label shifts the numbers by one: chip 0 is every grade, and chip 3 stands
    // for libraryGrades()[2].
    QStringList labels{QStringLiteral(u"كل الصفوف")};
    for (const GradeDef &g : libraryGrades()) labels << g.shortLabel;
    auto *row = new ChoiceChips(labels, ChoiceChips::Mode::single, gradeArea_);
    row->setObjectName(QStringLiteral("gradePills"));
    colourChips(row, QColor(ThemeAccents::navy));
    row->setSelected({0});
    connect(row, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
      // This row is shown only when no grade header is, so chip 0 or an empty pick has nothing to
      // change.
      if (picked.isEmpty() || picked.first() == 0) return;
      const QString id = libraryGrades()[picked.first() - 1].gradeId;
      // setGrade() replaces this very row, so it runs after the signal has returned.
      QMetaObject::invokeMethod(
          this, [this, id] { setGrade(id); }, Qt::QueuedConnection);
    });
    row->keepOnOneLine();
    layout->addWidget(sidewaysStrip(row, gradeArea_));
    return;
  }
  // Counts the grade's files in the whole catalogue, whatever the term, kind, search or
  // favourites, so it can be higher than the result count below.
  int count = 0;
  for (const Post &p : posts_)
    if (p.grade && p.grade->gradeId == grade->gradeId) ++count;
  // Framed and faintly tinted in the grade's stage colour.
  auto *header = new CardFrame(gradeArea_, 14);
  header->setObjectName(QStringLiteral("gradeHeader"));
  const QColor colour = grade->stageColor();
  header->setFill(CardFrame::fixed(colour, 0.08));
  header->setBorder(CardFrame::lifted(colour));
  auto *column = new QVBoxLayout(header);
  auto *top = new QHBoxLayout;
  auto *back = new QToolButton(header);
  back->setObjectName(QStringLiteral("allGradesButton"));
  back->setToolTip(QStringLiteral(u"العودة لكافة الصفوف"));
  back->setAccessibleName(back->toolTip());
  back->setCursor(Qt::PointingHandCursor);
  applyAccentLook(back, colour, AccentLook::text, QStringLiteral("arrow_right"));
  connect(back, &QToolButton::clicked, this, [this] {
    QMetaObject::invokeMethod(
        this, [this] { setGrade(std::nullopt); }, Qt::QueuedConnection);
  });
  top->addWidget(back);
  auto *texts = new QVBoxLayout;
  texts->addWidget(textLabel(grade->title, TextRole::title, header));
  auto *stageRow = new QHBoxLayout;
  auto *stageIcon = new QLabel(header);
  stageIcon->setPixmap(
      Icons::pixmap(grade->stageIcon(), readableAccent(AppTheme::current(), colour), 16, devicePixelRatioF()));
  stageRow->addWidget(stageIcon);
  auto *stage =
      new QLabel(grade->stage + QStringLiteral(u" • ") + arabicCount(count, arabic_nouns::availableFile), header);
  stage->setObjectName(QStringLiteral("gradeFileCount"));
  setAccentText(stage, colour);
  stageRow->addWidget(stage, 1);
  texts->addLayout(stageRow);
  top->addLayout(texts, 1);
  auto *request = new QPushButton(QStringLiteral(u"طلب مذكرة"), header);
  request->setObjectName(QStringLiteral("gradeRequestButton"));
  request->setCursor(Qt::PointingHandCursor);
  applyAccentLook(request, colour, AccentLook::outlined, QStringLiteral("edit"));
  // The grade is copied into the handler, because the local one is gone long before the button is
  // pressed.
  connect(request, &QPushButton::clicked, this, [this, g = *grade] { runDetached(BookRequestSheet::show(this, g)); });
  top->addWidget(request);
  column->addLayout(top);
  auto *gradeTerms = new ChoiceChips(termValues(), ChoiceChips::Mode::single, header);
  gradeTerms->setObjectName(QStringLiteral("gradeTermChips"));
  gradeTerms->fillWidthEqually();
  // Colours are set by chip number, one line for each of the three entries of terms(); a term
  // added there needs a line here too. The first chip takes the grade's colour instead of the navy
  // of the page's own row.
  setChipAccent(gradeTerms->chip(0), colour, ChipLook::filled);
  setChipAccent(gradeTerms->chip(1), QColor(ThemeAccents::blue), ChipLook::filled);
  setChipAccent(gradeTerms->chip(2), QColor(ThemeAccents::orange), ChipLook::filled);
  gradeTerms->setSelected({termIndex(state_->filter().term)});
  connect(gradeTerms, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    const QString term = picked.isEmpty() ? kAll : termValues()[picked.first()];
    setTerm(term == state_->filter().term ? kAll : term);
  });
  column->addWidget(gradeTerms);
  layout->addWidget(header);
}

// The kinds the grade and term chosen have files of; when that is none, all ten.
void LibraryHomePage::rebuildKinds() {
  QStringList offered = availableKinds(posts_, state_->filter());
  // A size of 1 is kAll alone.
  if (offered.size() <= 1) offered = kinds();
  if (offered != shownKinds_ || !kindRow_) {
    clearLayout(kindSlot_);
    // Set together with the chips, because the handler below turns a chip number into a kind
    // through this list when it is pressed.
    shownKinds_ = offered;
    kindRow_ = new ChoiceChips(offered, ChoiceChips::Mode::single, this);
    kindRow_->setObjectName(QStringLiteral("kindChips"));
    colourChips(kindRow_, QColor(BrandColors::red));
    connect(kindRow_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
      const QString kind = picked.isEmpty() ? kAll : shownKinds_[picked.first()];
      // Pressing the chosen kind again goes back to kAll. The choice is worked out now and applied
      // later, since the rebuild may replace this row.
      const QString chosen = kind == state_->filter().kind ? kAll : kind;
      QMetaObject::invokeMethod(
          this, [this, chosen] { setKind(chosen); }, Qt::QueuedConnection);
    });
    kindRow_->keepOnOneLine();
    kindSlot_->addWidget(sidewaysStrip(kindRow_, this));
  }
  // Done on kept rows as well, so the chips also follow a kind that came through setKind() instead
  // of a press.
  kindRow_->setSelected({static_cast<int>(shownKinds_.indexOf(state_->filter().kind))});
}

// Sets the kind outright; the "pressed again" rule lives in the chip handler, so calling this
// twice with one kind keeps it.
void LibraryHomePage::setKind(const QString &kind) {
  state_->editFilter().kind = kind;
  rebuild();
}

// Goes the same way as typing, through textChanged, and so adds nothing to the recent searches.
void LibraryHomePage::setSearchText(const QString &text) { search_->setText(text); }

// The flags say what goes besides the ordinary filters. The reset button gives up both the
// favourites view and the search, the empty favourites page keeps the search text, and the empty
// result page stays in the favourites view.
void LibraryHomePage::widenFilters(bool leaveFavorites, bool clearSearch) {
  // Read before the state changes, as afterwards it could no longer be told whether the header
  // needs its other look.
  const bool favoritesChange = leaveFavorites && state_->filter().favoritesOnly;
  state_->widenFilters(leaveFavorites, clearSearch);
  if (clearSearch) {
    // Clearing the field would otherwise fire textChanged and rebuild an extra time; the single
    // rebuild at the end is enough. The query in the state is left to state_->widenFilters().
    const QSignalBlocker quiet(search_);
    search_->clear();
  }
  if (auto *row = qobject_cast<ChoiceChips *>(termRow_)) row->setSelected({0});
  if (favoritesChange) rebuildHeader();
  rebuildGradeArea();
  rebuild();
}

void LibraryHomePage::openPost(const Post &post) {
  // The details page may call back much later, so the callback holds its own copy of the id and a
  // guard on this page.
  auto *page = new FileDetailsPage(post, posts_, favorites_.contains(post.id),
                                   [this, id = post.id, guard = QPointer<LibraryHomePage>(this)] {
                                     if (guard) toggleFavorite(id);
                                   });
  // Back from the file (and the reader it may have opened): its downloads and the page read last.
  QPointer<LibraryHomePage> self(this);
  connect(page, &QObject::destroyed, this, [self] {
    if (!self) return;
    self->state_->loadLastRead();
    self->rebuildResumeCard();
    emit self->filePageClosed();
  });
  Navigator::root()->push(page);
}

void LibraryHomePage::toggleFavorite(const QString &postId) {
  // Changed in a copy: setFavoriteIds() returns early when the set equals favorites_, so altering
  // favorites_ itself would leave the hearts and the pill stale. QSet::remove() is false for an
  // absent id, which is then added: {a, b} with b toggled gives {a}, and toggled again {a, b}.
  QSet<QString> ids = favorites_;
  if (!ids.remove(postId)) ids.insert(postId);
  setFavoriteIds(ids);
  // Emitted here and not in setFavoriteIds(), so that a set coming from outside is not announced
  // back to its sender.
  emit favoritesChanged(favorites_);
}

void LibraryHomePage::setFavoriteIds(const QSet<QString> &ids) {
  if (ids == favorites_) return;
  favorites_ = ids;
  // In the favourites view the set decides which files are listed, so new hearts alone would not
  // do. The return also keeps the count label off the pill, which there leads back to the whole
  // library.
  if (state_->filter().favoritesOnly) {
    rebuildHeader();
    rebuild();
    return;
  }
  // The hearts and the pill follow at once.
  model_->setFavorites(favorites_);
  setQuickPillLabel(favoritesPill_, QStringLiteral(u"المفضلة (%1)").arg(favorites_.size()));
}

// No filter looks at the downloads, so the cards are told and the list of rows stays as it is.
void LibraryHomePage::setDownloadedIds(const QSet<QString> &ids) {
  downloaded_ = ids;
  model_->setDownloaded(downloaded_);
}

// Every change of filter ends here. It is safe to repeat: it derives everything from the state and
// the page's own lists, and clears the previous empty state before deciding on a new one.
void LibraryHomePage::rebuild() {
  const LibraryFilter &filter = state_->filter();
  shown_ = filteredRows(posts_, newestFirst_, searchIndex_, filter, favorites_);
  rebuildKinds();
  resultTitle_->setText(filter.favoritesOnly ? QStringLiteral(u"المفضلة") : QStringLiteral(u"الملفات المتاحة"));
  reset_->setVisible(filter.narrows());
  count_->setText(arabicCount(shown_.size(), arabic_nouns::file));
  model_->setFavorites(favorites_);
  // The model gets the address of the catalogue with the row numbers, which mean something only
  // against that same list.
  model_->setRows(&posts_, shown_);
  if (empty_) {
    // removeWidget() takes the page out of the stack without deleting it, hence the separate
    // deletion; the pointer is cleared so that the next rebuild does not touch it. It is made
    // afresh because its words and buttons depend on the filter.
    results_->removeWidget(empty_);
    empty_->deleteLater();
    empty_ = nullptr;
  }
  if (shown_.isEmpty()) {
    empty_ = emptyState();
    // Made without a parent, the empty state becomes the stack's child here.
    results_->addWidget(empty_);
    results_->setCurrentWidget(empty_);
    return;
  }
  results_->setCurrentWidget(grid_);
}

// No favourites yet, or nothing that passes the filters: what to do next, in the kit's one empty state.
QWidget *LibraryHomePage::emptyState() {
  // True only when there are no favourites at all. With three favourites and a search that matches
  // none of them, the other text is shown, with its reset button.
  const bool noFavorites = state_->filter().favoritesOnly && favorites_.isEmpty();
  auto *empty = new EmptyState(
      noFavorites ? QStringLiteral("favorite_outlined") : QStringLiteral("search"),
      noFavorites ? QStringLiteral(u"قائمة المفضلة فارغة حالياً") : QStringLiteral(u"لا توجد ملفات مطابقة لهذه الفلاتر"),
      noFavorites
          ? QStringLiteral(u"اضغط على أيقونة القلب أعلى أي مذكرة أو كتاب لإضافته هنا والوصول السريع إليه في أي وقت.")
          : QStringLiteral(u"جرّب إعادة ضبط الفلاتر المختارة أو اسأل أمين المكتبة ليرشح لك أقرب مذكرة متاحة."),
      nullptr);
  empty->setObjectName(QStringLiteral("libraryEmptyState"));
  empty->titleLabel()->setObjectName(QStringLiteral("libraryEmptyTitle"));
  if (noFavorites) {
    connect(empty->addAction(QStringLiteral(u"تصفح المكتبة الآن"), QStringLiteral("emptyBrowseButton"),
                             QStringLiteral("menu_book")),
            &QPushButton::clicked, this, [this] {
              // Queued because widenFilters() ends in rebuild(), which removes the empty state
              // this button belongs to.
              QMetaObject::invokeMethod(
                  this, [this] { widenFilters(true, false); }, Qt::QueuedConnection);
            });
    return empty;
  }
  connect(empty->addAction(QStringLiteral(u"إعادة ضبط الفلاتر"), QStringLiteral("emptyResetButton"),
                           QStringLiteral("undo")),
          &QPushButton::clicked, this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { widenFilters(false, true); }, Qt::QueuedConnection);
          });
  connect(empty->addQuietAction(QStringLiteral(u"طلب مذكرة لهذا الصف"), QStringLiteral("emptyRequestButton"),
                                QStringLiteral("edit")),
          &QPushButton::clicked, this, [this] {
            // With no grade chosen the request sheet is opened without one.
            const std::optional<QString> &gradeId = state_->filter().gradeId;
            runDetached(BookRequestSheet::show(this, gradeId ? libraryGradeById(*gradeId) : std::nullopt));
          });
  return empty;
}

#include "moc_library_home_page.cpp"
