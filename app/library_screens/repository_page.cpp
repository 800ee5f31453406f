/*
 * Shows exams, assessment books or school books in one scrolling body that is rebuilt whenever the
 * section, view mode, term or stage is set. The constructor derives the three lists from the
 * catalogue once; each setter stores its value and calls rebuild(), which makes fresh widgets from
 * the stored state. Controls inside the body post their change to the event loop, so that they
 * aren't removed in the middle of their own signal. Taps on files and books end in openPost(),
 * which opens the details page and keeps the page's favourites up to date.
 */
#include "library_screens/repository_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "library_screens/file_cover_view.h"
#include "library_screens/file_details_page.h"
#include "library_screens/library_app_bar.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/checked_accent.h"
#include "platform/core/brand_colors.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/navigator.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"
#include "services_ui/app_banner_ad.h"

namespace {

// Both the first term chip and the starting value of term_; it is handed to
// ExamRepository::passes() like the other terms.
const QString kAnyTerm = QStringLiteral(u"الكل");
// The position in this list is also the chip's index: filterRow() uses it in both directions, to
// mark the current term and to read the picked one.
const QStringList kRepositoryTerms{kAnyTerm, QStringLiteral(u"الترم الأول"), QStringLiteral(u"الترم الثاني")};
const QStringList kRepositoryStages{QStringLiteral(u"المرحلة الابتدائية"), QStringLiteral(u"المرحلة الإعدادية"),
                                    QStringLiteral(u"المرحلة الثانوية")};
constexpr int kFirstColumnWidth = 118;

QLabel *boldLabel(const QString &text, QWidget *parent) { return textLabel(text, TextRole::label, parent, true); }

// Made without a parent; the layout it is added to gives it one.
QLabel *centredNotice(const QString &text) {
  QLabel *label = textLabel(text, TextRole::label, nullptr);
  label->setObjectName(QStringLiteral("repositoryEmptyText"));
  label->setAlignment(Qt::AlignCenter);
  label->setMargin(32);
  return label;
}

}  // namespace

// The body has to read the members, not the parameters they were moved from. An initialSection
// outside 0 to 2 is pulled to the nearest end, so 7 opens the school books.
RepositoryPage::RepositoryPage(PostList catalogue, QSet<QString> favoriteIds,
                               std::function<void(const Post &)> onToggleFavorite, int initialSection, QWidget *parent)
    : QWidget(parent),
      catalogue_(std::move(catalogue)),
      favorites_(std::move(favoriteIds)),
      onToggleFavorite_(std::move(onToggleFavorite)),
      section_(std::clamp(initialSection, 0, 2)),
      term_(kAnyTerm) {
  setObjectName(QStringLiteral("repositoryPage"));
  setLayoutDirection(Qt::RightToLeft);
  // Computed once from the catalogue the page opened with.
  exams_ = ExamRepository::mergedExamEntries(catalogue_);
  assessments_ = ExamRepository::assessmentBooks(catalogue_);
  schoolBooks_ = ExamRepository::schoolBooks(catalogue_);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  const auto [bar, row] = libraryAppBar(QStringLiteral(u"المستودع الشامل"), this);
  Q_UNUSED(row);
  bar->setObjectName(QStringLiteral("repositoryBar"));
  outer->addWidget(bar);

  // The counts come from the complete lists, which must be filled before this point. The term and
  // stage filters don't change them.
  sections_ = new ChoiceChips({QStringLiteral(u"📝 مستودع الامتحانات (%1)").arg(exams_.size()),
                               QStringLiteral(u"☑ كتب التقييمات والأداءات (%1)").arg(assessments_.size()),
                               QStringLiteral(u"📖 الكتب المدرسية (%1)").arg(schoolBooks_.size())},
                              ChoiceChips::Mode::single, this);
  sections_->setObjectName(QStringLiteral("repositorySections"));
  sections_->fillWidthEqually();
  // Done before the connection below, so nothing the chips emit here can reach setSection() while
  // body_ is still null.
  sections_->setSelected({section_});
  // Called directly, not queued: these chips stand outside body_, so rebuild() doesn't remove
  // them.
  connect(sections_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    if (!picked.isEmpty()) setSection(picked.first());
  });
  outer->addWidget(sections_);

  auto *scroll = new QScrollArea(this);
  // The holder follows the size of the viewport, which gives the body its width and lets the
  // stretch at its end take up spare height.
  scroll->setWidgetResizable(true);
  auto *holder = new QWidget;
  body_ = new QVBoxLayout(holder);
  body_->setContentsMargins(16, 12, 16, 24);
  scroll->setWidget(holder);
  // The stretch factor gives the scroll area the height left over by the bar, the section chips
  // and the banner at the bottom.
  outer->addWidget(scroll, 1);
  outer->addWidget(new AppBannerAd(this));
  rebuild();
}

// Marks the chip as well as changing the body, so the two agree even when the call doesn't come
// from a tap.
void RepositoryPage::setSection(int index) {
  section_ = std::clamp(index, 0, 2);
  sections_->setSelected({section_});
  rebuild();
}

// 0 is by grade, 1 by unit and 2 by combined units, in the order of the chips in examsView(). The
// mode is kept while a book section is shown and applies again on return to the exams.
void RepositoryPage::setViewMode(int mode) {
  viewMode_ = std::clamp(mode, 0, 2);
  rebuild();
}

// Expects one of kRepositoryTerms, because filterRow() looks the term up there to mark its chip.
void RepositoryPage::setTermFilter(const QString &term) {
  term_ = term;
  rebuild();
}

// Holds at most one stage; nullopt stands for none chosen and is what unticking a chip passes. The
// choice carries over from one section to another, as the term does.
void RepositoryPage::setStageFilter(const std::optional<QString> &stage) {
  stage_ = stage;
  rebuild();
}

// Clears the body and fills it again from section_, viewMode_, term_ and stage_. No pointer to a
// widget inside the body should be kept across a call.
void RepositoryPage::rebuild() {
  clearLayout(body_);
  if (section_ == 0) {
    body_->addWidget(examsView());
  } else {
    body_->addWidget(filterRow());
    body_->addWidget(section_ == 1 ? booksView(assessments_, QStringLiteral(u"لا توجد كتب تقييمات مطابقة حالياً"))
                                   : booksView(schoolBooks_, QStringLiteral(u"لا توجد كتب مدرسية مطابقة حالياً")));
  }
  // Takes the spare height, so that a short section stays at the top instead of spreading out.
  body_->addStretch();
}

// Used by all three sections. The row is new after each rebuild, so its chips get their marks from
// term_ and stage_ and hold no state of their own.
QWidget *RepositoryPage::filterRow() {
  auto *rowWidget = new QWidget;
  auto *row = new QHBoxLayout(rowWidget);
  row->setContentsMargins(0, 0, 0, 0);
  auto *terms = new ChoiceChips(kRepositoryTerms, ChoiceChips::Mode::single, rowWidget);
  terms->setObjectName(QStringLiteral("repositoryTerms"));
  terms->setSelected({static_cast<int>(kRepositoryTerms.indexOf(term_))});
  // Queued because setTermFilter() rebuilds the body, and with it these chips, which are still
  // emitting at this moment. The term is copied into the inner lambda, since picked is valid only
  // during the call.
  connect(terms, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    // The selected term stays selected when tapped again.
    if (!picked.isEmpty())
      QMetaObject::invokeMethod(
          this, [this, term = kRepositoryTerms[picked.first()]] { setTermFilter(term); }, Qt::QueuedConnection);
  });
  row->addWidget(terms);
  for (const QString &stage : kRepositoryStages) {
    auto *chip = new QPushButton(stage, rowWidget);
    chip->setCheckable(true);
    // An empty optional equals no stage, so without a stage filter none of these chips is checked.
    chip->setChecked(stage_ == stage);
    chip->setObjectName(QStringLiteral("repositoryStageChip"));
    setChipAccent(chip, QColor(BrandColors::navy), ChipLook::filled);
    // These are separate checkable buttons, yet they act as a single choice: stage_ holds one
    // value and the rebuild checks only the chip that matches it. Tapping the checked chip arrives
    // with on = false and clears the filter. The call is queued because the rebuild removes the
    // chip that was tapped.
    connect(chip, &QPushButton::clicked, this, [this, stage](bool on) {
      QMetaObject::invokeMethod(
          this, [this, stage, on] { setStageFilter(on ? std::optional<QString>(stage) : std::nullopt); },
          Qt::QueuedConnection);
    });
    row->addWidget(chip);
  }
  row->addStretch();
  return rowWidget;
}

// Stacks the banner with its view chips, the filter row and the tables for the current view mode.
// All of it is rebuilt when a filter changes, the banner included.
QWidget *RepositoryPage::examsView() {
  auto *view = new QWidget;
  auto *column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  auto *banner = new CardFrame(view, 14);
  banner->setObjectName(QStringLiteral("repositoryBanner"));
  banner->setFill([](const ThemeColors &c) { return c.brand; });
  banner->setBorder({});
  banner->setTextColor([](const ThemeColors &c) { return c.onBrand; });
  // Read once while the view is built, for the chips' accent; the banner's own colours are given
  // as functions of the theme instead.
  const ThemeColors theme = AppTheme::current();
  auto *bannerColumn = new QVBoxLayout(banner);
  auto *heading =
      textLabel(QStringLiteral(u"🏅 مستودع امتحانات فيسبرا الإنجليزية الشامل"), TextRole::title, banner, true);
  bannerColumn->addWidget(heading);
  auto *line = new QLabel(
      QStringLiteral(
          u"جميع اختبارات الوحدات والشهور والمراجعات مقسمة حسب الصف أو حسب الوحدة أو الوحدات المجمعة — اضغط على أي ملف PDF لفتحه أو تحميله مباشرة."),
      banner);
  line->setWordWrap(true);
  bannerColumn->addWidget(line);
  auto *modes =
      new ChoiceChips({QStringLiteral(u"حسب الصف"), QStringLiteral(u"حسب الوحدة"), QStringLiteral(u"وحدات مجمعة")},
                      ChoiceChips::Mode::single, banner);
  modes->setObjectName(QStringLiteral("repositoryModes"));
  // On the navy banner the current view is amber with dark text, the others translucent white.
  for (int i = 0; i < modes->count(); ++i) setChipAccent(modes->chip(i), theme.brandAccent, ChipLook::onFill);
  modes->fillWidthEqually();
  modes->setSelected({viewMode_});
  // Queued like the filter chips: setViewMode() rebuilds the body that contains this banner.
  connect(modes, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    if (!picked.isEmpty())
      QMetaObject::invokeMethod(
          this, [this, mode = picked.first()] { setViewMode(mode); }, Qt::QueuedConnection);
  });
  bannerColumn->addWidget(modes);
  column->addWidget(banner);
  column->addWidget(filterRow());

  // Filtered once, before the tables are built, so the counts in the table headers cover only
  // matching exams, while the section chip above still shows the total.
  QList<ExamRepoEntry> shown;
  for (const ExamRepoEntry &e : exams_)
    if (ExamRepository::passes(e.term, ExamRepository::gradeById(e.gradeId), term_, stage_)) shown << e;
  // The number pairs are positions in ExamRepository::unitLabels(): 0 to 9 for the unit tables and
  // 10 to 14 for the combined ones, both ends included.
  if (viewMode_ == 0)
    column->addWidget(tablesByGrade(shown));
  else if (viewMode_ == 1)
    column->addWidget(tablesByUnit(shown, 0, 9, QColor::fromRgba(BrandColors::navy), QStringLiteral(u" نموذج امتحان"),
                                   QStringLiteral(u"لا توجد امتحانات وحدات مطابقة لهذا الفلتر")));
  else
    column->addWidget(tablesByUnit(shown, 10, 14, QColor::fromRgba(BrandColors::red), QStringLiteral(u" اختبار مجمع"),
                                   QStringLiteral(u"لا توجد اختبارات مجمعة مطابقة لهذا الفلتر")));
  return view;
}

// Makes one table for each grade that has exams, with a row for each unit label in use. An entry
// is shown only if its gradeId belongs to one of libraryGrades() and its label equals one of
// unitLabels().
QWidget *RepositoryPage::tablesByGrade(const QList<ExamRepoEntry> &entries) {
  auto *view = new QWidget;
  auto *column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  const QStringList &labels = ExamRepository::unitLabels();
  for (const GradeDef &grade : libraryGrades()) {
    QList<QPair<QString, QList<ExamRepoEntry>>> rows;
    int count = 0;
    // Going through the labels rather than the entries fixes the order of the rows, whatever order
    // the entries come in. Three files under one label and two under another give two rows and a
    // count of 5.
    for (const QString &label : labels) {
      QList<ExamRepoEntry> group;
      for (const ExamRepoEntry &e : entries)
        if (e.gradeId == grade.gradeId && e.unitLabel == label) group << e;
      if (!group.isEmpty()) rows.append({label, group});
      count += static_cast<int>(group.size());
    }
    if (rows.isEmpty()) continue;
    column->addWidget(tableCard(grade.title, QString::number(count) + QStringLiteral(u" امتحان متاح"),
                                grade.stageColor(), QStringLiteral(u"الوحدة"), rows));
  }
  // Grades without rows were skipped above, so an empty column means that nothing passed the
  // filter.
  if (column->count() == 0) column->addWidget(centredNotice(QStringLiteral(u"لا توجد امتحانات مطابقة لهذا الفلتر")));
  return view;
}

// The same grouping turned round: a table for each unit label and a row for each grade. firstLabel
// and lastLabel are used as indexes without a check, so unitLabels() must reach at least as far as
// lastLabel.
QWidget *RepositoryPage::tablesByUnit(const QList<ExamRepoEntry> &entries, int firstLabel, int lastLabel,
                                      const QColor &colour, const QString &countSuffix, const QString &emptyText) {
  auto *view = new QWidget;
  auto *column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  for (int i = firstLabel; i <= lastLabel; ++i) {
    const QString &label = ExamRepository::unitLabels()[i];
    QList<QPair<QString, QList<ExamRepoEntry>>> rows;
    int count = 0;
    for (const GradeDef &grade : libraryGrades()) {
      QList<ExamRepoEntry> group;
      for (const ExamRepoEntry &e : entries)
        if (e.gradeId == grade.gradeId && e.unitLabel == label) group << e;
      if (!group.isEmpty()) rows.append({grade.title, group});
      count += static_cast<int>(group.size());
    }
    if (rows.isEmpty()) continue;
    // Labels that begin with the word for unit get the word for exams in front; the others already
    // serve as a title and stay as they are.
    const QString title = label.startsWith(u"الوحدة") ? QStringLiteral(u"امتحانات ") + label : label;
    column->addWidget(
        tableCard(title, QString::number(count) + countSuffix, colour, QStringLiteral(u"الصف الدراسي"), rows));
  }
  if (column->count() == 0) column->addWidget(centredNotice(emptyText));
  return view;
}

// Draws a table for both groupings; each pair in rows holds the text of the first column and the
// files of the second. The callers skip empty groups, so every row has at least one file.
QWidget *RepositoryPage::tableCard(const QString &title, const QString &countText, const QColor &colour,
                                   const QString &firstColumn,
                                   const QList<QPair<QString, QList<ExamRepoEntry>>> &rows) {
  auto *card = new QWidget;
  card->setObjectName(QStringLiteral("repositoryTable"));
  setStyleRole(card, StyleRole::card);
  auto *column = new QVBoxLayout(card);
  column->setSpacing(0);
  // The header is filled in the grade's or the kind's own colour, with white text in both modes.
  auto *header = new CardFrame(card, 8);
  header->setObjectName(QStringLiteral("repositoryTableHeader"));
  header->setFill(CardFrame::fixed(colour));
  header->setBorder({});
  header->setTextColor([](const ThemeColors &c) { return c.onBrand; });
  auto *headerRow = new QHBoxLayout(header);
  headerRow->addWidget(boldLabel(QStringLiteral(u"🏫 ") + title, header), 1);
  headerRow->addWidget(StatusChip::onFill(countText, header));
  column->addWidget(header);

  // Serves the heading row and the file rows alike. It captures by reference, which is fine only
  // because it is called within this function and not stored.
  auto addRow = [&](QWidget *first, QWidget *second, bool shaded) {
    // Only the row itself is shaded; its cells keep their own look.
    auto *line = new CardFrame(card, 0);
    line->setObjectName(QStringLiteral("repositoryRow"));
    line->setBorder({});
    line->setFill([shaded](const ThemeColors &c) { return shaded ? withAlpha(c.primary, 0.05) : QColor(); });
    auto *lineRow = new QHBoxLayout(line);
    // Each row is a widget with a layout of its own, not part of a grid; the shared fixed width is
    // what lines the columns up.
    first->setFixedWidth(kFirstColumnWidth);
    lineRow->addWidget(first, 0, Qt::AlignTop);
    lineRow->addWidget(second, 1);
    column->addWidget(line);
  };
  addRow(boldLabel(firstColumn, card), boldLabel(QStringLiteral(u"الامتحانات"), card), false);
  // The heading row is unshaded, so the stripes start with the first file row and then alternate.
  bool shaded = true;
  for (const auto &[rowTitle, cells] : rows) {
    auto *cellsHolder = new QWidget(card);
    auto *flow = new FlowLayout(cellsHolder, 6, 6);
    for (const ExamRepoEntry &entry : cells) {
      QString text = entry.fileLabel;
      if (entry.badge) text += QStringLiteral("  ") + *entry.badge;
      auto *cell = new QPushButton(QStringLiteral(u"📄 ") + text, cellsHolder);
      cell->setObjectName(QStringLiteral("repositoryCell"));
      // A file with a badge (new, a model answer) is outlined in the brand's red.
      if (entry.badge) applyAccentLook(cell, AppTheme::current().secondary, AccentLook::outlined, {}, 10);
      // The entry is captured by value: the click comes long after the list behind this loop's
      // reference may have gone.
      connect(cell, &QPushButton::clicked, this, [this, entry] { openEntry(entry); });
      flow->addWidget(cell);
    }
    addRow(boldLabel(rowTitle, card), cellsHolder, shaded);
    shaded = !shaded;
  }
  return card;
}

// Lists the books that pass the same term and stage filters as the exams, one card for each. Here
// the grade comes from the book itself instead of being looked up by id.
QWidget *RepositoryPage::booksView(const PostList &books, const QString &emptyText) {
  auto *view = new QWidget;
  auto *column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  for (const Post &post : books) {
    if (!ExamRepository::passes(post.term, post.grade, term_, stage_)) continue;
    // A book may have no grade: it then gets navy here and the word for general in the line under
    // its title.
    const QColor accent = post.grade ? post.grade->stageColor() : QColor::fromRgba(BrandColors::navy);
    auto *card = new QPushButton(view);
    card->setObjectName(QStringLiteral("repositoryBookCard"));
    setStyleRole(card, StyleRole::card);
    card->setMinimumHeight(84);
    auto *row = new QHBoxLayout(card);
    // The book's cover, or an open book in its stage's colour while it has none.
    auto *cover = new FileCoverView(post.image, accent, QStringLiteral("menu_book"), QSize(52, 72), card);
    cover->setObjectName(QStringLiteral("repositoryBookCover"));
    // The cover and the labels lie on top of the card, which is itself the button, so they let
    // taps through to it.
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(cover);
    auto *texts = new QVBoxLayout;
    auto *title = boldLabel(post.title, card);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    auto *meta =
        new QLabel((post.grade ? post.grade->title : QStringLiteral(u"عام")) + QStringLiteral(" • ") + post.term, card);
    setAccentText(meta, accent);
    meta->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(meta);
    row->addLayout(texts, 1);
    auto *arrow = new QLabel(QStringLiteral(u"←"), card);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow);
    connect(card, &QPushButton::clicked, this, [this, post] { openPost(post); });
    column->addWidget(card);
  }
  // Covers both an empty list and one whose books were all filtered out.
  if (column->count() == 0) column->addWidget(centredNotice(emptyText));
  return view;
}

// An entry that carries its file opens it directly; for one without, recordFor() supplies the post
// to open.
void RepositoryPage::openEntry(const ExamRepoEntry &entry) {
  openPost(entry.file ? *entry.file : ExamRepository::recordFor(entry));
}

// The details page goes to the root navigator and may call back after this page is gone, so the
// guard is tested before any member is touched. The favourite mark is read at opening; later
// changes arrive through the callback, which updates this page's own set and then tells its owner,
// if a handler was given.
void RepositoryPage::openPost(const Post &post) {
  auto *page = new FileDetailsPage(post, catalogue_, favorites_.contains(post.id),
                                   [this, post, guard = QPointer<RepositoryPage>(this)] {
                                     if (!guard) return;
                                     // remove() returns true only if the id was in the set, so
                                     // this one line toggles: a favourite is removed and not put
                                     // back, any other post is inserted.
                                     if (!favorites_.remove(post.id)) favorites_.insert(post.id);
                                     if (onToggleFavorite_) onToggleFavorite_(post);
                                   });
  Navigator::root()->push(page);
}

#include "moc_repository_page.cpp"
