#include "library_screens/library_home_page.h"

#include "library/reader_memory.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "library/smart_classifier.h"
#include "library_screens/book_request_sheet.h"
#include "library_screens/file_details_page.h"
#include "library_screens/library_grid_model.h"
#include "library_screens/library_grid_view.h"
#include "library_screens/local_pdf_reader_page.h"
#include "library_screens/repository_page.h"
#include "library_screens/teacher_publish_screen.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "library/library_preference_keys.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/empty_state.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/sideways_strip.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace {
const QStringList kTerms{QStringLiteral(u"الكل"), QStringLiteral(u"الترم الأول"), QStringLiteral(u"الترم الثاني")};
}  // namespace

QList<qsizetype> filteredRows(const PostList &posts, const QList<qsizetype> &newestFirst,
                              const LibrarySearchIndex &index, const LibraryFilter &filter,
                              const QSet<QString> &favoriteIds) {
  const QString query = SmartClassifier::normalize(filter.query.trimmed());
  const std::vector<bool> found = index.rowsContaining(query);
  // The filters are read once, not at each of tens of thousands of files.
  const bool anyTerm = filter.term == u"الكل", anyKind = filter.kind == u"الكل";
  QList<qsizetype> out;
  out.reserve(newestFirst.size());
  for (const qsizetype row : newestFirst) {
    if (!found[static_cast<size_t>(row)]) continue;
    const Post &p = posts[row];
    if (filter.favoritesOnly && !favoriteIds.contains(p.id)) continue;
    if (filter.gradeId && (!p.grade || p.grade->gradeId != *filter.gradeId)) continue;
    if (!anyTerm && p.term != filter.term) continue;
    if (!anyKind && !SmartClassifier::matchesKind(p, filter.kind)) continue;
    out << row;
  }
  return out;
}

PostList filteredPosts(const PostList &posts, const LibraryFilter &filter, const QSet<QString> &favoriteIds) {
  PostList out;
  for (const qsizetype row :
       filteredRows(posts, newestFirstRows(posts), LibrarySearchIndex(posts), filter, favoriteIds))
    out << posts[row];
  return out;
}

const QStringList &LibraryHomePage::kinds() {
  static const QStringList list{QStringLiteral(u"الكل"),    QStringLiteral(u"مذكرات"), QStringLiteral(u"امتحانات"),
                                QStringLiteral(u"مراجعات"), QStringLiteral(u"قواعد"),  QStringLiteral(u"كلمات"),
                                QStringLiteral(u"براجراف"), QStringLiteral(u"شرح"),    QStringLiteral(u"كتب خارجية"),
                                QStringLiteral(u"قصص")};
  return list;
}

LibraryHomePage::LibraryHomePage(PostList posts, QSet<QString> favoriteIds, QSet<QString> downloadedIds,
                                 std::optional<QString> gradeId, QWidget *parent)
    : QWidget(parent),
      posts_(std::move(posts)),
      favorites_(std::move(favoriteIds)),
      downloaded_(std::move(downloadedIds)) {
  setObjectName(QStringLiteral("libraryHomePage"));
  newestFirst_ = newestFirstRows(posts_);
  setLayoutDirection(Qt::RightToLeft);
  filter_.gradeId = std::move(gradeId);

  auto *outer = new QVBoxLayout(this);
  auto *header = new QWidget(this);
  setStyleRole(header, StyleRole::card);
  auto *headerColumn = new QVBoxLayout(header);
  headerColumn->addWidget(textLabel(QStringLiteral(u"مكتبة المذكرات والكتب"), TextRole::headline, header));
  headerColumn->addWidget(new QLabel(QStringLiteral(u"ابحث وحمّل المذكرات والكتب لجميع الصفوف"), header));
  auto *quick = new QHBoxLayout;
  auto *favorites = new QPushButton(header);
  favorites->setObjectName(QStringLiteral("favoritesPill"));
  favoritesPill_ = favorites;
  connect(favorites, &QPushButton::clicked, this, [this] {
    filter_.favoritesOnly = !filter_.favoritesOnly;
    rebuild();
  });
  auto *downloads = new QPushButton(QStringLiteral(u"ملفاتي المحمّلة"), header);
  downloads->setObjectName(QStringLiteral("downloadsButton"));
  connect(downloads, &QPushButton::clicked, this, [this] { emit downloadsRequested(); });
  auto *repository = new QPushButton(QStringLiteral(u"المستودع الشامل"), header);
  repository->setObjectName(QStringLiteral("repositoryButton"));
  connect(repository, &QPushButton::clicked, this, [this] { openRepository(0); });
  auto *publish = new QPushButton(QStringLiteral(u"انشر مذكرة"), header);
  publish->setObjectName(QStringLiteral("publishButton"));
  setStyleRole(publish, StyleRole::success);
  connect(publish, &QPushButton::clicked, this, [] { Navigator::root()->push(new TeacherPublishScreen); });
  publish->hide();
  publish_ = publish;
  repositoryPill_ = repository;
  AppTheme::follow(header, [this] { drawPillIcons(); });
  quick->addWidget(favorites);
  quick->addWidget(repository);
  quick->addWidget(downloads);
  quick->addWidget(publish);
  headerColumn->addLayout(quick);
  outer->addWidget(header);

  // Resume reading: only a file that is still there and has more than one page.
  const QString lastTitle = library_preferences::lastReadTitle.get();
  const QString lastPath = library_preferences::lastReadPath.get();
  const qint64 page = library_preferences::lastReadPage.get();
  const qint64 total = library_preferences::lastReadTotal.get();
  if (!lastTitle.isEmpty() && !lastPath.isEmpty() && QFileInfo::exists(lastPath) && total > 1) {
    resume_ = new QWidget(this);
    resume_->setObjectName(QStringLiteral("resumeReadingCard"));
    setStyleRole(resume_, StyleRole::card);
    auto *row = new QVBoxLayout(resume_);
    const int percent = static_cast<int>(std::clamp(static_cast<double>(page) / total, 0.0, 1.0) * 100);
    row->addWidget(new QLabel(
        QStringLiteral(u"متابعة القراءة  •  صفحة %1 من %2 (%3%)").arg(page).arg(total).arg(percent), resume_));
    row->addWidget(new QLabel(lastTitle, resume_));
    auto *bar = new QProgressBar(resume_);
    bar->setValue(percent);
    bar->setTextVisible(false);
    row->addWidget(bar);
    auto *go = new QPushButton(QStringLiteral(u"استئناف القراءة من صفحة %1").arg(page), resume_);
    connect(go, &QPushButton::clicked, this,
            [lastTitle, lastPath] { Navigator::root()->push(new LocalPdfReaderPage(lastTitle, lastPath)); });
    row->addWidget(go);
    outer->addWidget(resume_);
  }

  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("librarySearch"));
  search_->setPlaceholderText(QStringLiteral(u"ابحث باسم المذكرة، الكتاب، المعلم، أو الصف..."));
  search_->setClearButtonEnabled(true);
  // Each keystroke narrows the grid at once: a search over the laid-out index is a few
  // milliseconds even for tens of thousands of files, and the grid draws only what is in view.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) {
    filter_.query = text;
    rebuild();
  });
  outer->addWidget(search_);

  gradeArea_ = new QWidget(this);
  new QVBoxLayout(gradeArea_);
  gradeArea_->layout()->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(gradeArea_);
  auto *terms = new ChoiceChips(kTerms, ChoiceChips::Mode::single, this);
  terms->setObjectName(QStringLiteral("termChips"));
  terms->setSelected({0});
  connect(terms, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    filter_.term = picked.isEmpty() ? kTerms[0] : kTerms[picked.first()];
    rebuildGradeArea();
    rebuild();
  });
  termRow_ = terms;
  terms->keepOnOneLine();
  termStrip_ = sidewaysStrip(terms, this);
  outer->addWidget(termStrip_);
  auto *chips = new ChoiceChips(kinds(), ChoiceChips::Mode::single, this);
  chips->setObjectName(QStringLiteral("kindChips"));
  chips->setSelected({0});
  connect(chips, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    filter_.kind = picked.isEmpty() ? kinds()[0] : kinds()[picked.first()];
    rebuild();
  });
  kindRow_ = chips;
  chips->keepOnOneLine();
  outer->addWidget(sidewaysStrip(chips, this));
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("resultCount"));
  outer->addWidget(count_);

  // Every file of the result, through one view: only the cards in sight are painted.
  model_ = new LibraryGridModel(this);
  model_->setFavorites(favorites_);
  model_->setDownloaded(downloaded_);
  grid_ = new LibraryGridView(model_, this);
  connect(grid_, &LibraryGridView::cardOpened, this, [this](int row) { openPost(model_->post(row)); });
  connect(grid_, &LibraryGridView::favoriteToggled, this, [this](int row) { toggleFavorite(model_->post(row).id); });
  results_ = new QStackedWidget(this);
  results_->addWidget(grid_);
  outer->addWidget(results_, 1);
  rebuildGradeArea();
  rebuild();
  // The search text of a large catalogue takes a while to lay (about a millisecond a thousand
  // files); it is laid on the first idle turn after the page opens rather than on the first
  // letter typed.
  QTimer::singleShot(0, this, [this] { searchIndex_.prepare(); });
}

void LibraryHomePage::setGrade(const std::optional<QString> &gradeId) {
  filter_.gradeId = gradeId;
  rebuildGradeArea();
  rebuild();
}

void LibraryHomePage::setTeacherNav(bool teacher) { publish_->setVisible(teacher); }

void LibraryHomePage::openRepository(int initialSection) {
  QPointer<LibraryHomePage> self(this);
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
  const std::optional<GradeDef> grade = filter_.gradeId ? libraryGradeById(*filter_.gradeId) : std::nullopt;
  termStrip_->setVisible(!grade);
  if (!grade) {
    QStringList labels{QStringLiteral(u"كل الصفوف")};
    for (const GradeDef &g : libraryGrades()) labels << g.shortLabel;
    auto *row = new ChoiceChips(labels, ChoiceChips::Mode::single, gradeArea_);
    row->setObjectName(QStringLiteral("gradePills"));
    row->setSelected({0});
    connect(row, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
      if (picked.isEmpty() || picked.first() == 0) return;
      const QString id = libraryGrades()[picked.first() - 1].gradeId;
      QMetaObject::invokeMethod(
          this, [this, id] { setGrade(id); }, Qt::QueuedConnection);
    });
    row->keepOnOneLine();
    layout->addWidget(sidewaysStrip(row, gradeArea_));
    return;
  }
  int count = 0;
  for (const Post &p : posts_)
    if (p.grade && p.grade->gradeId == grade->gradeId) ++count;
  // Framed and faintly tinted in the grade's stage colour.
  auto *header = new CardFrame(gradeArea_, 14);
  header->setObjectName(QStringLiteral("gradeHeader"));
  const QColor colour = grade->stageColor();
  header->setFill(CardFrame::fixed(colour, 0.08));
  header->setBorder(CardFrame::fixed(colour));
  auto *column = new QVBoxLayout(header);
  auto *top = new QHBoxLayout;
  auto *back = new QPushButton(QStringLiteral(u"→"), header);
  back->setObjectName(QStringLiteral("allGradesButton"));
  back->setToolTip(QStringLiteral(u"العودة لكافة الصفوف"));
  setStyleRole(back, StyleRole::text);
  connect(back, &QPushButton::clicked, this, [this] {
    QMetaObject::invokeMethod(
        this, [this] { setGrade(std::nullopt); }, Qt::QueuedConnection);
  });
  top->addWidget(back);
  auto *texts = new QVBoxLayout;
  QLabel *title = textLabel(grade->title, TextRole::title, header);
  texts->addWidget(title);
  auto *stage =
      new QLabel(grade->stage + QStringLiteral(u" • ") +
                     arabicCount(count, ArabicNoun{QStringLiteral(u"ملف متوفر"), QStringLiteral(u"ملفات متوفرة")}),
                 header);
  stage->setObjectName(QStringLiteral("gradeFileCount"));
  setAccentText(stage, colour);
  texts->addWidget(stage);
  top->addLayout(texts, 1);
  auto *request = new QPushButton(QStringLiteral(u"📝 طلب مذكرة"), header);
  request->setObjectName(QStringLiteral("gradeRequestButton"));
  connect(request, &QPushButton::clicked, this, [this, g = *grade] { runDetached(BookRequestSheet::show(this, g)); });
  top->addWidget(request);
  column->addLayout(top);
  auto *terms = new ChoiceChips(kTerms, ChoiceChips::Mode::single, header);
  terms->setObjectName(QStringLiteral("gradeTermChips"));
  terms->fillWidthEqually();
  terms->setSelected({static_cast<int>(std::max<qsizetype>(0, kTerms.indexOf(filter_.term)))});
  connect(terms, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    filter_.term = picked.isEmpty() ? kTerms[0] : kTerms[picked.first()];
    if (auto *row = qobject_cast<ChoiceChips *>(termRow_))
      row->setSelected({static_cast<int>(kTerms.indexOf(filter_.term))});
    rebuild();
  });
  column->addWidget(terms);
  layout->addWidget(header);
}

void LibraryHomePage::setKind(const QString &kind) {
  filter_.kind = kind;
  if (auto *chips = qobject_cast<ChoiceChips *>(kindRow_))
    chips->setSelected({static_cast<int>(kinds().indexOf(kind))});
  rebuild();
}

void LibraryHomePage::setSearchText(const QString &text) { search_->setText(text); }

// The empty state's ways out: every grade, term and kind again, and as the button says the
// whole library instead of the favourites or no search text.
void LibraryHomePage::widenFilters(bool leaveFavorites, bool clearSearch) {
  if (leaveFavorites) filter_.favoritesOnly = false;
  filter_.term = kTerms[0];
  if (auto *row = qobject_cast<ChoiceChips *>(termRow_)) row->setSelected({0});
  filter_.kind = kinds()[0];
  if (auto *chips = qobject_cast<ChoiceChips *>(kindRow_)) chips->setSelected({0});
  if (clearSearch) search_->clear();
  setGrade(std::nullopt);
}

void LibraryHomePage::openPost(const Post &post) {
  auto *page = new FileDetailsPage(post, posts_, favorites_.contains(post.id),
                                   [this, id = post.id, guard = QPointer<LibraryHomePage>(this)] {
                                     if (guard) toggleFavorite(id);
                                   });
  Navigator::root()->push(page);
}

void LibraryHomePage::toggleFavorite(const QString &postId) {
  if (!favorites_.remove(postId)) favorites_.insert(postId);
  favoritesEdited();
  emit favoritesChanged(favorites_);
}

// The hearts and the pill follow at once; the favourites list loses or gains the file.
void LibraryHomePage::favoritesEdited() {
  if (filter_.favoritesOnly) {
    rebuild();
    return;
  }
  model_->setFavorites(favorites_);
  favoritesPill_->setText(QStringLiteral(u"المفضلة (%1)").arg(favorites_.size()));
}

void LibraryHomePage::drawPillIcons() {
  const QColor onPill = AppTheme::current().onPrimary;
  repositoryPill_->setIcon(Icons::icon(QStringLiteral("inventory"), onPill, 18));
  if (auto *publish = qobject_cast<QPushButton *>(publish_))
    publish->setIcon(Icons::icon(QStringLiteral("upload"), Qt::white, 18));
  favoritesPill_->setIcon(
      Icons::icon(filter_.favoritesOnly ? QStringLiteral("menu_book") : QStringLiteral("favorite"), onPill, 18));
}

void LibraryHomePage::rebuild() {
  shown_ = filteredRows(posts_, newestFirst_, searchIndex_, filter_, favorites_);
  count_->setText(arabicCount(shown_.size(), arabic_nouns::file));
  favoritesPill_->setText(filter_.favoritesOnly ? QStringLiteral(u"عرض كل المكتبة")
                                                : QStringLiteral(u"المفضلة (%1)").arg(favorites_.size()));
  drawPillIcons();
  model_->setFavorites(favorites_);
  model_->setRows(&posts_, shown_);
  if (empty_) {
    results_->removeWidget(empty_);
    empty_->deleteLater();
    empty_ = nullptr;
  }
  if (shown_.isEmpty()) {
    empty_ = emptyState();
    results_->addWidget(empty_);
    results_->setCurrentWidget(empty_);
    return;
  }
  results_->setCurrentWidget(grid_);
  grid_->scrollToTop();
}

QWidget *LibraryHomePage::emptyState() {
  const bool noFavorites = filter_.favoritesOnly && favorites_.isEmpty();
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
            &QPushButton::clicked, this, [this] { widenFilters(true, false); });
    return empty;
  }
  connect(empty->addAction(QStringLiteral(u"إعادة ضبط الفلاتر"), QStringLiteral("emptyResetButton"),
                           QStringLiteral("undo")),
          &QPushButton::clicked, this, [this] { widenFilters(false, true); });
  QPushButton *request =
      empty->addQuietAction(QStringLiteral(u"طلب مذكرة لهذا الصف"), QStringLiteral("emptyRequestButton"));
  connect(request, &QPushButton::clicked, this, [this] {
    runDetached(BookRequestSheet::show(this, filter_.gradeId ? libraryGradeById(*filter_.gradeId) : std::nullopt));
  });
  return empty;
}

#include "moc_library_home_page.cpp"
