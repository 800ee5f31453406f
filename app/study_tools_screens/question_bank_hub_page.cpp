/*
 * Lists the practice units of one grade, with a summary banner and per-unit actions, in a teacher
 * or a student layout. The state is the selected grade, the stage filter, the loaded units and a
 * loading flag; rebuild() throws the column away and draws it again from these. Changing the grade
 * goes through loadUnits(), which redraws at once, fetches in a detached coroutine and redraws
 * when the units arrive. Changes that leave the grade alone only call rebuild(). Features outside
 * the page are reached through the callbacks in StudyScreenHooks, which are looked up when a
 * button is pressed.
 */
#include "study_tools_screens/question_bank_hub_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "curriculum/question_bank_hub_service.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/tappable_card.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/divider.h"
#include "platform/ui/empty_state.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"
#include "services_ui/grade_picker_sheet.h"
#include "study_tools/practice_text.h"
#include "study_tools_screens/practice_widgets.h"
#include "study_tools_screens/study_screen_hooks.h"
#include "study_tools_screens/unit_practice_detail_page.h"

namespace {
// The first entry means "no filter" and is recognised by its position, so it has to stay first.
// The others are compared with stageAr and must match it exactly.
const QStringList &hubStages() {
  static const QStringList stages = {QStringLiteral(u"الكل"), QStringLiteral(u"المرحلة الثانوية"),
                                     QStringLiteral(u"المرحلة الإعدادية"), QStringLiteral(u"المرحلة الابتدائية")};
  return stages;
}

bool hubIsTeacher() { return UserRoleService::isTeacher(); }

// Gives an empty string when no grade is preferred; syncSelectedGrade() tests for that.
QString hubPreferredId() {
  const auto &preferred = GradePreferenceService::currentGradeNotifier().value();
  return preferred ? preferred->gradeId : QString();
}

QPushButton *hubAction(const QString &text, const QColor &accent, const QString &name, QWidget *parent,
                       std::function<void()> action) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(name);
  applyAccentLook(button, accent, AccentLook::tinted, {}, 10);
  // The parent is the connection's context object, so the handler is dropped when the card or box
  // that holds the button is destroyed.
  QObject::connect(button, &QPushButton::clicked, parent, [action = std::move(action)] {
    if (action) action();
  });
  return button;
}
}  // namespace

// The order matters: rebuild() writes to bar_ and column_, and loadUnits() both calls it and reads
// the selected grade, so the widgets and syncSelectedGrade() come first and loadUnits() last.
QuestionBankHubPage::QuestionBankHubPage(const QString &gradeId, QWidget *parent)
    : QWidget(parent), stageFilter_(hubStages().first()) {
  setObjectName(QStringLiteral("questionBankHubPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  bar_ = new PageAppBar(QString(), this);
  layout->addWidget(bar_);
  const ScrollColumn scroll = scrollColumn(this, QMargins(16, 12, 16, 16));
  layout->addWidget(scroll.area, 1);
  column_ = scroll.column;
  syncSelectedGrade(gradeId);
  GradePreferenceService::currentGradeNotifier().listen(this, [this] { onRoleOrGradeChanged(); });
  UserRoleService::currentRoleNotifier().listen(this, [this] { onRoleOrGradeChanged(); });
  // Runs alongside the page, which does not wait for it before loading its units.
  runDetached(QuestionBankHubService::ensureExamBankMerged());
  AppTheme::onSwitch(this, [this] { rebuild(); });
  loadUnits();
}

// An id that matches no supported grade falls back to the first one, so callers always get a
// usable grade. This relies on the supported list not being empty.
BankGradeInfo QuestionBankHubPage::currentGradeInfo() const {
  const QList<BankGradeInfo> &all = QuestionBankHubService::supportedGrades();
  for (const BankGradeInfo &g : all)
    if (g.hubId == selectedGradeId_) return g;
  return all.first();
}

QList<BankGradeInfo> QuestionBankHubPage::userGrades() const {
  return QuestionBankHubService::getGradesForUser(hubIsTeacher(), hubPreferredId());
}

// Picks the grade in three steps: the requested id if this user may see it, else the first grade
// that belongs to the preferred one, else the first in the user's list. A requested id outside the
// list is ignored without notice. The list must hold at least one grade.
void QuestionBankHubPage::syncSelectedGrade(const QString &initialOverride) {
  QList<BankGradeInfo> grades = userGrades();
  if (!initialOverride.isEmpty()) {
    for (const BankGradeInfo &g : grades) {
      if (g.hubId == initialOverride) {
        selectedGradeId_ = g.hubId;
        return;
      }
    }
  }
  // Asks as a student would, even for a teacher. A teacher's own list may cover many grades, and
  // its first entry need not be the preferred one.
  if (!hubPreferredId().isEmpty()) grades = QuestionBankHubService::getGradesForUser(false, hubPreferredId());
  selectedGradeId_ = grades.first().hubId;
}

// Keeps the open grade if the new role or preference still allows it, so the user does not lose
// their place.
void QuestionBankHubPage::onRoleOrGradeChanged() {
  const QString before = selectedGradeId_;
  const QList<BankGradeInfo> grades = userGrades();
  const bool kept =
      std::any_of(grades.begin(), grades.end(), [&](const BankGradeInfo &g) { return g.hubId == before; });
  if (!kept) selectedGradeId_ = grades.first().hubId;
  if (selectedGradeId_ != before) {
    loadUnits();
  } else {
    // The grade is the same, but the title, the bar action and the header depend on the role and
    // the preferred grade, so the page is still redrawn.
    rebuild();
  }
}

void QuestionBankHubPage::selectGrade(const QString &hubId) {
  // Picking the open grade again would only start a needless load.
  if (hubId == selectedGradeId_) return;
  selectedGradeId_ = hubId;
  loadUnits();
}

// Narrows the grade chips and, when the open grade falls outside the stage, moves to the first
// grade inside it. If the open grade is within the stage, no load is started.
void QuestionBankHubPage::selectStage(const QString &stage) {
  stageFilter_ = stage;
  QList<BankGradeInfo> inStage;
  for (const BankGradeInfo &g : userGrades())
    if (stage == hubStages().first() || g.stageAr == stage) inStage.push_back(g);
  // With no grade in this stage there is nothing to move to, so the selection stays and only the
  // chips are redrawn.
  if (inStage.isEmpty()) {
    rebuild();
    return;
  }
  const bool kept =
      std::any_of(inStage.begin(), inStage.end(), [&](const BankGradeInfo &g) { return g.hubId == selectedGradeId_; });
  if (kept) {
    rebuild();
  } else {
    selectedGradeId_ = inStage.first().hubId;
    loadUnits();
  }
}

// Starts a load for the selected grade. Callers set selectedGradeId_ first, because the id is read
// here and handed to the coroutine, which does not look at the member again.
void QuestionBankHubPage::loadUnits() {
  loading_ = true;
  // Numbers each load so that only the newest may deliver. If load 1 is still running when the
  // grade changes and load 2 starts, load 1 finds 1 against 2 on its return and leaves units_
  // alone, whichever finishes first.
  const int generation = ++loadGeneration_;
  // Draws the new selection and banner right away, before the units are there.
  rebuild();
  // The pointer, id and number are parameters, which live in the coroutine frame; captures would
  // die with the temporary lambda at the first suspension.
  runDetached([](QPointer<QuestionBankHubPage> self, QString hubId, int generation) -> QCoro::Task<> {
    QList<BankUnit> units = co_await QuestionBankHubService::loadUnitsForGrade(hubId);
    // A load overtaken by a later grade change is dropped; the service keeps it cached.
    if (!self || generation != self->loadGeneration_) co_return;
    self->units_ = std::move(units);
    self->loading_ = false;
    self->rebuild();
  }(QPointer<QuestionBankHubPage>(this), selectedGradeId_, generation));
}

// The picked option only tells that a choice was made. The id is then worked out again by
// syncSelectedGrade() without an override, so the preferred grade decides when there is one.
void QuestionBankHubPage::changeStudentGrade() {
  runDetached([](QPointer<QuestionBankHubPage> self) -> QCoro::Task<> {
    const std::optional<GradeOption> picked = co_await GradePickerSheet::pick(self);
    if (!picked || !self) co_return;
    self->syncSelectedGrade({});
    self->loadUnits();
  }(QPointer<QuestionBankHubPage>(this)));
}

void QuestionBankHubPage::openUnit(const BankUnit &unit) {
  if (Navigator::root()) Navigator::root()->push(new UnitPracticeDetailPage(currentGradeInfo(), unit));
}

// Draws the whole page from the current state and loads nothing itself, so it can be called after
// any change of state. Anything kept only in a child of the column is lost here.
void QuestionBankHubPage::rebuild() {
  const bool teacher = hubIsTeacher();
  const BankGradeInfo grade = currentGradeInfo();
  bar_->title()->setText(teacher ? QStringLiteral(u"بنوك الأسئلة الشاملة للمعلم")
                                 : QStringLiteral(u"بنك الأسئلة والاختبارات التفاعلية"));
  bar_->setSubtitle(teacher ? QStringLiteral(u"جميع الصفوف متاحة • مربوطة مباشرة بمنشئ الامتحانات")
                            : QStringLiteral(u"مُخصّص لمنهج ") + grade.titleAr);
  // The action sits in the app bar, which clearing the column does not reach. It is removed each
  // time because its kind depends on the role; without this the buttons would pile up. Deleting
  // null on the first run is harmless.
  delete barAction_;
  QPointer<QuestionBankHubPage> self(this);
  if (teacher) {
    auto *button = new QPushButton(QStringLiteral(u"منشئ الامتحانات"), bar_);
    button->setObjectName(QStringLiteral("examGeneratorButton"));
    applyAccentLook(button, QColor(ThemeAccents::gold), AccentLook::filled, QStringLiteral("quiz"));
    // Opens the generator at unit 1, since the bar action belongs to no unit; the button on a unit
    // card passes that unit's number in the same place.
    connect(button, &QPushButton::clicked, this, [self] {
      if (self && StudyScreenHooks::current().openExamGenerator)
        StudyScreenHooks::current().openExamGenerator(self->currentGradeInfo().examEngineGradeId(), 1);
    });
    bar_->row()->addWidget(button);
    barAction_ = button;
  } else {
    QToolButton *change = bar_->addIconAction(QStringLiteral("school"), QStringLiteral(u"تغيير الصف الدراسي المختار"),
                                              QStringLiteral("changeGradeAction"));
    connect(change, &QToolButton::clicked, this, [self] {
      if (self) self->changeStudentGrade();
    });
    barAction_ = change;
  }

  clearLayout(column_);
  column_->addWidget(teacher ? buildTeacherSelector() : buildStudentHeader());
  column_->addWidget(buildBanner());
  // The busy view needs both conditions: a load in progress and no units held. Empty units with no
  // load running mean the grade has none, which gets the message instead.
  if (loading_ && units_.isEmpty()) {
    column_->addWidget(busyView(QStringLiteral("hubLoading"), this));
  } else if (units_.isEmpty()) {
    auto *empty =
        new EmptyState(QStringLiteral("quiz"), QStringLiteral(u"لا توجد وحدات متاحة حالياً لهذا الصف"), {}, this);
    empty->setObjectName(QStringLiteral("noUnitsMessage"));
    column_->addWidget(empty);
  } else {
    for (const BankUnit &unit : units_) column_->addWidget(buildUnitCard(unit, teacher));
  }
  // Takes up the spare height, so a short list stays at the top.
  column_->addStretch(1);
}

QWidget *QuestionBankHubPage::buildTeacherSelector() {
  auto *box = new QWidget(this);
  auto *col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  auto *stages = new ChoiceChips(hubStages(), ChoiceChips::Mode::single, box);
  stages->setObjectName(QStringLiteral("stageChips"));
  stages->setSelected({static_cast<int>(hubStages().indexOf(stageFilter_))});
  // Connected after setSelected(), so restoring the selection during a redraw cannot call
  // selectStage() and start another redraw.
  connect(stages, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    if (!picked.isEmpty()) selectStage(hubStages().at(picked.first()));
  });
  col->addWidget(stages);
  // Applies the same test as selectStage(), so the grade chosen there is also one of the chips
  // shown here.
  QList<BankGradeInfo> shown;
  for (const BankGradeInfo &g : userGrades())
    if (stageFilter_ == hubStages().first() || g.stageAr == stageFilter_) shown.push_back(g);
  QStringList labels;
  int selected = -1;
  for (int i = 0; i < shown.size(); ++i) {
    const bool on = shown[i].hubId == selectedGradeId_;
    labels << (on ? QStringLiteral(u"✓ ") : QString()) + shown[i].titleAr;
    if (on) selected = i;
  }
  auto *grades = new ChoiceChips(labels, ChoiceChips::Mode::single, box);
  grades->setObjectName(QStringLiteral("gradeChips"));
  grades->setSelected({selected});
  // The handler keeps its own copy of the shown list, so a chip's index still refers to the grades
  // as they were drawn.
  connect(grades, &ChoiceChips::selectionChanged, this, [this, shown](const QList<int> &picked) {
    if (!picked.isEmpty()) selectGrade(shown.at(picked.first()).hubId);
  });
  col->addWidget(grades);
  return box;
}

// Shows the student's grade with a button to change it, and adds a row of tiles when the student
// has more than one bank grade to choose from.
QWidget *QuestionBankHubPage::buildStudentHeader() {
  auto *card = new CardFrame(this, 14);
  auto *col = new QVBoxLayout(card);
  auto *row = new QHBoxLayout;
  const auto &preferred = GradePreferenceService::currentGradeNotifier().value();
  // Prefers the title of the student's own grade. Without a preference it shows the title of the
  // bank grade that is open.
  row->addWidget(textLabel(preferred ? QStringLiteral(u"صفك الدراسي: ") + preferred->gradeTitle
                                     : QStringLiteral(u"الصف الحالي: ") + currentGradeInfo().titleAr,
                           TextRole::label, card, true),
                 1);
  QPointer<QuestionBankHubPage> self(this);
  row->addWidget(hubAction(QStringLiteral(u"تغيير الصف"), QColor(ThemeAccents::blue),
                           QStringLiteral("changeGradeButton"), card, [self] {
                             if (self) self->changeStudentGrade();
                           }));
  col->addLayout(row);
  const QList<BankGradeInfo> grades = userGrades();
  // A single grade leaves nothing to choose, so the tiles appear from two grades on.
  if (grades.size() >= 2) {
    QStringList labels;
    int selected = -1;
    for (int i = 0; i < grades.size(); ++i) {
      labels << grades[i].titleAr;
      if (grades[i].hubId == selectedGradeId_) selected = i;
    }
    auto *tiles = new ChoiceChips(labels, ChoiceChips::Mode::single, card);
    tiles->setObjectName(QStringLiteral("studentGradeTiles"));
    tiles->fillWidthEqually();
    tiles->setSelected({selected});
    connect(tiles, &ChoiceChips::selectionChanged, this, [this, grades](const QList<int> &picked) {
      if (!picked.isEmpty()) selectGrade(grades.at(picked.first()).hubId);
    });
    col->addWidget(tiles);
  }
  return card;
}

QWidget *QuestionBankHubPage::buildBanner() {
  const BankGradeInfo grade = currentGradeInfo();
  auto *banner = new CardFrame(this, 18);
  banner->setObjectName(QStringLiteral("gradeSummaryBanner"));
  // The fill follows the theme but the text below stays white, so both fills have to be dark
  // enough to read it on.
  banner->setFill([](const ThemeColors &c) { return c.dark ? c.surface : QColor(ThemeAccents::heroNavy); });
  banner->setTextColor([](const ThemeColors &) { return QColor(Qt::white); });
  auto *col = new QVBoxLayout(banner);
  auto *top = new QHBoxLayout;
  top->addWidget(StatusChip::filledAccent(grade.stageAr, QColor(ThemeAccents::gold), banner));
  auto *novel = textLabel(QStringLiteral(u"📖 ") + grade.novelTitle, TextRole::caption, banner);
  // Keeps the book symbol and the title in left-to-right order inside the right-to-left page.
  novel->setLayoutDirection(Qt::LeftToRight);
  top->addWidget(novel, 1);
  col->addLayout(top);
  col->addWidget(textLabel(grade.titleAr, TextRole::title, banner));
  col->addWidget(textLabel(practice_text::formatBidiArabic(grade.subtitleAr), TextRole::caption, banner, true));
  int mcqs = 0, vocab = 0, novelQs = 0;
  // The totals come from the units in memory: two units with 10 and 12 multiple-choice questions
  // show 22. With no units loaded, all four figures are 0.
  for (const BankUnit &u : units_) {
    mcqs += static_cast<int>(u.mcqs.size());
    vocab += static_cast<int>(u.vocabulary.size());
    novelQs += static_cast<int>(u.novelQuestions.size());
  }
  auto *stats = new QHBoxLayout;
  const QList<std::tuple<int, QString, QString>> figures = {
      {static_cast<int>(units_.size()), QStringLiteral(u"وحدات دراسية"), QStringLiteral("statUnits")},
      {mcqs, QStringLiteral(u"سؤال اختياري"), QStringLiteral("statMcqs")},
      {vocab, QStringLiteral(u"مفردة ومصطلح"), QStringLiteral("statVocab")},
      {novelQs, QStringLiteral(u"سؤال قصة وتفكير"), QStringLiteral("statNovel")}};
  for (const auto &[value, label, name] : figures) {
    auto *cell = new QVBoxLayout;
    auto *number = textLabel(QString::number(value), TextRole::display, banner);
    number->setObjectName(name);
    number->setAlignment(Qt::AlignCenter);
    auto *caption = textLabel(label, TextRole::caption, banner);
    caption->setAlignment(Qt::AlignCenter);
    cell->addWidget(number);
    cell->addWidget(caption);
    stats->addLayout(cell);
  }
  col->addLayout(stats);
  return banner;
}

// Builds one tappable card with the unit's title, optional chapter and grammar tags, and a row
// that mixes plain count tags with action buttons.
QWidget *QuestionBankHubPage::buildUnitCard(const BankUnit &unit, bool teacher) {
  QPointer<QuestionBankHubPage> self(this);
  // The unit is captured by value, so the tap still works on the unit that was drawn even if
  // units_ has since been replaced.
  auto *card = new TappableCard(
      [self, unit] {
        if (self) self->openUnit(unit);
      },
      this, 16);
  card->setObjectName(QStringLiteral("unitCard_%1").arg(unit.unitNumber));
  auto *col = new QVBoxLayout(card);
  auto *head = new QHBoxLayout;
  head->addWidget(
      practice_widgets::tag(QStringLiteral("Unit %1").arg(unit.unitNumber), QColor(ThemeAccents::blue), card));
  auto *title = practice_widgets::directedLabel(unit.title, card);
  // directedLabel() gives its text the body role; this raises it to a heading and keeps the
  // direction it chose.
  setTextRole(title, TextRole::subtitle);
  head->addWidget(title, 1);
  col->addLayout(head);
  if (!unit.chapterTitle.isEmpty()) {
    // The title goes in last, so a percent sign inside it is not taken for a place to fill.
    auto *chapter = textLabel(QStringLiteral(u"📖 Ch.%1: %2").arg(unit.assignedChapter).arg(unit.chapterTitle),
                              TextRole::caption, card, true);
    chapter->setLayoutDirection(Qt::LeftToRight);
    chapter->setAlignment(Qt::AlignLeft);
    col->addWidget(chapter);
  }
  if (!unit.grammarFocus.isEmpty()) {
    auto *tags = new FlowLayout;
    // Shows at most the first three topics; a shorter list is shown whole.
    for (const QString &focus : unit.grammarFocus.mid(0, 3))
      tags->addWidget(practice_widgets::tag(QStringLiteral(u"⚡ ") + focus, QColor(ThemeAccents::violet), card));
    col->addLayout(tags);
  }
  col->addWidget(new Divider(card));
  // Fixed when the card is built and copied into the handlers below, so an action concerns the
  // grade shown with the card and not one selected later.
  const BankGradeInfo grade = currentGradeInfo();
  const StudyScreenHooks &hooks = StudyScreenHooks::current();
  const int n = unit.unitNumber;
  auto *actions = new FlowLayout;
  actions->addWidget(practice_widgets::tag(QString::number(unit.mcqs.size()) + QStringLiteral(u" اختياري"),
                                           QColor(ThemeAccents::blue), card));
  actions->addWidget(practice_widgets::tag(arabicCount(unit.vocabulary.size(), arabic_nouns::vocabularyItem),
                                           QColor(ThemeAccents::teal), card));
  // This hook receives the whole grade and unit, while the later ones get only an id and the unit
  // number. Each of these buttons stays visible without its hook, and a press then does nothing.
  actions->addWidget(hubAction(QStringLiteral(u"القاموس الناطق 🔊"), QColor(ThemeAccents::teal),
                               QStringLiteral("talkingAction"), card, [grade, unit] {
                                 if (StudyScreenHooks::current().openTalkingLessons)
                                   StudyScreenHooks::current().openTalkingLessons(grade, unit);
                               }));
  actions->addWidget(practice_widgets::tag(QString::number(unit.novelQuestions.size()) + QStringLiteral(u" قصة"),
                                           QColor(ThemeAccents::amber), card));
  // The games hook is also told whether the user is a teacher, as seen when the card was drawn.
  actions->addWidget(hubAction(QStringLiteral(u"ألعاب الوحدة"), QColor(ThemeAccents::violet),
                               QStringLiteral("gamesAction"), card, [grade, n, teacher] {
                                 if (StudyScreenHooks::current().openGames)
                                   StudyScreenHooks::current().openGames(grade.hubId, n, teacher);
                               }));
  actions->addWidget(hubAction(QStringLiteral(u"كبسولة الوحدة A4"), QColor(ThemeAccents::orange),
                               QStringLiteral("capsuleAction"), card, [grade, n] {
                                 if (StudyScreenHooks::current().openRevisionSheet)
                                   StudyScreenHooks::current().openRevisionSheet(grade.hubId, n);
                               }));
  actions->addWidget(hubAction(QStringLiteral(u"تسميع الكلمات"), QColor(ThemeAccents::emerald),
                               QStringLiteral("dictationAction"), card, [grade, n] {
                                 if (StudyScreenHooks::current().openDictation)
                                   StudyScreenHooks::current().openDictation(grade.hubId, n);
                               }));
  // Units without a mock exam get no tag; the check also guards the read of its total marks.
  if (unit.mockExam)
    actions->addWidget(practice_widgets::tag(
        QStringLiteral(u"امتحان (%1)").arg(arabicCount(unit.mockExam->totalMarks, arabic_nouns::mark)),
        QColor(ThemeAccents::red), card));
  // Unlike the other actions, this one is left out when its hook is not set. Its handler therefore
  // calls the hook without testing again and relies on it staying set while the card exists.
  if (teacher && hooks.openExamGenerator) {
    actions->addWidget(
        hubAction(QStringLiteral(u"توليد امتحان للوحدة"), QColor(ThemeAccents::gold), QStringLiteral("generateAction"),
                  card, [grade, n] { StudyScreenHooks::current().openExamGenerator(grade.examEngineGradeId(), n); }));
  }
  col->addLayout(actions);
  return card;
}

#include "moc_question_bank_hub_page.cpp"
