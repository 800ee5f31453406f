#include "community_screens/saved_posts_page.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "community/community_post.h"
#include "community/feed_local_state.h"
#include "community_screens/community_widgets.h"
#include "community_screens/post_image_widgets.h"
#include "library_screens/file_details_page.h"
#include "platform/core/detached_task.h"
#include "platform/ui/empty_state.h"
#include "platform/core/typed_link.h"
#include "platform/ui/link_opener.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"

void openAttachedNote(QWidget *, const PostList &posts, const QSet<QString> &favoriteIds, const QString &fileId,
                      const QString &url) {
  const Post *found = nullptr;
  for (const Post &p : posts)
    if (!fileId.isEmpty() && p.id == fileId) {
      found = &p;
      break;
    }
  if (!found)
    for (const Post &p : posts)
      if (!url.isEmpty() && p.articleUrl == url) {
        found = &p;
        break;
      }
  if (found && Navigator::root()) {
    Navigator::root()->push(new FileDetailsPage(*found, posts, favoriteIds.contains(found->id), [] {}));
    return;
  }
  // Only a secure web page opens outside the app; a post's link is another writer's text, so
  // one that is none says why rather than only that the note did not open.
  link_opener::open(typed_link::web(QStringLiteral(u"رابط المذكرة المرفقة"), url),
                    QStringLiteral(u"تعذر فتح المذكرة المطلوبة"));
}

bool SavedPostsPage::matches(const CommunityPost &post, const QString &search) {
  const QString q = search.trimmed().toLower();
  if (q.isEmpty()) return true;
  for (const QString *field : {&post.text, &post.teacherName, &post.attachedPdfTitle})
    if (field->toLower().contains(q)) return true;
  return false;
}

SavedPostsPage::SavedPostsPage(PostList posts, QSet<QString> favoriteIds, QWidget *parent)
    : QWidget(parent), posts_(std::move(posts)), favoriteIds_(std::move(favoriteIds)) {
  setObjectName(QStringLiteral("savedPostsPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(this);
  auto *bar = new QHBoxLayout;
  auto *back = community_ui::flatButton(QString(), this, QStringLiteral("arrow_right"));
  connect(back, &QPushButton::clicked, this, [] {
    if (Navigator::root()) Navigator::root()->pop();
  });
  bar->addWidget(back);
  bar->addWidget(community_ui::wrappedText(QStringLiteral(u"المنشورات المحفوظة"), this, TextRole::title), 1);
  column->addLayout(bar);
  searchField_ = new QLineEdit(this);
  searchField_->setObjectName(QStringLiteral("savedSearch"));
  searchField_->setPlaceholderText(QStringLiteral(u"البحث في المنشورات المحفوظة..."));
  searchField_->setClearButtonEnabled(true);
  connect(searchField_, &QLineEdit::textChanged, this, [this](const QString &t) {
    search_ = t.trimmed();
    rebuild();
  });
  column->addWidget(searchField_);
  column->addWidget(community_ui::scrollingColumn(this, &list_), 1);
  rebuild();
  runDetached(load());
}

QCoro::Task<> SavedPostsPage::load() {
  QPointer<SavedPostsPage> self(this);
  const QList<Json> saved = co_await SavedPostsService::getSavedPosts();
  if (!self) co_return;
  saved_.clear();
  for (const Json &post : saved) saved_ << CommunityPost::fromJson(post);
  loading_ = false;
  rebuild();
}

QCoro::Task<> SavedPostsPage::removeBookmark(CommunityPost post) {
  QPointer<SavedPostsPage> self(this);
  const QString id = post.id;
  co_await SavedPostsService::toggleSave(id, post.toJson());
  if (!self) co_return;
  saved_.removeIf([&](const CommunityPost &p) { return p.id == id; });
  SnackBar::show(QStringLiteral(u"تمت إزالة المنشور من المحفوظات"), SnackBarKind::info, SnackBar::shortDurationMs);
  rebuild();
}

void SavedPostsPage::rebuild() {
  community_ui::clearLayout(list_);
  searchField_->setVisible(!saved_.isEmpty());
  if (loading_) {
    list_->addWidget(community_ui::caption(QStringLiteral(u"جاري التحميل..."), this));
    return;
  }
  int shown = 0;
  for (const CommunityPost &post : saved_) {
    if (!matches(post, search_)) continue;
    ++shown;
    QFrame *card = community_ui::card(this, QStringLiteral("savedPostCard"));
    auto *v = static_cast<QVBoxLayout *>(card->layout());
    auto *head = new QHBoxLayout;
    const QString name = post.teacherName.isEmpty() ? QStringLiteral(u"معلم") : post.teacherName;
    const QString photo =
        !post.teacherPhoto.trimmed().isEmpty() ? post.teacherPhoto.trimmed() : TeachersService::getPhotoUrl(name);
    head->addWidget(new TeacherAvatarWidget(photo, 20, false, card));
    auto *author = community_ui::flatButton(name + QStringLiteral(u"\nمعلم معتمد بـ Tarnavelo"), card);
    setTextOnReadingSide(author);
    connect(author, &QPushButton::clicked, card, [card, name] { community_ui::openTeacherPage(card, name); });
    head->addWidget(author, 1);
    auto *remove = community_ui::flatButton(QString(), card, QStringLiteral("delete"));
    remove->setObjectName(QStringLiteral("removeBookmark"));
    remove->setToolTip(QStringLiteral(u"إزالة من المحفوظات"));
    connect(remove, &QPushButton::clicked, this, [this, post] { runDetached(removeBookmark(post)); });
    head->addWidget(remove);
    v->addLayout(head);
    if (!post.text.isEmpty()) v->addWidget(community_ui::wrappedText(post.text, card, TextRole::body));
    if (!post.attachedPdfTitle.isEmpty()) {
      QFrame *note = community_ui::card(card, QStringLiteral("savedPostNote"));
      auto *noteLines = static_cast<QVBoxLayout *>(note->layout());
      noteLines->addWidget(community_ui::wrappedText(post.attachedPdfTitle, note, TextRole::label));
      if (!post.attachedPdfGrade.trimmed().isEmpty())
        noteLines->addWidget(community_ui::caption(post.attachedPdfGrade.trimmed(), note));
      auto *read = community_ui::flatButton(QStringLiteral(u"قراءة الآن"), note, QStringLiteral("article"));
      read->setObjectName(QStringLiteral("readSavedNote"));
      const QString fileId = post.attachedPostId, url = post.attachedPdfUrl;
      connect(read, &QPushButton::clicked, this,
              [this, fileId, url] { openAttachedNote(this, posts_, favoriteIds_, fileId, url); });
      noteLines->addWidget(read, 0, Qt::AlignLeading);
      v->addWidget(note);
    }
    if (!post.images.isEmpty()) v->addWidget(new PostImagesGrid(post.images, 140, 170, card));
    list_->addWidget(card);
  }
  if (shown > 0) return;
  const bool searching = !search_.isEmpty();
  auto *empty =
      searching
          ? new EmptyState(QStringLiteral("search"), QStringLiteral(u"لا توجد نتائج مطابقة لبحثك"),
                           QStringLiteral(u"جرّب البحث بكلمات أخرى أو باسم المعلم"), this)
          : new EmptyState(
                QStringLiteral("save"), QStringLiteral(u"لم تقم بحفظ أي منشورات بعد"),
                QStringLiteral(u"اضغط على زر الحفظ في أي منشور في ساحة المعلمين لمراجعته لاحقاً هنا في أي وقت."), this);
  empty->setObjectName(QStringLiteral("savedEmpty"));
  list_->addWidget(empty);
}

#include "moc_saved_posts_page.cpp"
