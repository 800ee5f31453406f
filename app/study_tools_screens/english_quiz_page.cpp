#include "study_tools_screens/english_quiz_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/curriculum_daily_tips.h"
#include "curriculum/question_bank_hub_service.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/core/number_forms.h"
#include "platform/core/random.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/text_role.h"
#include "services/grade_preference_service.h"
#include "services/tts_service.h"
#include "services/user_role_service.h"
#include "services_ui/app_banner_ad.h"
#include "services_ui/grade_picker_sheet.h"
#include "study_tools/practice_text.h"
#include "study_tools_screens/practice_widgets.h"
#include "study_tools_screens/study_screen_hooks.h"

namespace {
using namespace english_quiz;

bool quizIsTeacher() { return UserRoleService::isTeacher(); }

QStringList quizSkillChips() { return {kAllSkills, grammarSkill(), vocabularySkill(), skillsSkill()}; }

// An option reads right to left when its first character past spaces, quotes and opening
// brackets is Arabic.
bool quizOptionIsArabic(const QString &text) {
  for (QChar c : text) {
    if (c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('(') || c == QLatin1Char('[')) continue;
    return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF;
  }
  return false;
}
}  // namespace

QColor EnglishQuizPage::stageColor(const QString &stage) {
  if (stage.contains(QStringLiteral(u"رياض"))) return QColor(ThemeAccents::gold);
  if (stage.contains(QStringLiteral(u"الابتدائية"))) return QColor(ThemeAccents::navy);
  if (stage.contains(QStringLiteral(u"الإعدادية"))) return QColor(ThemeAccents::skyBlue);
  if (stage.contains(QStringLiteral(u"الثانوية"))) return QColor(ThemeAccents::red);
  return QColor(ThemeAccents::navy);
}

EnglishQuizPage::EnglishQuizPage(QWidget *parent) : QWidget(parent), stage_(secondaryStage()), skill_(kAllSkills) {
  setObjectName(QStringLiteral("englishQuizPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  bar_ = new PageAppBar(QString(), this);
  QPointer<EnglishQuizPage> self(this);
  if (quizIsTeacher()) {
    connect(bar_->addIconAction(QStringLiteral("quiz"), QStringLiteral(u"فتح منشئ الامتحانات"),
                                QStringLiteral("examGeneratorAction")),
            &QToolButton::clicked, this, [self] {
              if (self && StudyScreenHooks::current().openExamGenerator)
                StudyScreenHooks::current().openExamGenerator(self->gradeId_, std::nullopt);
            });
  }
  connect(bar_->addIconAction(QStringLiteral("shuffle"), QStringLiteral(u"خلط الأسئلة وتوليد نموذج جديد"),
                              QStringLiteral("shuffleAction")),
          &QToolButton::clicked, this, [this] { rebuildQuiz(true); });
  layout->addWidget(bar_);
  const ScrollColumn scroll = scrollColumn(this, QMargins(16, 12, 16, 16));
  layout->addWidget(scroll.area, 1);
  layout->addWidget(new AppBannerAd(this));
  column_ = scroll.column;
  syncWithUserGradePreference();
  rebuildQuiz(false);
  AppTheme::onSwitch(this, [this] { rebuild(); });
  // Once the banks are merged their questions join the pool, unless the quiz has begun.
  runDetached([](QPointer<EnglishQuizPage> page) -> QCoro::Task<> {
    co_await QuestionBankHubService::ensureExamBankMerged();
    if (page && page->run_.index() == 0 && !page->run_.answered() && !page->run_.finished()) page->rebuildQuiz(false);
  }(self));
}

void EnglishQuizPage::syncWithUserGradePreference() {
  if (const auto &preferred = GradePreferenceService::currentGradeNotifier().value()) {
    gradeId_ = preferred->gradeId;
    stage_ = stageForGradeId(gradeId_);
  }
}

QList<QuizQuestion> EnglishQuizPage::buildFullPool() const {
  return english_quiz::buildFullPool(
      stage_, stage_ == kindergartenStage() ? UnitList() : ComprehensiveCurriculumBank::getUnitsForGrade(gradeId_));
}

void EnglishQuizPage::rebuildQuiz(bool shuffle) {
  const QList<QuizQuestion> pool = buildFullPool();
  fullPoolSize_ = static_cast<int>(pool.size());
  const std::optional<quint64> seed = shuffle ? std::optional<quint64>(secure_random::nextInt(1 << 30)) : std::nullopt;
  run_ = EnglishQuizRun(selectQuestions(pool, skill_, count_, seed), resultTitle(stage_, skill_));
  rebuild();
}

void EnglishQuizPage::submitOption(int option) {
  run_.submit(option);
  rebuild();
}

void EnglishQuizPage::nextQuestion() {
  run_.next();
  rebuild();
}

void EnglishQuizPage::selectStage(const QString &stage) {
  stage_ = stage;
  gradeId_ = defaultGradeForStage(stage);
  rebuildQuiz(false);
}

void EnglishQuizPage::selectTeacherGrade(const QString &gradeId, const QString &stage) {
  gradeId_ = gradeId;
  stage_ = stage;
  rebuildQuiz(false);
}

void EnglishQuizPage::setSkill(const QString &skill) {
  skill_ = skill;
  rebuildQuiz(false);
}

void EnglishQuizPage::setCount(int count) {
  count_ = count;
  rebuildQuiz(false);
}

void EnglishQuizPage::changeStudentGrade() {
  runDetached([](QPointer<EnglishQuizPage> self) -> QCoro::Task<> {
    const std::optional<GradeOption> picked = co_await GradePickerSheet::pick(self);
    if (!picked || !self) co_return;
    self->syncWithUserGradePreference();
    self->rebuildQuiz(false);
  }(QPointer<EnglishQuizPage>(this)));
}

void EnglishQuizPage::rebuild() {
  const bool teacher = quizIsTeacher();
  bar_->title()->setText(teacher
                             ? QStringLiteral(u"بنك الاختبارات التفاعلية الشامل (للمعلم)")
                             : QStringLiteral(u"الاختبارات التفاعلية لـ ") + getCurriculumGradeTitle(gradeId_, false));
  bar_->setFill(stageColor(stage_));
  clearLayout(column_);
  column_->addWidget(buildHeader());
  column_->addWidget(buildControls());
  if (run_.finished()) {
    column_->addWidget(buildResultCard());
  } else if (run_.total() > 0) {
    column_->addWidget(buildQuestionCard());
  }
  column_->addStretch(1);
}

QWidget *EnglishQuizPage::buildHeader() {
  auto *box = new QWidget(this);
  auto *col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  if (quizIsTeacher()) {
    const QStringList stages = english_quiz::stages();
    auto *chips = new ChoiceChips(stages, ChoiceChips::Mode::single, box);
    chips->setObjectName(QStringLiteral("stageChips"));
    chips->setSelected({static_cast<int>(stages.indexOf(stage_))});
    connect(chips, &ChoiceChips::selectionChanged, this, [this, stages](const QList<int> &picked) {
      if (!picked.isEmpty()) selectStage(stages.at(picked.first()));
    });
    col->addWidget(chips);
    QList<BankGradeInfo> grades;
    for (const BankGradeInfo &g : QuestionBankHubService::supportedGrades())
      if (g.stageAr == stage_) grades.push_back(g);
    if (!grades.isEmpty()) {
      QStringList labels;
      int selected = -1;
      for (int i = 0; i < grades.size(); ++i) {
        labels << grades[i].titleAr;
        if (gradeId_ == grades[i].hubId || gradeId_ == grades[i].examEngineGradeId()) selected = i;
      }
      auto *gradeChips = new ChoiceChips(labels, ChoiceChips::Mode::single, box);
      gradeChips->setObjectName(QStringLiteral("gradeChips"));
      gradeChips->setSelected({selected});
      connect(gradeChips, &ChoiceChips::selectionChanged, this, [this, grades](const QList<int> &picked) {
        if (!picked.isEmpty())
          selectTeacherGrade(grades.at(picked.first()).examEngineGradeId(), grades.at(picked.first()).stageAr);
      });
      col->addWidget(gradeChips);
    }
    return box;
  }
  auto *row = new QHBoxLayout;
  const auto &preferred = GradePreferenceService::currentGradeNotifier().value();
  row->addWidget(textLabel(QStringLiteral(u"أسئلة مخصصة لـ: ") +
                               (preferred ? preferred->gradeTitle : getCurriculumGradeTitle(gradeId_, false)),
                           TextRole::label, box, true),
                 1);
  auto *change = new QPushButton(QStringLiteral(u"تغيير الصف"), box);
  change->setObjectName(QStringLiteral("changeGradeButton"));
  applyAccentLook(change, stageColor(stage_), AccentLook::tinted);
  connect(change, &QPushButton::clicked, this, [this] { changeStudentGrade(); });
  row->addWidget(change);
  col->addLayout(row);
  return box;
}

QWidget *EnglishQuizPage::buildControls() {
  auto *box = new QWidget(this);
  auto *col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  auto *row = new QHBoxLayout;
  const QStringList skills = quizSkillChips();
  auto *chips = new ChoiceChips(skills, ChoiceChips::Mode::single, box);
  chips->setObjectName(QStringLiteral("skillChips"));
  chips->setSelected({static_cast<int>(skills.indexOf(skill_))});
  connect(chips, &ChoiceChips::selectionChanged, this, [this, skills](const QList<int> &picked) {
    setSkill(picked.isEmpty() ? skill_ : skills.at(picked.first()));
  });
  row->addWidget(chips, 1);
  auto *count = new QToolButton(box);
  count->setObjectName(QStringLiteral("countMenuButton"));
  count->setToolTip(QStringLiteral(u"عدد أسئلة الاختبار"));
  count->setPopupMode(QToolButton::InstantPopup);
  count->setText(count_ < 99 ? arabicCount(count_, arabic_nouns::question)
                             : QStringLiteral(u"الكل (%1)").arg(fullPoolSize_));
  auto *menu = new QMenu(count);
  const QList<std::pair<QString, int>> choices = {
      {QStringLiteral(u"اختبار سريع (10 أسئلة)"), 10},
      {QStringLiteral(u"اختبار متوسط (15 سؤالاً)"), 15},
      {QStringLiteral(u"الاختبار الشامل الكامل (") + arabicCount(fullPoolSize_, arabic_nouns::question) + u')', 999}};
  for (const auto &[text, value] : choices) {
    const int v = value;
    connect(menu->addAction(text), &QAction::triggered, this, [this, v] { setCount(v); });
  }
  count->setMenu(menu);
  row->addWidget(count);
  col->addLayout(row);
  // A grade whose pool cannot fill the quiz asked for says so instead of quietly giving less.
  if (run_.total() == 0) {
    col->addWidget(
        StatusChip::container(QStringLiteral(u"لا توجد أسئلة متاحة لهذا الاختيار"), &StatusColors::warning, box));
  } else if (count_ < 999 && run_.total() < count_) {
    auto *note = StatusChip::container(QStringLiteral(u"لا يتوفر لهذا الاختيار سوى %1 من الأسئلة، فالاختبار أقصر من %2")
                                           .arg(run_.total())
                                           .arg(arabicCount(count_, arabic_nouns::question)),
                                       &StatusColors::warning, box);
    note->setObjectName(QStringLiteral("shortQuizNote"));
    col->addWidget(note);
  }
  return box;
}

QWidget *EnglishQuizPage::buildQuestionCard() {
  const QuizQuestion &q = *run_.current();
  const QColor accent = stageColor(stage_);
  auto *card = new CardFrame(this, 16);
  card->setObjectName(QStringLiteral("questionCard"));
  auto *col = new QVBoxLayout(card);
  auto *head = new QHBoxLayout;
  auto *position =
      textLabel(QStringLiteral(u"السؤال %1 من %2").arg(run_.index() + 1).arg(run_.total()), TextRole::label, card);
  position->setObjectName(QStringLiteral("questionPosition"));
  head->addWidget(position);
  head->addWidget(practice_widgets::tag(q.skill, accent, card));
  head->addStretch(1);
  auto *score = textLabel(QStringLiteral(u"النقاط: %1").arg(run_.score()), TextRole::label, card);
  score->setObjectName(QStringLiteral("scoreLabel"));
  head->addWidget(score);
  col->addLayout(head);
  auto *progress = new QProgressBar(card);
  progress->setTextVisible(false);
  progress->setFixedHeight(6);
  progress->setRange(0, run_.total());
  progress->setValue(run_.index() + 1);
  col->addWidget(progress);
  auto *questionRow = new QHBoxLayout;
  questionRow->setDirection(QBoxLayout::LeftToRight);
  auto *text = textLabel(q.q, TextRole::subtitle, card, true);
  text->setObjectName(QStringLiteral("questionText"));
  text->setLayoutDirection(Qt::LeftToRight);
  text->setAlignment(Qt::AlignLeft);
  questionRow->addWidget(text, 1);
  auto *speak = new QToolButton(card);
  speak->setText(QStringLiteral(u"🔊"));
  speak->setToolTip(QStringLiteral(u"نطق السؤال بالإنجليزية"));
  const QString spoken = QString(q.q).replace(QStringLiteral("___"), QStringLiteral("blank"));
  connect(speak, &QToolButton::clicked, this, [spoken] { runDetached(TtsService::speak(spoken)); });
  questionRow->addWidget(speak);
  col->addLayout(questionRow);
  const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
  for (int i = 0; i < q.options.size() && i < 4; ++i) {
    auto *option = new QPushButton(card);
    option->setObjectName(QStringLiteral("quizOption_%1").arg(i));
    const bool arabic = quizOptionIsArabic(q.options[i]);
    QString mark;
    AccentLook look = AccentLook::neutral;
    QColor color = accent;
    if (run_.answered()) {
      if (i == q.correctIndex) {
        mark = QStringLiteral(u"  ✓");
        look = AccentLook::tinted;
        color = QColor(ThemeAccents::mint);
      } else if (i == *run_.selected()) {
        mark = QStringLiteral(u"  ✗");
        look = AccentLook::tinted;
        color = QColor(ThemeAccents::coral);
      } else {
        mark = QStringLiteral(u"  ○");
      }
    }
    option->setText(letters[i] + QStringLiteral(".  ") + q.options[i] + mark);
    option->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    setTextOnReadingSide(option, ButtonPadding::roomy);
    applyAccentLook(option, color, look, {}, 10);
    const int index = i;
    connect(option, &QPushButton::clicked, this, [this, index] { submitOption(index); });
    col->addWidget(option);
  }
  if (run_.answered()) {
    auto *box = practice_widgets::tintedBox(QColor(ThemeAccents::gold), card);
    box->setObjectName(QStringLiteral("explanationPanel"));
    auto *bc = new QVBoxLayout(box);
    auto *explanation =
        textLabel(QStringLiteral(u"💡 ") + practice_text::formatBidiArabic(q.explanationAr), TextRole::body, box, true);
    explanation->setObjectName(QStringLiteral("explanationText"));
    bc->addWidget(explanation);
    auto *ask = new QPushButton(QStringLiteral(u"اسأل أمين المكتبة لشرح أعمق"), box);
    ask->setObjectName(QStringLiteral("askLibrarianButton"));
    applyAccentLook(ask, accent, AccentLook::outlined);
    const QString prompt = QStringLiteral(u"اشرح لي هذا السؤال بالتفصيل مع أمثلة إضافية:\n") + q.q +
                           QStringLiteral(u"\nالإجابة الصحيحة: ") + q.options.value(q.correctIndex);
    connect(ask, &QPushButton::clicked, this, [prompt] {
      if (StudyScreenHooks::current().explain) StudyScreenHooks::current().explain(prompt);
    });
    bc->addWidget(ask);
    col->addWidget(box);
    auto *next = new QPushButton(
        run_.isLast() ? QStringLiteral(u"عرض النتيجة النهائية") : QStringLiteral(u"السؤال التالي"), card);
    next->setObjectName(QStringLiteral("nextButton"));
    applyAccentLook(next, accent, AccentLook::filled);
    connect(next, &QPushButton::clicked, this, [this] { nextQuestion(); });
    col->addWidget(next);
  }
  return card;
}

QWidget *EnglishQuizPage::buildResultCard() {
  const int total = run_.total();
  const int score = run_.score();
  auto *card = new CardFrame(this, 16);
  card->setObjectName(QStringLiteral("resultCard"));
  auto *col = new QVBoxLayout(card);
  auto *icon = glyphLabel(score >= total / 2.0 ? QStringLiteral(u"🏆") : QStringLiteral(u"🤔"), 54, card);
  col->addWidget(icon);
  auto centred = [&](const QString &text, TextRole role, const QString &name) {
    auto *l = textLabel(text, role, card, true);
    l->setAlignment(Qt::AlignCenter);
    l->setObjectName(name);
    col->addWidget(l);
  };
  centred(QStringLiteral(u"نتيجتك في اختبار ") + stage_, TextRole::title, QStringLiteral("resultTitle"));
  centred(number_forms::fraction(score, total), TextRole::display, QStringLiteral("resultScore"));
  centred(QStringLiteral(u"النسبة المئوية: %1%").arg(percent(score, total)), TextRole::label,
          QStringLiteral("resultPercent"));
  centred(resultMessage(score, total), TextRole::body, QStringLiteral("resultMessage"));
  auto *buttons = new QHBoxLayout;
  auto *fresh = new QPushButton(QStringLiteral(u"نموذج جديد بأسئلة مختلفة"), card);
  fresh->setObjectName(QStringLiteral("newModelButton"));
  applyAccentLook(fresh, stageColor(stage_), AccentLook::filled, QStringLiteral("shuffle"));
  connect(fresh, &QPushButton::clicked, this, [this] { rebuildQuiz(true); });
  auto *again = new QPushButton(QStringLiteral(u"إعادة نفس الأسئلة"), card);
  again->setObjectName(QStringLiteral("repeatButton"));
  applyAccentLook(again, stageColor(stage_), AccentLook::outlined, QStringLiteral("undo"));
  connect(again, &QPushButton::clicked, this, [this] { rebuildQuiz(false); });
  buttons->addWidget(fresh);
  buttons->addWidget(again);
  col->addLayout(buttons);
  return card;
}

#include "moc_english_quiz_page.cpp"
