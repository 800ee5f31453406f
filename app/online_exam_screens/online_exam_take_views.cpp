// The bodies of the take screen's stages: not found, the lobby and the running attempt with its
// confirmation.
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "online_exam_screens/online_exam_result_tabs.h"
#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exam_screens/online_exam_take_page.h"
#include "online_exams/online_exam_run.h"
#include "platform/core/number_forms.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/tile_look.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/navigator.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "teacher_accounts/teachers_service.h"
#include "platform/ui/style_role.h"
#include "platform/core/text_limits.h"
#include "platform/ui/typed_length.h"

namespace {

using namespace online_exam_parts;

// How many questions have an answer, out of all: "أجبت: 3 / 5".
QString answeredText(qint64 answered, qint64 total) {
  return QStringLiteral(u"أجبت: ") + number_forms::fraction(answered, total);
}

// The direction comes from the text and not from the window, so an English question inside the
// Arabic screen still starts at the left.
void readsAsItsText(QWidget *widget, const QString &text) {
  widget->setLayoutDirection(online_exam_run::isMostlyArabic(text) ? Qt::RightToLeft : Qt::LeftToRight);
}

// One choice: its letter in a circle, then its text, both on the side the text reads from. The
// two are labels of their own because a button's own text is aligned by the painter's direction,
// which inside a shadowed card is the window's and not the choice's.
QPushButton *optionTile(const QString &mark, const QString &option, bool chosen, const QColor &accent,
                        QWidget *parent) {
  auto *tile = new QPushButton(parent);
  tile->setObjectName(QStringLiteral("optionTile"));
  tile->setCheckable(true);
  tile->setChecked(chosen);
  tile->setProperty("optionText", option);
  // The button has no text of its own, so this name is what a screen reader gets, for example the
  // mark, a space and then the option.
  tile->setAccessibleName(mark + QLatin1Char(' ') + option);
  // Set on the tile itself, because its row layout follows the tile's direction: this is what puts
  // the circle on the side where the text starts.
  readsAsItsText(tile, option);
  applyTileLook(tile, chosen, accent, 10);
  auto *row = new QHBoxLayout(tile);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(10);
  auto *badge = new IconBadge(28, tile);
  badge->setObjectName(QStringLiteral("optionMark"));
  badge->setAccent(accent, chosen ? IconBadge::Fill::filled : IconBadge::Fill::tinted);
  badge->setMark(mark, 0, true);
  auto *text = new QLabel(option, tile);
  text->setObjectName(QStringLiteral("optionLabel"));
  text->setWordWrap(true);
  if (chosen) setTextRole(text, TextRole::label);
  // The two labels cover most of the button. Without this they would be the widgets under the
  // mouse, and a tap on the text would depend on how they pass it on.
  for (QWidget *part : {static_cast<QWidget *>(badge), static_cast<QWidget *>(text)}) {
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  row->addWidget(badge);
  row->addWidget(text, 1);
  return tile;
}

// Adds a caption and a line edit to the column. The edit is filled while it is being made, before
// the caller connects to textChanged, so restoring earlier text does not run the caller's handler.
QLineEdit *field(const QString &labelText, const QString &objectName, const QString &text, QWidget *parent,
                 QVBoxLayout *column) {
  column->addWidget(label(labelText, parent, TextRole::label));
  auto *edit = new QLineEdit(text, parent);
  edit->setObjectName(objectName);
  column->addWidget(edit);
  return edit;
}

struct TypeChip {
  QString text;
  QColor color;
};

TypeChip typeChip(OnlineExamQuestionType type) {
  switch (type) {
    case OnlineExamQuestionType::mcq:
      return {QStringLiteral(u"اختيار من متعدد"), QColor(ThemeAccents::blue)};
    case OnlineExamQuestionType::trueFalse:
      return {QStringLiteral(u"صح أم خطأ"), QColor(ThemeAccents::teal)};
    case OnlineExamQuestionType::shortAnswer:
      return {QStringLiteral(u"أكمل / إجابة قصيرة"), QColor(ThemeAccents::violet)};
  }
  // Reached when the type matches none of the cases above: the chip then has an empty text and an
  // invalid colour.
  return {};
}

}  // namespace

QWidget *OnlineExamTakePage::buildNotFoundView() {
  auto *view = new QWidget(this);
  view->setObjectName(QStringLiteral("examNotFound"));
  auto *column = new QVBoxLayout(view);
  column->addStretch();
  const auto centred = [&](QLabel *l) {
    l->setAlignment(Qt::AlignCenter);
    column->addWidget(l);
  };
  centred(glyphLabel(QStringLiteral(u"🔍"), 56, view));
  centred(label(QStringLiteral(u"تعذر العثور على الاختبار المطلوب"), view, TextRole::title));
  // A load that left an error shows that error; otherwise the general hint about the link, the
  // code or the connection stands in.
  QLabel *hint =
      caption(loadError_.value_or(QStringLiteral(u"تأكد من صحة الرابط أو كود الاختبار، أو اتصالك بالإنترنت.")), view);
  hint->setObjectName(QStringLiteral("notFoundHint"));
  centred(hint);
  QPushButton *back = button(QStringLiteral(u"العودة"), view, QStringLiteral("backFromNotFound"));
  connect(back, &QPushButton::clicked, this, [this] {
    // Pops only while this page is the one on top, so the button cannot close some other screen
    // that has been opened over it.
    Navigator *nav = Navigator::root();
    if (nav && nav->current() == this) nav->pop();
  });
  column->addWidget(back, 0, Qt::AlignCenter);
  column->addStretch();
  return view;
}

// Needs a loaded exam: exam_ is read without a check here, as it is in the other lobby parts, so
// the lobby may be built only once the exam is set.
QWidget *OnlineExamTakePage::lobbyHeader(QWidget *parent) {
  const OnlineExamData &exam = *exam_;
  auto *card =
      new GradientCard({[](const ThemeColors &c) { return c.brand; }, GradientCard::fixed(QColor(ThemeAccents::blue))},
                       GradientCard::From::topRight, parent);
  card->setObjectName(QStringLiteral("lobbyHeader"));
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(18, 14, 18, 14);
  auto *teacherRow = new QHBoxLayout;
  teacherRow->addWidget(new TeacherAvatarWidget(exam.teacherPhoto.value_or(QString()), 22, true, card));
  QString teacher = TeachersService::formatTeacherName(exam.teacherName);
  if (verifiedTeacher_) teacher += QStringLiteral(u" ✔");
  teacherRow->addWidget(label(teacher, card, TextRole::label), 1);
  column->addLayout(teacherRow);
  column->addWidget(
      label(QStringLiteral(u"كود الاختبار: ") + exam.shareCode + QStringLiteral(" • ") + exam.gradeTitle, card));
  QLabel *title = label(exam.title, card, TextRole::headline);
  title->setObjectName(QStringLiteral("lobbyTitle"));
  column->addWidget(title);
  if (!exam.description.trimmed().isEmpty()) column->addWidget(label(exam.description.trimmed(), card));
  auto *pills = new QWidget(card);
  auto *flow = new FlowLayout(pills, 8, 6);
  using online_exam_result_tabs::whitePill;
  flow->addWidget(whitePill(QStringLiteral(u"❓"), arabicCount(exam.questionCount(), arabic_nouns::question), pills));
  flow->addWidget(whitePill(QStringLiteral(u"⭐"), arabicCount(exam.totalMarks(), arabic_nouns::mark), pills));
  // A limit below one minute means no limit: 0 reads as open time, while 45 reads as a counted
  // number of minutes.
  flow->addWidget(whitePill(QStringLiteral(u"⏱"),
                            exam.timeLimitMinutes < 1 ? QStringLiteral(u"وقت مفتوح")
                                                      : arabicCount(exam.timeLimitMinutes, arabic_nouns::minute),
                            pills));
  flow->addWidget(whitePill(QStringLiteral(u"👥"), arabicCount(exam.attemptsCount, arabic_nouns::contestant), pills));
  column->addWidget(pills);
  return card;
}

// Shows the best result so far and a way to the full board. The lobby adds this card only when
// there are attempts, since without them there is no leader to name.
QWidget *OnlineExamTakePage::leaderCard(QWidget *parent) {
  const OnlineExamData &exam = *exam_;
  QVBoxLayout *column = nullptr;
  QWidget *card = online_exam_parts::card(parent, &column);
  card->setObjectName(QStringLiteral("leaderCard"));
  auto *row = new QHBoxLayout;
  row->addWidget(glyphLabel(QStringLiteral(u"🏆"), 26, card));
  auto *texts = new QVBoxLayout;
  texts->addWidget(label(QStringLiteral(u"المتصدر الحالي: ") + exam.topScoreName, card, TextRole::label));
  // Both percentages are rounded to whole numbers, halves upwards: 86.5 shows as 87 and 86.4 as
  // 86.
  texts->addWidget(caption(QStringLiteral(u"أعلى نسبة: %1% • متوسط الطلاب: %2%")
                               .arg(std::lround(exam.topScorePercent))
                               .arg(std::lround(exam.averagePercent)),
                           card));
  row->addLayout(texts, 1);
  QPushButton *board = button(QStringLiteral(u"لوحة الشرف"), card, QStringLiteral("openHonourBoard"), false);
  connect(board, &QPushButton::clicked, this, &OnlineExamTakePage::showResults);
  row->addWidget(board);
  column->addLayout(row);
  return card;
}

// Builds the entry fields from the typed copies kept in the page and writes every edit back to
// them. The fields die with the card, so these copies are what lets a rebuilt lobby show what the
// student had already typed.
QWidget *OnlineExamTakePage::registrationCard(QWidget *parent) {
  QVBoxLayout *column = nullptr;
  QWidget *card = online_exam_parts::card(parent, &column);
  card->setObjectName(QStringLiteral("registrationCard"));
  column->addWidget(label(QStringLiteral(u"سجّل بياناتك لدخول المنافسة ولوحة الشرف"), card, TextRole::subtitle));
  nameField_ = field(QStringLiteral(u"اسم الطالب (سيظهر في الترتيب) *"), QStringLiteral("studentName"), typedName_,
                     card, column);
  typed_length::limit(nameField_, text_limits::kNameMaxChars, QStringLiteral(u"اسم الطالب"));
  connect(nameField_, &QLineEdit::textChanged, this, [this](const QString &text) { typedName_ = text; });
  groupField_ = field(QStringLiteral(u"المجموعة / السنتر / المدرسة (اختياري)"), QStringLiteral("studentGroup"),
                      typedGroup_, card, column);
  connect(groupField_, &QLineEdit::textChanged, this, [this](const QString &text) { typedGroup_ = text; });
  // Cleared first, so that when no code is asked for, the pointer cannot still lead to the field
  // of an earlier card.
  passcodeField_ = nullptr;
  // An exam whose questions this device opened already (its earlier attempt carried the key)
  // asks for no code again.
  if (exam_->hasPasscode() && !isOwnerTeacher() && (exam_->questionsAwaitCode() || !exam_->passcodeSealed)) {
    passcodeField_ = field(QStringLiteral(u"الرمز السري للدخول (من معلمك) *"), QStringLiteral("examPasscode"),
                           typedPasscode_, card, column);
    QLabel *error = label(QStringLiteral(u"الرمز السري غير صحيح، تأكد من معلمك"), card);
    setStyleRole(error, StyleRole::dangerText);
    error->setObjectName(QStringLiteral("passcodeError"));
    // The flag lives in the page and not in the label, so a lobby built again after a wrong code
    // shows the message at once.
    error->setVisible(passcodeError_);
    column->addWidget(error);
    // Typing clears the flag for later rebuilds and hides the label directly, because nothing is
    // rebuilt on a keystroke. The label can be captured as a plain pointer since it belongs to the
    // same card as the field that sends the signal.
    connect(passcodeField_, &QLineEdit::textChanged, this, [this, error](const QString &text) {
      typedPasscode_ = text;
      passcodeError_ = false;
      error->hide();
    });
  }
  return card;
}

// Stacks the lobby from the cards above inside a scroll area. Their parent is the scroll area's
// inner widget, not the page, so that they move with the scrolled content.
QWidget *OnlineExamTakePage::buildLobbyView() {
  QVBoxLayout *column = nullptr;
  QScrollArea *scroll = scrollColumn(this, &column);
  scroll->setObjectName(QStringLiteral("examLobby"));
  QWidget *host = scroll->widget();
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);
  column->addWidget(lobbyHeader(host));
  if (exam_->attemptsCount > 0) column->addWidget(leaderCard(host));
  column->addWidget(registrationCard(host));
  const bool owner = isOwnerTeacher();
  // Closing an exam stops everybody but its owner: the owner still gets an enabled start button,
  // while a student sees the closed text on a disabled one.
  const bool closed = exam_->isClosed && !owner;
  QPushButton *start =
      button(closed ? QStringLiteral(u"الاختبار مغلق حالياً من المعلم") : QStringLiteral(u"ابدأ الاختبار الآن 🚀"), host,
             QStringLiteral("startExam"));
  setStyleRole(start, StyleRole::success);
  start->setEnabled(!closed);
  connect(start, &QPushButton::clicked, this, &OnlineExamTakePage::startExam);
  column->addWidget(start);
  // The owner can reach the results without taking the exam first; both this button and the honour
  // board of the leader card lead to showResults.
  if (owner) {
    QPushButton *results = button(QStringLiteral(u"الانتقال مباشرة لنتائج الطلاب وتحليل المعلم"), host,
                                  QStringLiteral("ownerResults"), false);
    applyAccentLook(results, AppTheme::current().brand, AccentLook::outlined, {}, 10, AccentPadding::roomy);
    connect(results, &QPushButton::clicked, this, &OnlineExamTakePage::showResults);
    column->addWidget(results);
  }
  return scroll;
}

// Builds one question in one of two forms: a line edit for a short answer, or a tile for each
// option. Both store through setAnswer, but only the tiles rebuild the screen afterwards.
QWidget *OnlineExamTakePage::questionCard(const OnlineExamQuestion &question, QWidget *parent) {
  const ThemeColors theme = AppTheme::current();
  QVBoxLayout *column = nullptr;
  QWidget *card = online_exam_parts::card(parent, &column);
  card->setObjectName(QStringLiteral("questionCard"));
  auto *chips = new QHBoxLayout;
  const TypeChip type = typeChip(question.type);
  chips->addWidget(new StatusChip(type.text, type.color, card, AppTheme::baseFontPixels));
  chips->addStretch();
  chips->addWidget(new StatusChip(
      arabicCount(question.marks, arabic_nouns::mark), [](const ThemeColors &t) { return t.brand; }, card,
      AppTheme::baseFontPixels));
  column->addLayout(chips);
  QLabel *prompt = label(question.prompt, card, TextRole::title);
  prompt->setObjectName(QStringLiteral("questionPrompt"));
  readsAsItsText(prompt, question.prompt);
  column->addWidget(prompt);

  // The handlers below outlive this call, so they hold a copy of the id and not a reference into
  // the question list.
  const QString id = question.id;
  if (question.type == OnlineExamQuestionType::shortAnswer) {
    column->addWidget(label(QStringLiteral("Type your answer in English"), card));
    // Filled from the stored answer, so going to another question and back keeps what was typed; a
    // question without an answer starts empty.
    auto *answer = new QLineEdit(answers_.value(id), card);
    answer->setObjectName(QStringLiteral("shortAnswer"));
    answer->setPlaceholderText(QStringLiteral("Write the correct word or phrase..."));
    leftToRight(answer);
    connect(answer, &QLineEdit::textChanged, this, [this, id](const QString &text) {
      setAnswer(id, text);
      // Only the counter is changed in place. A rebuild on each keystroke would replace the very
      // field being typed in, and with it the focus and the cursor.
      if (auto *progress = findChild<QLabel *>(QStringLiteral("answeredCount"))) {
        progress->setText(answeredText(online_exam_run::answeredCount(questions_, answers_), questions_.size()));
      }
    });
    column->addWidget(answer);
    return card;
  }
  for (int i = 0; i < question.options.size(); ++i) {
    const QString option = question.options[i];
    // An answer is stored as the option's text, not as its position. The contains check matters
    // for an option with empty text: a missing answer also reads as an empty string, and would
    // otherwise show that option as chosen before any tap.
    const bool chosen = answers_.contains(id) && answers_.value(id) == option;
    QPushButton *tile = optionTile(online_exam_run::optionLabel(question.type, i), option, chosen, theme.brand, card);
    // A tile gets its chosen look only while it is built, so the rebuild is needed to mark the new
    // choice and to take the mark from the earlier one.
    connect(tile, &QPushButton::clicked, this, [this, id, option] {
      setAnswer(id, option);
      rebuild();
    });
    column->addWidget(tile);
  }
  return card;
}

// Offers the way back, the way forward and the submission. The handlers read currentIndex_ at the
// moment of the tap, and both submit buttons lead to the same confirmation.
QWidget *OnlineExamTakePage::runningBottomBar(QWidget *parent) {
  auto *bar = new QWidget(parent);
  auto *row = new QHBoxLayout(bar);
  QPushButton *previous = button(QStringLiteral(u"السابق"), bar, QStringLiteral("previousQuestion"), false);
  // Disabled on the first question, so this button never asks for index -1.
  previous->setEnabled(currentIndex_ > 0);
  connect(previous, &QPushButton::clicked, this, [this] { goToQuestion(currentIndex_ - 1); });
  row->addWidget(previous);
  // Makes the submit button in either of its places. While a submission is under way it is
  // disabled and reads as being corrected, which depends on the bar being built again when
  // submitting_ changes.
  const auto submitButton = [&](const QString &text, const QString &objectName) {
    QPushButton *submit = button(submitting_ ? QStringLiteral(u"جارٍ التصحيح...") : text, bar, objectName);
    setStyleRole(submit, StyleRole::success);
    submit->setEnabled(!submitting_);
    // A click handler cannot wait for a coroutine, so the confirmation is started detached and
    // goes on after the handler returns.
    connect(submit, &QPushButton::clicked, this, [this] { runDetached(confirmSubmit()); });
    return submit;
  };
  // With 5 questions, indexes 0 to 3 get the next button and a small early submit. Index 4 fails
  // the test (4 < 4), so the last question has only the wide submit button.
  if (currentIndex_ < questions_.size() - 1) {
    QPushButton *next = button(QStringLiteral(u"السؤال التالي"), bar, QStringLiteral("nextQuestion"));
    connect(next, &QPushButton::clicked, this, [this] { goToQuestion(currentIndex_ + 1); });
    row->addWidget(next, 1);
    row->addWidget(submitButton(QStringLiteral(u"تسليم"), QStringLiteral("submitEarly")));
  } else {
    row->addWidget(submitButton(QStringLiteral(u"تسليم وتصحيح"), QStringLiteral("submitExam")), 1);
  }
  return bar;
}

// Puts the running attempt together: position and answered count, the strip of question squares,
// the current question and the bottom bar. All of it is drawn from questions_, answers_ and
// currentIndex_, and currentIndex_ must be a valid index whenever there are questions.
QWidget *OnlineExamTakePage::buildRunningView() {
  auto *view = new QWidget(this);
  view->setObjectName(QStringLiteral("examRunning"));
  auto *column = new QVBoxLayout(view);
  column->setContentsMargins(16, 12, 16, 12);
  // Leaves before the question card is built, because questions_[currentIndex_] further down has
  // nothing to read in an empty list.
  if (questions_.isEmpty()) {
    QLabel *none = label(QStringLiteral(u"لا توجد أسئلة في هذا الاختبار"), view, TextRole::subtitle);
    none->setAlignment(Qt::AlignCenter);
    column->addWidget(none);
    return view;
  }
  const ThemeColors theme = AppTheme::current();
  auto *top = new QHBoxLayout;
  // The index counts from 0 and the text from 1: index 2 of 5 questions reads as question 3 of 5.
  QLabel *position = label(QStringLiteral(u"السؤال %1 من %2").arg(currentIndex_ + 1).arg(questions_.size()), view,
                           TextRole::label, false);
  position->setObjectName(QStringLiteral("questionPosition"));
  top->addWidget(position, 1);
  QLabel *answered = label(answeredText(online_exam_run::answeredCount(questions_, answers_), questions_.size()), view,
                           TextRole::label, false);
  setLabelColor(answered, [](const ThemeColors &c) { return c.success; });
  // The short-answer field looks this label up by its name to refresh the count while the student
  // types; if the name changes here, it must change in questionCard too.
  answered->setObjectName(QStringLiteral("answeredCount"));
  top->addWidget(answered);
  column->addLayout(top);

  // The squares have a fixed size, so a long exam makes the strip wider than the screen. It then
  // scrolls sideways in a row of constant height, and the rest of the page keeps its place.
  QScrollArea *stripScroll = new QScrollArea(view);
  stripScroll->setFrameShape(QFrame::NoFrame);
  stripScroll->setWidgetResizable(true);
  stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stripScroll->setFixedHeight(52);
  auto *strip = new QWidget(stripScroll);
  auto *squares = new QHBoxLayout(strip);
  squares->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < questions_.size(); ++i) {
    auto *square = new QPushButton(QString::number(i + 1), strip);
    square->setObjectName(QStringLiteral("questionSquare"));
    square->setFixedSize(36, 36);
    const bool current = i == currentIndex_;
    const bool done = online_exam_run::isAnswered(answers_, questions_[i].id);
    // Being current comes before being answered: an answered question that is open now has the
    // state current, and turns to answered once the student moves on.
    square->setProperty("state", current ? QStringLiteral("current")
                                 : done  ? QStringLiteral("answered")
                                         : QStringLiteral("open"));
    // The current question filled, an answered one tinted green, the others plain.
    applyAccentLook(square, current ? theme.brand : theme.success,
                    current ? AccentLook::filled
                    : done  ? AccentLook::tinted
                            : AccentLook::neutral,
                    {}, 8, AccentPadding::none);
    // The square's index is captured by value, so each one keeps its own number after the loop has
    // moved on.
    connect(square, &QPushButton::clicked, this, [this, i] { goToQuestion(i); });
    squares->addWidget(square);
  }
  // Takes up the spare width when there are few questions, so the squares stay together at the
  // start of the strip.
  squares->addStretch();
  stripScroll->setWidget(strip);
  column->addWidget(stripScroll);

  QVBoxLayout *cardColumn = nullptr;
  // The question scrolls in an area of its own with all the spare height, so a long prompt cannot
  // push the bottom bar off the screen.
  QScrollArea *cardScroll = scrollColumn(view, &cardColumn);
  cardColumn->addWidget(questionCard(questions_[currentIndex_], cardScroll->widget()));
  column->addWidget(cardScroll, 1);
  column->addWidget(runningBottomBar(view));
  return view;
}

// Counts what is still unanswered, words the dialog to fit, waits for the choice and submits only
// on a yes. The countdown can go on while the dialog is open, so the state may have changed by the
// time it closes.
QCoro::Task<> OnlineExamTakePage::confirmSubmit() {
  // Stops a request that comes during a submission or after the attempt has ended, so no dialog
  // opens for it.
  if (submitting_ || stage_ != Stage::running) co_return;
  int unanswered = 0;
  // With 5 questions of which 3 are answered this gives 2, and a finished attempt gives 0, which
  // selects the praising text below.
  for (const OnlineExamQuestion &q : questions_) unanswered += online_exam_run::isAnswered(answers_, q.id) ? 0 : 1;
  auto *dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("confirmSubmitDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"تأكيد تسليم الإجابات"));
  auto *layout = new QVBoxLayout(dialog);
  layout->addWidget(label(QStringLiteral(u"☑ تأكيد تسليم الإجابات"), dialog, TextRole::subtitle));
  // Where the answers stay sealed until the teacher closes the exam, the dialog promises no
  // correction now: it says when the score will show.
  const bool scoredNow = isOwnerTeacher() || !exam_ || exam_->keyOpensOnSubmit();
  const QString whenScored = QStringLiteral(u" تظهر درجتك وترتيبك عندما يُغلق المعلم الاختبار.");
  // One of four texts, by whether the score comes now and whether anything is unanswered. The
  // sentence about the later score joins only the two sealed texts: with 2 unanswered in a sealed
  // exam, the dialog names the 2 and then says when the score will show.
  QLabel *message = label(
      scoredNow ? (unanswered == 0
                       ? QStringLiteral(u"أحسنت! أجبت على جميع الأسئلة (%1). هل تريد التصحيح الآن ورؤية ترتيبك؟")
                             .arg(questions_.size())
                       : QStringLiteral(u"لديك %1 بدون إجابة بعد. هل تريد تسليم الاختبار والتصحيح الإلكتروني الآن؟")
                             .arg(arabicCount(unanswered, arabic_nouns::question)))
                : (unanswered == 0 ? QStringLiteral(u"أحسنت! أجبت على جميع الأسئلة (%1). هل تريد تسليم إجاباتك الآن؟")
                                         .arg(questions_.size())
                                   : QStringLiteral(u"لديك %1 بدون إجابة بعد. هل تريد تسليم الاختبار الآن؟")
                                         .arg(arabicCount(unanswered, arabic_nouns::question))) +
                      whenScored,
      dialog);
  message->setObjectName(QStringLiteral("confirmSubmitText"));
  layout->addWidget(message);
  auto *buttons = new QDialogButtonBox(dialog);
  QPushButton *yes = buttons->addButton(
      scoredNow ? QStringLiteral(u"تسليم وتصحيح الآن") : QStringLiteral(u"تسليم الآن"), QDialogButtonBox::AcceptRole);
  yes->setObjectName(QStringLiteral("confirmButton"));
  setStyleRole(yes, StyleRole::success);
  QPushButton *no = buttons->addButton(QStringLiteral(u"مراجعة أولاً"), QDialogButtonBox::RejectRole);
  no->setObjectName(QStringLiteral("cancelButton"));
  setStyleRole(no, StyleRole::text);
  connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // The page can be destroyed while the dialog is open. This pointer then turns null, and it is
  // tested before any member is touched after the wait.
  QPointer<OnlineExamTakePage> self(this);
  const bool confirmed = co_await DialogHelper::run(dialog) == QDialog::Accepted;
  // The countdown may have submitted meanwhile; the stage check of the submission stops a
  // second attempt then.
  if (!self || !confirmed) co_return;
  // False marks this as a submission by hand, not one forced by the time running out.
  co_await finishAndSubmit(false);
}
