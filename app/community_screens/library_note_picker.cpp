/*
 * Offers library files in a searchable sheet and answers with the one clicked. show() narrows the
 * library with offeredFiles(), and the sheet keeps that list unchanged while fill() rebuilds the
 * visible rows whenever the search text changes, asking matches() about each file. A click
 * finishes the sheet with the file itself.
 */
#include "community_screens/library_note_picker.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "community_screens/community_widgets.h"
#include "platform/ui/bottom_sheet.h"
#include "teacher_accounts/teacher_file_grouping.h"

PostList LibraryNotePicker::offeredFiles(const PostList &library, const QString &teacherName) {
  const PostList own = TeacherFileGrouping<Post>::getPostsForTeacher(teacherName, library);
  return own.isEmpty() ? library : own;
}

// The query is trimmed and compared in lower case with the title and, where the file has one, the
// grade's title. A blank query matches everything, which is how the sheet first shows the full
// list.
bool LibraryNotePicker::matches(const Post &file, const QString &query) {
  const QString q = query.trimmed().toLower();
  if (q.isEmpty()) return true;
  return file.title.toLower().contains(q) || (file.grade && file.grade->title.toLower().contains(q));
}

namespace {
class NotePickerSheet : public QWidget {
 public:
  explicit NotePickerSheet(PostList offered) : offered_(std::move(offered)) {
    QVBoxLayout *column = nullptr;
    QWidget *panel = community_ui::sheetPanel(QStringLiteral(u"اختر مذكرة من مكتبتك لإرفاقها بالمنشور"), &column);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto *search = new QLineEdit(panel);
    search->setObjectName(QStringLiteral("noteSearch"));
    search->setPlaceholderText(QStringLiteral(u"ابحث في المذكرات باسم المذكرة أو الصف..."));
    column->addWidget(search);
    list_ = new QListWidget(panel);
    list_->setObjectName(QStringLiteral("noteList"));
    list_->setMinimumHeight(320);
    column->addWidget(list_);
    empty_ = community_ui::caption(QStringLiteral(u"لا توجد مذكرات مطابقة للبحث"), panel);
    empty_->setAlignment(Qt::AlignCenter);
    column->addWidget(empty_);
    connect(search, &QLineEdit::textChanged, this, [this](const QString &q) { fill(q); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
      BottomSheet::finish<Post>(this, offered_[item->data(Qt::UserRole).toInt()]);
    });
    // Run last, as it needs both list_ and empty_.
    fill({});
  }

 private:
  void fill(const QString &query) {
    list_->clear();
    for (int i = 0; i < offered_.size(); ++i) {
      const Post &file = offered_[i];
      if (!LibraryNotePicker::matches(file, query)) continue;
      auto *item =
          new QListWidgetItem(file.title + (file.grade ? QStringLiteral("\n") + file.grade->title : QString()), list_);
      // The row keeps the file's index in offered_, since filtering shifts rows: if only
      // offered_[3] matches, it sits in list row 0 but carries 3, and the click handler reads that
      // 3.
      item->setData(Qt::UserRole, i);
    }
    list_->setVisible(list_->count() > 0);
    empty_->setVisible(list_->count() == 0);
  }
  PostList offered_;
  QListWidget *list_;
  QLabel *empty_;
};
}  // namespace

QCoro::Task<std::optional<Post>> LibraryNotePicker::show(QWidget *context, const PostList &library,
                                                         const QString &teacherName) {
  return BottomSheet::show<Post>(context, new NotePickerSheet(offeredFiles(library, teacherName)));
}
