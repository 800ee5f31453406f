/*
 * Lets a student type or paste a code or link and opens what it leads to. lookUp parses the text,
 * asks the exam service and, if one is registered, the other code entry, then either shows an
 * error in the sheet or dismisses it and opens the match. busy_ keeps lookups from overlapping.
 * The other entry is shared by all sheets and should be set before one is built, because the
 * constructor decides then whether to mention it.
 */
#include "online_exam_screens/online_exam_join_by_code_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exam_screens/online_exam_take_route.h"
#include "online_exam_screens/online_exam_texts.h"
#include "online_exams/online_exam_service.h"
#include "platform/ui/keyboard_press.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/error_line.h"
#include "platform/ui/icons.h"
#include "platform/ui/text_role.h"

namespace {
// One reference serves both reading and setting. The static is built on first use, so registration
// does not depend on the start-up order of other globals, and it stays empty until something is
// registered.
OnlineExamJoinByCodeSheet::OtherCodeEntry &otherCodeEntry() {
  static OnlineExamJoinByCodeSheet::OtherCodeEntry entry;
  return entry;
}
}  // namespace

void OnlineExamJoinByCodeSheet::setOtherCodeEntry(OtherCodeEntry entry) { otherCodeEntry() = std::move(entry); }

OnlineExamJoinByCodeSheet::OnlineExamJoinByCodeSheet(QWidget *parent) : QWidget(parent) {
  using namespace online_exam_parts;
  setObjectName(QStringLiteral("onlineExamJoinSheet"));
  setLayoutDirection(Qt::RightToLeft);
  setMinimumWidth(520);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 12);
  auto *header = new QHBoxLayout;
  header->setSpacing(8);
  auto *quizIcon = new QLabel(this);
  auto *keyIcon = new QLabel(this);
  auto *paste = new QToolButton(this);
  // The icons get their pictures only in this callback, so the labels and the paste button are
  // created before it and placed in the layout afterwards.
  AppTheme::follow(this, [this, quizIcon, keyIcon, paste] {
    const ThemeColors c = AppTheme::current();
    quizIcon->setPixmap(Icons::pixmap(QStringLiteral("quiz"), c.primary, 22, devicePixelRatioF()));
    keyIcon->setPixmap(Icons::pixmap(QStringLiteral("key"), c.onSurfaceVariant, 20, devicePixelRatioF()));
    paste->setIcon(Icons::icon(QStringLiteral("content_paste"), c.primary, 20));
  });
  header->addWidget(quizIcon);
  header->addWidget(label(QStringLiteral(u"دخول اختبار إلكتروني"), this, TextRole::subtitle), 1);
  column->addLayout(header);
  column->addWidget(caption(QStringLiteral(u"أدخل كود الاختبار من معلمك أو الصق الرابط المباشر"), this));
  column->addWidget(caption(QStringLiteral(u"كود الاختبار (مثال: VX-4829) أو الرابط"), this));
  if (otherCodeEntry())
    column->addWidget(caption(QStringLiteral(u"ويقبل أيضاً كود واجب التسميع أو تحدي اللعبة من معلمك (6 أحرف)"), this));
  auto *row = new QHBoxLayout;
  input_ = new QLineEdit(this);
  input_->setObjectName(QStringLiteral("examCodeInput"));
  leftToRight(input_);
  // Without a web host there is no sample link to offer, and the hint ends with the code.
  const QString sampleLink = OnlineExamData{.id = QStringLiteral("...")}.webLink();
  input_->setPlaceholderText(sampleLink.isEmpty() ? QStringLiteral("VX-4829")
                                                  : QStringLiteral("VX-4829 or ") + sampleLink);
  row->addWidget(keyIcon);
  row->addWidget(input_, 1);
  paste->setObjectName(QStringLiteral("pasteCode"));
  paste->setToolTip(QStringLiteral(u"لصق من الحافظة"));
  row->addWidget(paste);
  column->addLayout(row);
  // The line keeps its room while it says nothing: the button under it stays where it was.
  error_ = new ErrorLine(this);
  error_->setObjectName(QStringLiteral("joinError"));
  column->addWidget(error_);
  open_ = button(QStringLiteral(u"فتح الاختبار الآن"), this, QStringLiteral("openExam"));
  column->addWidget(open_);

  connect(paste, &QToolButton::clicked, this, [this] {
    // An empty or blank clipboard leaves what was typed in place.
    const QString text = Clipboard::text().trimmed();
    if (!text.isEmpty()) input_->setText(text);
  });
  connect(open_, &QPushButton::clicked, this, [this] { runDetached(lookUp()); });
  keyboard_press::enterPresses(open_, {input_});
}

QString OnlineExamJoinByCodeSheet::errorText() const { return error_->message(); }

// The flag, the button's state and its text change together; lookUp sets them before its first
// await and clears them after the last.
void OnlineExamJoinByCodeSheet::setBusy(bool busy) {
  busy_ = busy;
  open_->setEnabled(!busy);
  open_->setText(busy ? QStringLiteral(u"جارٍ البحث...") : QStringLiteral(u"فتح الاختبار الآن"));
}

void OnlineExamJoinByCodeSheet::setError(const QString &text) { error_->setMessage(text); }

QCoro::Task<> OnlineExamJoinByCodeSheet::lookUp() {
  // The flag turns away a second call even when it does not come through the disabled button.
  if (busy_) co_return;
  const OnlineExamLookup lookup = OnlineExamService::parseExamLookupFromInput(input_->text());
  if (!lookup.examId && !lookup.shareCode) {
    setError(QStringLiteral(u"يرجى إدخال الكود أو الرابط أولاً"));
    co_return;
  }
  setBusy(true);
  setError({});
  QPointer<OnlineExamJoinByCodeSheet> self(this);
  // The field stays editable during the search and the sheet may be closed, so the text is copied
  // now. From here to the guard below the code uses locals and the static entry, not members.
  const QString typed = input_->text();
  std::optional<OnlineExamData> exam;
  OtherCodeMatch other;
  std::optional<QString> failure;
  try {
    // A share code is an exam's first; a text that is no share code may be the other entry's
    // code before it is taken for an exam's id.
    if (lookup.shareCode) exam = co_await OnlineExamService::fetchExamByCode(*lookup.shareCode);
    // Each step runs only if those before it found nothing. An exam found by share code skips both
    // later steps; otherwise the other entry gets the text as typed, and the id is tried last,
    // only if that entry offers nothing to open. An exception at any step ends the whole search.
    if (!exam && otherCodeEntry()) other = co_await otherCodeEntry()(typed);
    if (!exam && !other.open && lookup.examId) exam = co_await OnlineExamService::fetchExamById(*lookup.examId);
  } catch (const std::exception &e) {
    failure = online_exam_texts::connectionFailed(e);
  }
  // If the sheet was closed during the search, nothing is opened, even when a match was found.
  if (!self) co_return;
  // Done before the branches so that the button works again after each outcome, including the
  // errors that leave the sheet open.
  setBusy(false);
  if (failure) {
    setError(*failure);
    co_return;
  }
  if (!exam && other.open) {
    // The sheet goes first so that the match does not open beneath it. `other` lives in the
    // coroutine's frame, so its callback does not depend on the sheet.
    BottomSheet::dismiss(this);
    other.open();
    co_return;
  }
  if (!exam) {
    // When the text has the form of the other entry's codes, the message says that neither an exam
    // nor an assignment was found.
    setError(other.hasItsForm ? QStringLiteral(u"لم يتم العثور على اختبار أو واجب بهذا الكود")
                              : online_exam_texts::notFound());
    co_return;
  }
  BottomSheet::dismiss(this);
  // The exam just fetched is handed over together with its id.
  online_exam_take_route::open(
      {.examId = exam->id, .shareCode = std::nullopt, .exam = *exam, .leaderboardOnly = false});
}

// The sheet's bool result is dropped, since lookUp itself opens what it finds.
QCoro::Task<> OnlineExamJoinByCodeSheet::show(QWidget *context) {
  co_await BottomSheet::show<bool>(context, new OnlineExamJoinByCodeSheet);
}

#include "moc_online_exam_join_by_code_sheet.cpp"
