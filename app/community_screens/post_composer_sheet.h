// The sheet in which a teacher writes a new post or edits one: audience, grade, text,
// passcode, up to four pictures, one library note and a poll. It hands back the draft; the
// caller writes it.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "community/community_post.h"
#include "library/post.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;
class ChoiceChips;

struct ComposerOptions {
  bool editing = false;
  QString authorName;           // shown under the heading and given to the note picker
  bool storedPasscode = false;  // editing a post that has a code
  bool autoPickImage = false;
  // Opened from the teacher's own page: its own heading, hint and publish label.
  bool onTeacherPage = false;
  // The feed's copy: a button that closes the sheet and hands what was typed so far (text,
  // passcode, grade and audience) to the online exam builder.
  std::function<void(const PostDraft &)> onOnlineExam;
  // Writes the draft while the sheet waits: an empty answer closes the sheet with the draft, a
  // sentence is shown in the sheet, which keeps what was typed for another try. Without it the
  // sheet hands the draft back at once and the caller writes it.
  std::function<QCoro::Task<QString>(PostDraft)> send;
};

class PostComposerSheet : public QWidget {
  Q_OBJECT
 public:
  PostComposerSheet(PostDraft draft, ComposerOptions options, PostList library);
  static QCoro::Task<std::optional<PostDraft>> show(QWidget *context, PostDraft draft, ComposerOptions options,
                                                    PostList library);
  // The grades a post can be aimed at; a post for every grade names none.
  static const QStringList &grades();
  static const QStringList &audiences();

  QCoro::Task<> pickImages();
  void submit();
  // Something typed, picked or attached since the sheet opened.
  bool hasUnsavedWork() const;

 private:
  QString publishLabel() const;
  void refreshAttachments();
  QCoro::Task<> sendDraft(PostDraft draft);
  QCoro::Task<> pickNote();
  QCoro::Task<> editPoll();

  PostDraft draft_;
  PostDraft start_;  // as the sheet opened
  ComposerOptions options_;
  PostList library_;
  bool preparing_ = false;
  bool sending_ = false;
  ChoiceChips *audience_ = nullptr;
  QComboBox *grade_ = nullptr;
  QTextEdit *text_ = nullptr;
  QLineEdit *passcode_ = nullptr;
  QVBoxLayout *attachments_ = nullptr;
  QPushButton *imagesButton_ = nullptr;
  QPushButton *noteButton_ = nullptr;
  QPushButton *pollButton_ = nullptr;
  QPushButton *publish_ = nullptr;
  QLabel *failure_ = nullptr;  // why the last send failed
};
