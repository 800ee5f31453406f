/*
 * Assembles the sheet that hands out an exam's code, link and invitation, and carries out its
 * copy, share and preview buttons. The content is built first as a widget without a parent, and
 * show() then passes it to the bottom sheet and waits until that resolves. Button handlers keep
 * their own copies of the strings they need, because the exam passed to build() may be gone when a
 * click comes. Sharing runs as a detached coroutine that can outlast the sheet, so it watches the
 * content through a QPointer.
 */
#include "online_exam_screens/online_exam_share_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "online_exam_screens/online_exam_screen_parts.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/note_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/style_role.h"
#include "services_ui/app_files_channel.h"
#include "online_exam_screens/online_exam_screens_log.h"

namespace {
using namespace online_exam_parts;

// The text is taken by value because the coroutine must still own it after the click handler has
// returned. A sheet closed in the meantime only suppresses the message; the clipboard fallback
// still happens.
QCoro::Task<> shareInvitation(QPointer<QWidget> sheet, QString text) {
  const QString method = QStringLiteral("shareArticle");
  const QVariantMap arguments{{QStringLiteral("text"), text}};
  bool failed = false;
  try {
    co_await AppFilesChannel::invokeMethod(method, arguments);
  } catch (const std::exception &e) {
    // Handled below: the invitation is copied instead.
    qCWarning(lcOnlineExamScreens).noquote() << "OnlineExamShareSheet.share error:" << QString::fromUtf8(e.what())
                                             << "(shown: the invitation is copied instead)";
    failed = true;
  }
  // A successful share ends here without a message or a change to the clipboard.
  if (!failed) co_return;
  // Without the share facility the text still reaches the clipboard.
  Clipboard::setText(text);
  if (sheet) SnackBar::show(QStringLiteral(u"تم نسخ رسالة الدعوة والرابط للمشاركة"), SnackBarKind::success);
}
}  // namespace

QString OnlineExamShareSheet::bragLine(const OnlineExamSubmission &s) {
  // The percentage is rounded to a whole number, halves away from zero: a score of 7 out of 8 with
  // percent 87.5 reads "7 / 8 (88%)".
  return QStringLiteral(u"حصلتُ على ") + QString::number(s.score) + QStringLiteral(" / ") +
         QString::number(s.totalMarks) + QStringLiteral(" (") + QString::number(std::lround(s.percent)) +
         QStringLiteral(u"%) في وقت ") + s.formattedDuration() + QStringLiteral(u" — تقدر تكسر رقمي؟");
}

// A highlighted submission changes two things: the sheet's heading and the brag line handed to the
// invitation text. The code, passcode and link rows are the same either way.
QWidget *OnlineExamShareSheet::build(const OnlineExamData &exam, const OnlineExamShareOptions &options) {
  const bool highlighted = options.highlightSubmission.has_value();
  Sheet s = sheet(
      QStringLiteral(u"🔗"),
      highlighted ? QStringLiteral(u"تحدَّ أصحابك وشارك نتيجتك!") : QStringLiteral(u"رابط الاختبار الإلكتروني جاهز!"),
      exam.title);
  QWidget *content = s.content;
  content->setObjectName(QStringLiteral("onlineExamShareSheet"));
  // Composed once while building, so the share button sends this text even if the exam changes
  // while the sheet is open.
  const QString invitation = exam.buildShareMessage(
      highlighted ? std::optional<QString>(bragLine(*options.highlightSubmission)) : std::nullopt);

  QVBoxLayout *codeColumn = nullptr;
  QWidget *codeBox = card(content, &codeColumn);
  codeColumn->addWidget(caption(QStringLiteral(u"▦ كود الدخول السريع داخل التطبيق"), codeBox));
  QLabel *code = label(exam.shareCode, codeBox, TextRole::display);
  QFont spaced = code->font();
  // Absolute spacing adds 3 pixels between characters whatever the font size, which keeps the code
  // easy to read out and type.
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  code->setFont(spaced);
  setAccentText(code, QColor(ThemeAccents::skyBlue));
  code->setObjectName(QStringLiteral("shareCode"));
  code->setTextInteractionFlags(Qt::TextSelectableByMouse);
  code->setAlignment(Qt::AlignCenter);
  leftToRight(code);
  codeColumn->addWidget(code);
  QPushButton *copyCode = button(QStringLiteral(u"نسخ الكود"), codeBox, QStringLiteral("copyCode"));
  codeColumn->addWidget(copyCode);
  s.body->addWidget(codeBox);
  // The connections already end with content, their context object. The guard matters most for
  // shareInvitation(), which may resume after the content has been deleted.
  QPointer<QWidget> guard(content);
  QObject::connect(copyCode, &QPushButton::clicked, content, [guard, code = exam.shareCode] {
    Clipboard::setText(code);
    if (guard)
      SnackBar::show(QStringLiteral(u"تم نسخ الكود: ") + code, SnackBarKind::success, SnackBar::shortDurationMs);
  });

  if (exam.hasPasscode()) {
    const QString typed = options.typedPasscode.value_or(QString());
    // A missing passcode and one of spaces only both give the general notice that the exam is
    // protected. Otherwise the passcode appears exactly as typed, since trimming serves only this
    // test.
    auto *lock = new NoteLabel(typed.trimmed().isEmpty()
                                   ? QStringLiteral(u"🔒 هذا الاختبار محمي برمز سري يعطيه المعلم لطلاب الفصل")
                                   : QStringLiteral(u"🔒 رمز الدخول السري للفصل: ") + typed,
                               content);
    lock->setAccent([](const ThemeColors &c) { return c.warning; });
    lock->setObjectName(QStringLiteral("passcodeRow"));
    s.body->addWidget(lock);
  }

  // The web link is preferred, and the app's deep link stands in when the exam has none. The label
  // and the copy button share this one value, so what is copied is what is shown.
  const QString link = exam.webLink().isEmpty() ? exam.appDeepLink() : exam.webLink();
  auto *linkRow = new QHBoxLayout;
  auto *linkLabel = new ElidedLabel(link, content);
  linkLabel->setObjectName(QStringLiteral("shareLink"));
  leftToRight(linkLabel);
  // The stretch gives the label all the width the copy button leaves.
  linkRow->addWidget(linkLabel, 1);
  QPushButton *copyLink = button(QStringLiteral(u"نسخ الرابط"), content, QStringLiteral("copyLink"), false);
  linkRow->addWidget(copyLink);
  s.body->addLayout(linkRow);
  QObject::connect(copyLink, &QPushButton::clicked, content, [guard, link] {
    Clipboard::setText(link);
    if (guard)
      SnackBar::show(QStringLiteral(u"تم نسخ رابط الاختبار بنجاح"), SnackBarKind::success, SnackBar::shortDurationMs);
  });

  QPushButton *share = button(QStringLiteral(u"مشاركة الرابط والكود للطلاب (واتساب / تليجرام)"), content,
                              QStringLiteral("shareInvitation"));
  setStyleRole(share, StyleRole::success);
  s.body->addWidget(share);
  QObject::connect(share, &QPushButton::clicked, content,
                   [guard, invitation] { runDetached(shareInvitation(guard, invitation)); });

  // Without a callback there is no preview button at all. The raw content pointer in its handler
  // is valid because content is also the connection's context.
  if (options.onPreviewPressed) {
    QPushButton *preview = button(QStringLiteral(u"👁 معاينة الاختبار ولوحة المتصدرين الآن"), content,
                                  QStringLiteral("previewExam"), false);
    s.body->addWidget(preview);
    // The action runs before the sheet resolves, so that whoever awaits the sheet already
    // knows the preview was chosen when it resumes.
    QObject::connect(preview, &QPushButton::clicked, content, [content, action = options.onPreviewPressed] {
      action();
      BottomSheet::dismiss(content);
    });
  }
  return content;
}

// The exam and the options are taken by value so that they live in the coroutine for as long as
// the sheet is open. The sheet's bool result is ignored; callers learn of a preview through
// onPreviewPressed.
QCoro::Task<> OnlineExamShareSheet::show(QWidget *context, OnlineExamData exam, OnlineExamShareOptions options) {
  co_await BottomSheet::show<bool>(context, build(exam, options));
}
