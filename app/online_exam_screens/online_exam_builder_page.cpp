/*
 * Lets a teacher put an exam together and publish it. The settings widgets hold most of the
 * options, while the questions live in questions_, which manual editing, the bank picker and the
 * AI sheet all feed. Each change to that list is followed by rebuildList(), which redraws the
 * cards and ends in refreshCounters(). On publishing, composedExam() gathers widgets, fields and
 * teacher profile into one OnlineExamData, which goes to the service; then the share sheet opens
 * and the page closes. The sheets and the publishing are coroutines, so the page may be gone when
 * they resume, and each tests a guarded pointer first.
 */
#include "online_exam_screens/online_exam_builder_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "online_exam_screens/online_exam_question_sheets.h"
#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exam_screens/online_exam_share_sheet.h"
#include "online_exam_screens/online_exam_take_route.h"
#include "online_exam_screens/online_exam_texts.h"
#include "online_exam_screens/online_exams_manager_page.h"
#include "online_exams/online_exam_service.h"
#include "platform/core/bidi_text.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/drag_reorder.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/tappable_card.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "teacher_accounts_ui/teacher_login_sheet.h"
#include "teacher_accounts/teachers_service.h"
#include "platform/ui/style_role.h"

namespace {
using namespace online_exam_parts;

// The index of a value here is the index of its chip in audience_, and the string itself is what
// goes into the exam's visibility. Reordering one list without the other would publish to the
// wrong audience.
const QStringList kAudiences = {QStringLiteral("public"), QStringLiteral("followers"), QStringLiteral("link_only")};
// Minutes, with 0 for an exam without a time limit. The chip labels are made from this list, so a
// new value needs no other change.
const QList<int> kTimes = {0, 5, 10, 15, 20, 30, 45};
// Used when the opener names no grade or one that is not among the choices.
const QString kDefaultGrade = QStringLiteral(u"الصف الثالث الثانوي");

// The return after the switch answers for a value outside the three cases, which then takes the
// colour of a multiple-choice question.
QColor typeColor(OnlineExamQuestionType type) {
  switch (type) {
    case OnlineExamQuestionType::mcq:
      return QColor(ThemeAccents::skyBlue);
    case OnlineExamQuestionType::trueFalse:
      return QColor(ThemeAccents::seaTeal);
    case OnlineExamQuestionType::shortAnswer:
      return QColor(ThemeAccents::violet);
  }
  return QColor(ThemeAccents::skyBlue);
}

// The claimed name comes first and the account's display name stands in when it is empty. The
// result is empty only without a profile or when both names are empty.
QString teacherDisplayName(const std::optional<TeacherProfile> &profile) {
  if (!profile) return {};
  return !profile->claimedTeacherName.isEmpty() ? profile->claimedTeacherName : profile->displayName;
}

// The match is exact, so the caller trims the title first.
bool isGradeChoice(const QString &title) {
  const auto &choices = OnlineExamService::gradeChoices();
  return std::any_of(choices.begin(), choices.end(),
                     [&](const OnlineExamGradeChoice &c) { return c.arabicTitle == title; });
}
}  // namespace

// The order of building matters. The fields that buildSettings() reads are set first, and the
// counter, the list and the publish button must all exist before rebuildList(), because it writes
// to each of them.
OnlineExamBuilderPage::OnlineExamBuilderPage(OnlineExamBuilderInputs inputs, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("onlineExamBuilderPage"));
  setLayoutDirection(Qt::RightToLeft);
  const QString wantedGrade = inputs.initialGradeTitle.value_or(QString()).trimmed();
  // The bank's grade id is derived from the title right after it is settled, as in
  // onGradeChanged(), so the two fields name the same grade.
  gradeTitle_ = !wantedGrade.isEmpty() && isGradeChoice(wantedGrade) ? wantedGrade : kDefaultGrade;
  bankGradeId_ = OnlineExamService::bankGradeIdFromTitle(gradeTitle_);
  // An audience that is not one of the three known values is ignored, and visibility_ keeps the
  // value it has.
  if (inputs.initialAudience && kAudiences.contains(*inputs.initialAudience)) visibility_ = *inputs.initialAudience;

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *bar = new PageAppBar(QStringLiteral(u"إنشاء اختبار إلكتروني تفاعلي"), this);
  QToolButton *mine = bar->addIconAction(QStringLiteral("assignment"), QStringLiteral(u"اختباراتي المنشورة"),
                                         QStringLiteral("openManager"));
  connect(mine, &QToolButton::clicked, this, [] {
    if (Navigator *nav = Navigator::root()) nav->push(new OnlineExamsManagerPage);
  });
  outer->addWidget(bar);
  QVBoxLayout *column = nullptr;
  QScrollArea *scroll = scrollColumn(this, &column);
  QWidget *body = column->parentWidget();
  column->addWidget(buildSettings());
  column->addWidget(buildQuestionsCard());
  auto *listHost = new QWidget(body);
  listHost->setObjectName(QStringLiteral("questionList"));
  list_ = new QVBoxLayout(listHost);
  list_->setContentsMargins(0, 0, 0, 0);
  // A question dragged by its handle goes where it is dropped.
  drag_reorder::acceptDrops(
      listHost,
      [this] {
        // Only question cards count as rows. The card shown for an empty exam is left out, so a
        // row's place in this list equals its question's index in questions_.
        QList<QWidget *> rows;
        for (int i = 0; i < list_->count(); ++i)
          if (QWidget *row = list_->itemAt(i)->widget();
              row && row->objectName().startsWith(QLatin1String("questionCard_")))
            rows << row;
        return rows;
      },
      [this](int from, int to) { moveQuestion(from, to); });
  column->addWidget(listHost);
  outer->addWidget(scroll, 1);
  // Added to the outer layout and not to the scrolled column, so it stays in view however long the
  // exam grows.
  publish_ = button(QString(), this, QStringLiteral("publishExam"));
  applyAccentLook(publish_, AppTheme::current().success, AccentLook::filled, {}, 10, AccentPadding::roomy);
  outer->addWidget(publish_);
  connect(publish_, &QPushButton::clicked, this, [this] { runDetached(publishExam()); });

  // The opener's text is remembered so that holdsDraft() can tell it from what the teacher typed;
  // an untouched prefilled post does not count as work to lose.
  initialPostText_ = inputs.initialPostText.value_or(QString());
  postText_->setPlainText(initialPostText_);
  passcode_->setText(inputs.initialPasscode.value_or(QString()));
  rebuildList();
  // Nothing of the exam is kept until it is published: leaving with anything made asks first.
  Navigator::setLeaveCheck(this, [self = QPointer<OnlineExamBuilderPage>(this)]() -> QCoro::Task<bool> {
    // Leaving goes ahead unasked when the page is gone already or nothing has been made.
    if (!self || !self->holdsDraft()) co_return true;
    // The warning names what would be lost: with questions it gives their number, otherwise it
    // speaks of the written text.
    const QString lost = self->questions_.isEmpty()
                             ? QStringLiteral(u"لم يُنشر الاختبار بعد، وسيُحذف ما كتبته عند الخروج.")
                             : QStringLiteral(u"لم يُنشر الاختبار بعد، وستُحذف الأسئلة التي أضفتها (") +
                                   arabicCount(self->questions_.size(), arabic_nouns::question) +
                                   QStringLiteral(u") عند الخروج.");
    const bool leave = co_await DialogHelper::confirm(self, QStringLiteral(u"الخروج دون نشر الاختبار؟"), lost,
                                                      QStringLiteral(u"خروج وحذف المسودة"), true);
    co_return leave;
  });
}

// Counts questions, a title or a changed post text as work worth asking about. Grade, audience,
// time, unit name and passcode do not count, and spaces alone are not text.
bool OnlineExamBuilderPage::holdsDraft() const {
  return !questions_.isEmpty() || !title_->text().trimmed().isEmpty() ||
         postText_->toPlainText().trimmed() != initialPostText_.trimmed();
}

// Reads gradeTitle_, visibility_ and timeLimit_ to mark the first choices, so the constructor
// settles the grade and audience before calling it. The teacher's row shows the profile as it is
// now; composedExam() reads it again at publishing.
QWidget *OnlineExamBuilderPage::buildSettings() {
  QVBoxLayout *column = nullptr;
  QWidget *settings = card(this, &column);
  settings->setObjectName(QStringLiteral("examSettings"));
  const std::optional<TeacherProfile> profile = TeacherAuthService::currentProfileNotifier().value();
  auto *teacherRow = new QHBoxLayout;
  teacherRow->addWidget(new TeacherAvatarWidget(profile ? profile->photoUrl : QString(), 20, false, settings));
  auto *names = new QVBoxLayout;
  const QString name = teacherDisplayName(profile);
  names->addWidget(label(name.isEmpty() ? QStringLiteral(u"أستاذ المادة")
                                        : bidi::rightToLeftLine(TeachersService::formatTeacherName(name)),
                         settings, TextRole::label));
  names->addWidget(caption(QStringLiteral(u"بوست اختبار إلكتروني + تصحيح آلي + لوحة شرف"), settings));
  teacherRow->addLayout(names, 1);
  column->addLayout(teacherRow);

  column->addWidget(caption(QStringLiteral(u"عنوان الاختبار *"), settings));
  title_ = new QLineEdit(settings);
  title_->setObjectName(QStringLiteral("examTitle"));
  title_->setPlaceholderText(QStringLiteral(u"مثال: اختبار الوحدة الأولى - جرامر ومفردات"));
  column->addWidget(title_);
  column->addWidget(caption(QStringLiteral(u"رسالة البوست لطلابك (اختياري)"), settings));
  postText_ = new QPlainTextEdit(settings);
  postText_->setObjectName(QStringLiteral("postText"));
  postText_->setPlaceholderText(QStringLiteral(u"مثال: أبطالي الأعزاء، تحدّي اليوم مفتوح.. أعلى درجة بأسرع وقت تتصدر!"));
  postText_->setFixedHeight(60);
  column->addWidget(postText_);
  column->addWidget(caption(QStringLiteral(u"الصف الدراسي المستهدف"), settings));
  grade_ = new QComboBox(settings);
  grade_->setObjectName(QStringLiteral("examGrade"));
  for (const OnlineExamGradeChoice &c : OnlineExamService::gradeChoices()) grade_->addItem(c.arabicTitle);
  grade_->setCurrentText(gradeTitle_);
  column->addWidget(grade_);
  connect(grade_, &QComboBox::textActivated, this, [this](const QString &title) { onGradeChanged(title); });

  column->addWidget(label(QStringLiteral(u"نطاق النشر والمشاركة:"), settings));
  audience_ = new ChoiceChips({QStringLiteral(u"في الساحة + رابط"), QStringLiteral(u"لمتابعيني + رابط"),
                               QStringLiteral(u"رابط وكود خاص لطلابي فقط")},
                              ChoiceChips::Mode::single, settings);
  audience_->setObjectName(QStringLiteral("examAudience"));
  audience_->setSelected({static_cast<int>(kAudiences.indexOf(visibility_))});
  column->addWidget(audience_);
  // If the selection comes back empty, visibility_ is kept and its chip is marked again, so the
  // exam has an audience at all times and the chips agree with the field.
  connect(audience_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    if (!picked.isEmpty()) visibility_ = kAudiences.value(picked.front());
    audience_->setSelected({static_cast<int>(kAudiences.indexOf(visibility_))});
  });

  column->addWidget(label(QStringLiteral(u"مدة الاختبار:"), settings));
  QStringList timeLabels;
  for (int minutes : kTimes)
    timeLabels << (minutes == 0 ? QStringLiteral(u"مفتوح") : QString::number(minutes) + QStringLiteral(u" د"));
  time_ = new ChoiceChips(timeLabels, ChoiceChips::Mode::single, settings);
  time_->setObjectName(QStringLiteral("examTime"));
  time_->setSelected({static_cast<int>(kTimes.indexOf(timeLimit_))});
  column->addWidget(time_);
  connect(time_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    // Kept in the same way as the audience: an empty selection changes nothing, and index 3, for
    // example, sets 15 minutes.
    if (!picked.isEmpty()) timeLimit_ = kTimes.value(picked.front());
    time_->setSelected({static_cast<int>(kTimes.indexOf(timeLimit_))});
  });

  auto *toggle = button(QStringLiteral(u"⚙ خيارات التنافس والرمز السري المتقدمة"), settings,
                        QStringLiteral("toggleAdvanced"), false);
  column->addWidget(toggle);
  // The panel is only hidden, not left unbuilt. Its fields can be read by composedExam() and
  // filled by the constructor or the bank picker even if the teacher never opens it.
  advanced_ = new QWidget(settings);
  auto *adv = new QVBoxLayout(advanced_);
  adv->setContentsMargins(0, 0, 0, 0);
  adv->addWidget(caption(QStringLiteral(u"اسم الوحدة أو الدرس (اختياري)"), advanced_));
  unitLabel_ = new QLineEdit(advanced_);
  unitLabel_->setObjectName(QStringLiteral("unitLabel"));
  adv->addWidget(unitLabel_);
  adv->addWidget(caption(QStringLiteral(u"🔒 رمز سري لدخول طلاب الفصل (اختياري)"), advanced_));
  passcode_ = new QLineEdit(advanced_);
  passcode_->setObjectName(QStringLiteral("passcode"));
  passcode_->setPlaceholderText(QStringLiteral(u"اتركه فارغاً ليفتح للجميع بدون رمز"));
  adv->addWidget(passcode_);
  shuffleQuestions_ = new QCheckBox(QStringLiteral(u"ترتيب الأسئلة عشوائياً لكل طالب"), advanced_);
  shuffleOptions_ = new QCheckBox(QStringLiteral(u"ترتيب الاختيارات عشوائياً"), advanced_);
  allowRetake_ = new QCheckBox(QStringLiteral(u"السماح بأكثر من محاولة (للتدريب المفتوح)"), advanced_);
  showAnswers_ = new QCheckBox(QStringLiteral(u"إظهار الإجابات الصحيحة والشرح فور التسليم"), advanced_);
  // Both shuffles and the showing of answers start on. allowRetake_ is left off, so a student gets
  // one official attempt unless the teacher decides otherwise.
  shuffleQuestions_->setChecked(true);
  shuffleOptions_->setChecked(true);
  showAnswers_->setChecked(true);
  shuffleQuestions_->setObjectName(QStringLiteral("shuffleQuestions"));
  shuffleOptions_->setObjectName(QStringLiteral("shuffleOptions"));
  allowRetake_->setObjectName(QStringLiteral("allowRetake"));
  showAnswers_->setObjectName(QStringLiteral("showAnswers"));
  adv->addWidget(shuffleQuestions_);
  adv->addWidget(shuffleOptions_);
  adv->addWidget(allowRetake_);
  adv->addWidget(
      caption(QStringLiteral(u"عند التعطيل: يحصل كل طالب على محاولة رسمية واحدة فقط في المنافسة"), advanced_));
  adv->addWidget(showAnswers_);
  advanced_->hide();
  column->addWidget(advanced_);
  connect(toggle, &QPushButton::clicked, this, [this] { advanced_->setVisible(!advanced_->isVisible()); });
  return settings;
}

QWidget *OnlineExamBuilderPage::buildQuestionsCard() {
  QVBoxLayout *column = nullptr;
  QWidget *box = card(this, &column);
  auto *heading = new QHBoxLayout;
  heading->addWidget(label(QStringLiteral(u"إضافة الأسئلة بسهولة"), box, TextRole::label), 1);
  // Created empty, as refreshCounters() writes the text at the end of the first rebuildList().
  counter_ = label(QString(), box, TextRole::label, false);
  setLabelColor(counter_, [](const ThemeColors &c) { return c.success; });
  counter_->setObjectName(QStringLiteral("questionCounter"));
  heading->addWidget(counter_);
  column->addLayout(heading);
  auto *sources = new QHBoxLayout;
  auto *bank = button(QStringLiteral(u"من بنك الأسئلة"), box, QStringLiteral("fromBank"));
  auto *manual = button(QStringLiteral(u"أضف سؤالاً يدوياً"), box, QStringLiteral("addManual"));
  sources->addWidget(bank);
  sources->addWidget(manual);
  column->addLayout(sources);
  auto *ai = button(QStringLiteral(u"✨ توليد أسئلة تلقائياً بالذكاء الاصطناعي (AI)"), box, QStringLiteral("fromAi"));
  column->addWidget(ai);
  connect(bank, &QPushButton::clicked, this, [this] { runDetached(openQuestionBankPicker()); });
  connect(manual, &QPushButton::clicked, this, [this] { runDetached(openManualQuestionEditor()); });
  connect(ai, &QPushButton::clicked, this, [this] { runDetached(openAiGeneratorSheet()); });
  return box;
}

// Replaces the whole list; nothing is merged with the questions held before.
void OnlineExamBuilderPage::setQuestions(QList<OnlineExamQuestion> questions) {
  questions_ = std::move(questions);
  rebuildList();
}

// Brings the counter and the publish button into line with questions_ and publishing_. Three
// questions worth 2, 2 and 1 marks show as 3 questions and 5 marks. publishExam() calls it when
// publishing_ changes, so that the button is locked and renamed for that time.
void OnlineExamBuilderPage::refreshCounters() {
  int marks = 0;
  for (const OnlineExamQuestion &q : questions_) marks += q.marks;
  counter_->setText(arabicCount(questions_.size(), arabic_nouns::question) + QStringLiteral(u" • ") +
                    arabicCount(marks, arabic_nouns::mark));
  publish_->setEnabled(!publishing_);
  publish_->setText(publishing_ ? QStringLiteral(u"جارٍ النشر وتجهيز الرابط...")
                                : QStringLiteral(u"🚀 نشر الاختبار ومشاركة الرابط (") +
                                      arabicCount(questions_.size(), arabic_nouns::question) + QStringLiteral(u")"));
}

// Builds the cards anew from questions_. Each card's handlers keep the index it had when built, so
// any change to questions_ must be followed by a call here, or a tap, drag or delete would reach
// the wrong question.
void OnlineExamBuilderPage::rebuildList() {
  clearRows(list_);
  QWidget *host = list_->parentWidget();
  if (questions_.isEmpty()) {
    QVBoxLayout *column = nullptr;
    QWidget *empty = card(host, &column);
    empty->setObjectName(QStringLiteral("emptyQuestions"));
    column->addWidget(label(QStringLiteral(u"لا توجد أسئلة بعد"), empty, TextRole::label));
    column->addWidget(caption(
        QStringLiteral(u"اضغط «من بنك الأسئلة» لاختيار أسئلة جاهزة للمنهج بنقرة، أو أضف أسئلتك يدوياً."), empty));
    list_->addWidget(empty);
  }
  for (int i = 0; i < questions_.size(); ++i) {
    const OnlineExamQuestion &q = questions_[i];
    const QColor colour = typeColor(q.type);
    // A tap on the card edits its question; the list is rebuilt after the sheet, not under the tap.
    auto *row = new TappableCard(
        [this, i] {
          QMetaObject::invokeMethod(
              this, [this, i] { runDetached(openManualQuestionEditor(i)); }, Qt::QueuedConnection);
        },
        host, 10);
    row->setObjectName(QStringLiteral("questionCard_") + q.id);
    row->setCursor(Qt::PointingHandCursor);
    row->setFill({});
    // The frame, the handle and the number share the colour of the question's type.
    row->setBorder(CardFrame::fixed(colour, 0.3));
    auto *line = new QHBoxLayout(row);
    QLabel *handle = label(QStringLiteral(u"⠿"), row, TextRole::label, false);
    handle->setObjectName(QStringLiteral("dragHandle"));
    handle->setToolTip(QStringLiteral(u"اسحب لتغيير الترتيب"));
    setAccentText(handle, colour);
    // The index reported here is the one the drop passes to moveQuestion() as its starting place.
    drag_reorder::makeHandle(handle, row, [i] { return i; });
    line->addWidget(handle);
    QLabel *number = label(QStringLiteral(u"س") + QString::number(i + 1), row, TextRole::label, false);
    number->setObjectName(QStringLiteral("questionNumber"));
    setAccentText(number, colour);
    line->addWidget(number);
    auto *texts = new QVBoxLayout;
    auto *prompt = new ElidedLabel(q.prompt, row);
    prompt->setObjectName(QStringLiteral("questionPrompt"));
    prompt->setLineCount(2);
    leftToRight(prompt);
    texts->addWidget(prompt);
    QLabel *answer = label(
        QStringLiteral(u"✓ ") + q.correctAnswer + QStringLiteral(u" • ") + arabicCount(q.marks, arabic_nouns::mark),
        row, false);
    setLabelColor(answer, [](const ThemeColors &c) { return c.success; });
    texts->addWidget(answer);
    line->addLayout(texts, 1);
    auto *remove = new QToolButton(row);
    remove->setObjectName(QStringLiteral("deleteQuestion"));
    remove->setText(QStringLiteral(u"🗑"));
    remove->setToolTip(QStringLiteral(u"حذف السؤال"));
    setStyleRole(remove, StyleRole::dangerText);
    line->addWidget(remove);
    list_->addWidget(row);
    // Rebuilding the list deletes the button pressed: the change runs after the click.
    connect(remove, &QToolButton::clicked, this, [this, i] {
      QMetaObject::invokeMethod(
          this, [this, i] { removeQuestion(i); }, Qt::QueuedConnection);
    });
  }
  refreshCounters();
}

// The target is the place the question has after it was taken out of the list: moving 0 to 2 in A,
// B, C gives B, C, A. A starting index outside the list is ignored.
void OnlineExamBuilderPage::moveQuestion(int from, int to) {
  if (from < 0 || from >= questions_.size()) return;
  OnlineExamQuestion moved = questions_.takeAt(from);
  // The size is read after takeAt(), so the clamp allows the place behind the last remaining
  // question. With two left, a target of 9 becomes 2, the end.
  questions_.insert(std::clamp<qsizetype>(to, 0, questions_.size()), std::move(moved));
  rebuildList();
}

// The call arrives queued, after the click, when the list may have become shorter; an index that
// no longer exists is ignored.
void OnlineExamBuilderPage::removeQuestion(int index) {
  if (index < 0 || index >= questions_.size()) return;
  questions_.removeAt(index);
  rebuildList();
}

// Sets the title and the bank id as a pair. Questions already added stay, even if they came from
// another grade's bank; only later picks and AI questions use the new grade.
void OnlineExamBuilderPage::onGradeChanged(const QString &title) {
  if (title.isEmpty()) return;
  gradeTitle_ = title;
  bankGradeId_ = OnlineExamService::bankGradeIdFromTitle(title);
}

// With a valid index the sheet opens on a copy of that question, and the saved version takes its
// place. Without an index, or with one out of range, the result is a new question at the end of
// the list.
QCoro::Task<> OnlineExamBuilderPage::openManualQuestionEditor(std::optional<int> editIndex) {
  QPointer<OnlineExamBuilderPage> self(this);
  std::optional<OnlineExamQuestion> editing;
  if (editIndex && *editIndex >= 0 && *editIndex < questions_.size()) editing = questions_[*editIndex];
  const std::optional<OnlineExamQuestion> saved = co_await online_exam_sheets::manualQuestion(this, editing);
  // Without a saved question the list stays as it was, and so does the question being edited.
  if (!self || !saved) co_return;
  if (editing) {
    // The list cannot change while the sheet is open, but the id says which question it was.
    for (OnlineExamQuestion &q : questions_)
      if (q.id == editing->id) q = *saved;
  } else {
    questions_.append(*saved);
  }
  rebuildList();
}

// The present questions go along so that the picker can lock those already in the exam. The picks
// are put at the end, in the order they were chosen.
QCoro::Task<> OnlineExamBuilderPage::openQuestionBankPicker() {
  QPointer<OnlineExamBuilderPage> self(this);
  const std::optional<online_exam_sheets::BankPick> pick =
      co_await online_exam_sheets::bankQuestions(this, bankGradeId_, questions_);
  if (!self || !pick) co_return;
  questions_ += pick->questions;
  // The unit of the pick only fills a blank label; a name the teacher typed, or one from an
  // earlier pick, is kept.
  if (unitLabel_->text().trimmed().isEmpty() && !pick->unitTitle.isEmpty()) unitLabel_->setText(pick->unitTitle);
  rebuildList();
}

QCoro::Task<> OnlineExamBuilderPage::openAiGeneratorSheet() {
  QPointer<OnlineExamBuilderPage> self(this);
  const online_exam_sheets::AiQuestions added = co_await online_exam_sheets::aiQuestions(this, gradeTitle_);
  // An empty list means the sheet was closed without a result. No message is needed here, as the
  // sheet reports its own failures while it is open.
  if (!self || added.questions.isEmpty()) co_return;
  questions_ += added.questions;
  rebuildList();
  const QString done = QStringLiteral(u"تمت إضافة ") + arabicCount(added.questions.size(), arabic_nouns::question) +
                       QStringLiteral(u" بالذكاء الاصطناعي");
  // What was left out is said beside what was added: the teacher may want to write it by hand.
  if (added.leftOut.isEmpty())
    SnackBar::show(done, SnackBarKind::success);
  else
    SnackBar::show(done + QStringLiteral(u". ") + added.leftOut, SnackBarKind::warning,
                   2 * SnackBar::defaultDurationMs);
}

// Takes a snapshot of the widgets and fields at the moment of the call and changes nothing on the
// page. publishExam() calls it once its own checks have passed.
OnlineExamData OnlineExamBuilderPage::composedExam() const {
  const std::optional<TeacherProfile> profile = TeacherAuthService::currentProfileNotifier().value();
  OnlineExamData exam;
  const QString unit = unitLabel_->text().trimmed();
  // A blank title is made up from the unit and the grade, or from the grade alone when there is no
  // unit, so an exam always has a title.
  exam.title = title_->text().trimmed();
  if (exam.title.isEmpty())
    exam.title = unit.isEmpty() ? QStringLiteral(u"اختبار تفاعلي - ") + gradeTitle_
                                : QStringLiteral(u"اختبار ") + unit + QStringLiteral(" - ") + gradeTitle_;
  exam.description = postText_->toPlainText().trimmed();
  exam.gradeId = bankGradeId_;
  exam.gradeTitle = gradeTitle_;
  exam.unitLabel = unit;
  // Without a profile the teacher's fields keep their defaults; publishExam() does not get this
  // far in that case. The key is derived from the very name stored beside it, so the two belong
  // together.
  if (profile) {
    exam.teacherUid = profile->uid;
    exam.teacherName = teacherDisplayName(profile);
    exam.teacherKey = TeachersService::teacherKey(exam.teacherName);
    if (!profile->photoUrl.isEmpty()) exam.teacherPhoto = profile->photoUrl;
  }
  exam.visibility = visibility_;
  // The code itself goes only to publishing, which keeps the questions apart under its key.
  exam.passcodeSealed = !passcode_->text().trimmed().isEmpty();
  exam.timeLimitMinutes = timeLimit_;
  exam.shuffleQuestions = shuffleQuestions_->isChecked();
  exam.shuffleOptions = shuffleOptions_->isChecked();
  exam.allowRetake = allowRetake_->isChecked();
  exam.showAnswersAfterSubmit = showAnswers_->isChecked();
  exam.questions = questions_;
  // The time of composing, which is when the teacher publishes and not when the page was opened.
  exam.createdAtIso = Clock::isoLocal(Clock::now());
  return exam;
}

// Goes through sign-in, profile and question checks, then publishes, shows the share sheet and
// closes the page. Each failed check ends with a message and leaves the draft untouched.
QCoro::Task<> OnlineExamBuilderPage::publishExam() {
  // A second call while one is being published does nothing.
  if (publishing_) co_return;
  QPointer<OnlineExamBuilderPage> self(this);
  if (!TeacherAuthService::currentUser()) {
    const bool signedIn = co_await TeacherLoginSheet::show(this);
    if (!self) co_return;
    // The current user is asked for again, because the teacher may be signed in even though the
    // login sheet returned false.
    if (!signedIn && !TeacherAuthService::currentUser()) {
      SnackBar::show(QStringLiteral(u"يرجى تسجيل الدخول كمعلم لنشر الاختبار باسمك وحفظ نتائج طلابك"));
      co_return;
    }
  }
  // A signed-in user may still have no loaded profile, and composedExam() takes the teacher's id,
  // name and key from it.
  if (!TeacherAuthService::currentProfileNotifier().value()) {
    SnackBar::show(QStringLiteral(u"تعذر تحميل بيانات حساب المعلم"), SnackBarKind::error);
    co_return;
  }
  if (questions_.isEmpty()) {
    SnackBar::show(QStringLiteral(u"أضف سؤالاً واحداً على الأقل من بنك الأسئلة أو يدوياً"), SnackBarKind::error);
    co_return;
  }
  // Set before the wait and cleared right after it on success and on failure alike, with
  // refreshCounters() each time to lock and free the button.
  publishing_ = true;
  refreshCounters();
  // Copied before the wait, as the field stays editable meanwhile. The share sheet then gets the
  // code the exam was published with and not a later edit.
  const QString typedPasscode = passcode_->text().trimmed();
  OnlineExamData stored;
  // The error is only noted inside the catch, so that the page check and the reset of publishing_
  // below serve both outcomes.
  std::optional<QString> failure;
  try {
    stored = co_await OnlineExamService::publishExam(composedExam(), postText_->toPlainText().trimmed(), typedPasscode);
  } catch (const std::exception &e) {
    failure = online_exam_texts::errorText(e);
  }
  if (!self) co_return;
  publishing_ = false;
  refreshCounters();
  if (failure) {
    SnackBar::show(QStringLiteral(u"تعذر نشر الاختبار: ") + *failure, SnackBarKind::error);
    co_return;
  }
  // The press is only remembered here and the exam is opened at the very end, after this page has
  // left the navigator. Capturing by reference works because this coroutine's frame lives on while
  // it awaits the share sheet.
  bool preview = false;
  OnlineExamShareOptions options;
  options.onPreviewPressed = [&preview] { preview = true; };
  if (!typedPasscode.isEmpty()) options.typedPasscode = typedPasscode;
  co_await OnlineExamShareSheet::show(this, stored, options);
  if (!self) co_return;
  // Called after the share sheet closes and while the page still exists, since the callback is one
  // of its members.
  if (onPublished) onPublished(stored);
  Navigator *nav = Navigator::root();
  // Popped only when this page is on top, so that another page opened meanwhile is not closed by
  // mistake. What follows uses local values alone and does not need the page any more.
  if (nav && nav->current() == this) nav->pop();
  if (preview)
    online_exam_take_route::open(
        {.examId = stored.id, .shareCode = std::nullopt, .exam = stored, .leaderboardOnly = false});
}

#include "moc_online_exam_builder_page.cpp"
