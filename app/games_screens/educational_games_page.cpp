#include "games_screens/educational_games_page.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/icon_badge.h"
#include "platform/ui/keyboard_press.h"
#include "platform/core/arabic_count.h"
#include "platform/core/number_forms.h"
#include "services/ai_failure_message.h"
#include "services/gemini_proxy_service.h"
#include "curriculum/bank_grade_info.h"
#include "curriculum/curriculum_map_service.h"
#include "curriculum/question_bank_hub_service.h"
#include "games/ai_game_content.h"
#include "games/classroom_picker_rules.h"
#include "games/educational_games_content_service.h"
#include "games/game_stars_store.h"
#include "games_screens/classroom_student_picker_sheet.h"
#include "games_screens/classroom_team_board.h"
#include "games_screens/game_content_editor_sheet.h"
#include "games_screens/game_sound.h"
#include "games_screens/game_screen_factory.h"
#include "platform/core/brand_colors.h"
#include "platform/core/theme_accents.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/text_limits.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/rating_stars.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_length_counter.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"
#include "services/app_audio_service.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"
#include "teacher_groups/teacher_groups_service.h"
#include "worksheets/certificates_and_honor_board_page.h"
#include "platform/ui/style_role.h"
#include "platform/ui/typed_length.h"

namespace {

int gamesLastUnit(const QString &gradeId) {
  const QList<CurriculumUnitMap> &units = CurriculumMapService::unitsFor(gradeId);
  return units.isEmpty() ? 6 : units.last().number;
}

QList<int> gamesUnitNumbers(const QString &gradeId) {
  QList<int> numbers;
  for (const CurriculumUnitMap &unit : CurriculumMapService::unitsFor(gradeId)) numbers.append(unit.number);
  if (numbers.isEmpty()) numbers = {1, 2, 3, 4, 5, 6};
  return numbers;
}

QString gamesPreferredGradeId() {
  const std::optional<GradeOption> grade = GradePreferenceService::currentGradeNotifier().value();
  return grade ? grade->gradeId : QString();
}

QPushButton *gamesPill(const QString &text, bool selected, const QColor &accent, const QString &name, QWidget *parent) {
  const ThemeColors colors = AppTheme::current();
  auto *pill = new QPushButton(text, parent);
  pill->setObjectName(name);
  pill->setProperty("selected", selected);
  setButtonFill(pill, selected ? accent : colors.pill, selected ? QColor(Qt::white) : colors.onPill, 14);
  return pill;
}

QScrollArea *gamesSidewaysRow(QWidget *content, int height, QWidget *parent) {
  auto *scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setFixedHeight(height);
  scroll->setWidget(content);
  makeScrollTransparent(scroll);
  return scroll;
}

// A game's tile: its two gradient colours (the catalogue's, the same in both modes), glyph,
// tagline, title, description and stars, in white.
class GameTile : public GradientCard {
 public:
  GameTile(const GameDefinition &game, int stars, bool teamMode, bool enoughContent, std::function<void()> onTap,
           QWidget *parent)
      : GradientCard({GradientCard::fixed(game.gradientStart), GradientCard::fixed(game.gradientEnd)}, From::topLeft,
                     parent),
        onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("game_card_") + game.id);
    setCursor(Qt::PointingHandCursor);
    keyboard_press::pressableByKeyboard(this, [this] {
      if (onTap_) onTap_();
    });
    setFixedHeight(184);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    auto *top = new QHBoxLayout;
    top->addWidget(glyphLabel(game.icon, 30, this));
    top->addStretch(1);
    top->addWidget(StatusChip::onPicture(game.tagline, this, 11));
    column->addLayout(top);
    column->addWidget(styledLabel(game.title, 16, QFont::Black, Qt::white, this));
    QLabel *description = styledLabel(game.description, 12, QFont::Normal, Qt::white, this);
    description->setWordWrap(true);
    column->addWidget(description, 1);
    auto *bottom = new QHBoxLayout;
    if (!enoughContent || teamMode) {
      QLabel *footerLabel =
          styledLabel(enoughContent ? QStringLiteral(u"جاهزة للفرق") : QStringLiteral(u"المحتوى الحالي لا يكفي"), 12,
                      QFont::Bold, Qt::white, this);
      footerLabel->setObjectName(QStringLiteral("game_card_footer"));
      bottom->addWidget(footerLabel);
    } else {
      auto *earned = new RatingStars(3, this);
      earned->setObjectName(QStringLiteral("game_card_stars"));
      earned->setStarSize(18);
      earned->setColor(QColor(BrandColors::paleAmber));
      earned->setFilled(stars);
      bottom->addWidget(earned);
    }
    bottom->addStretch(1);
    bottom->addWidget(styledLabel(QStringLiteral(u"▶"), 18, QFont::Bold, Qt::white, this));
    column->addLayout(bottom);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

EducationalGamesPage::EducationalGamesPage(EducationalGamesPageInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("educationalGamesPage"));
  setLayoutDirection(Qt::RightToLeft);
  // The AI button and the wait's row follow the AI request's wait.
  connect(&aiWait_, &CancellableWait::changed, this, &EducationalGamesPage::rebuild);
  selectedGradeId_ =
      EducationalGamesContentService::normalizeHubGradeId(inputs_.gradeId.value_or(gamesPreferredGradeId()));
  selectedUnitNumber_ = std::clamp(inputs_.unitNumber, 1, std::max(1, gamesLastUnit(selectedGradeId_)));
  selectedLesson_ = inputs_.lessonNumber;
  isTeamMode_ = inputs_.teamMode;
  preferredGroupId_ = inputs_.preferredGroupId;
  teams_ = new ClassroomTeams(this);
  connect(teams_, &ClassroomTeams::changed, this, [this] { rebuild(); });

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bar_ = new PageAppBar(QStringLiteral(u"ألعاب الدرس ومسابقات الفصل"), this);
  bar_->setSubtitle(QStringLiteral(u"ساحة تفاعلية مرتبطة بدروس المنهج ومجموعاتك"));
  QToolButton *picker = bar_->addIconAction(QStringLiteral("shuffle"), QStringLiteral(u"قرعة اختيار طالب عشوائي"),
                                            QStringLiteral("appbar_student_picker_btn"));
  connect(picker, &QToolButton::clicked, this, [this] { runDetached(openStudentPickerSheet()); });
  soundButton_ = bar_->addIconAction(QStringLiteral("volume_up"), QString(), QStringLiteral("appbar_sound_btn"));
  connect(soundButton_, &QToolButton::clicked, this, [] {
    Observable<bool> &sfx = AppAudioService::sfxEnabledNotifier();
    sfx.set(!sfx.value());
    if (sfx.value()) playGameSfx(QStringLiteral("click"));
  });
  AppAudioService::sfxEnabledNotifier().listen(this, [this](bool) { updateBarActions(); });
  editButton_ = bar_->addIconAction(QStringLiteral("edit"), QStringLiteral(u"مراجعة وتعديل محتوى اللعبة"),
                                    QStringLiteral("open_content_editor_btn"));
  connect(editButton_, &QToolButton::clicked, this, [this] { runDetached(openContentReviewSheet()); });
  layout->addWidget(bar_);
  const ScrollColumn scroll = scrollColumn(this, QMargins(16, 12, 16, 16));
  column_ = scroll.column;
  scrollArea_ = scroll.area;
  column_->setSpacing(12);
  layout->addWidget(scroll.area, 1);
  AppTheme::onSwitch(this, [this] { rebuild(); });
  rebuild();
  runDetached(loadData());
  runDetached(loadTeacherGroups());
}

int EducationalGamesPage::gridColumnsFor(int width) { return width >= 700 ? 3 : 2; }

void EducationalGamesPage::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  if (gridColumnsFor(width()) != gridColumns_) rebuild();
}

void EducationalGamesPage::updateBarActions() {
  const bool on = AppAudioService::sfxEnabledNotifier().value();
  soundButton_->setIcon(
      Icons::icon(on ? QStringLiteral("volume_up") : QStringLiteral("volume_off"), AppTheme::current().onBrand));
  soundButton_->setToolTip(on ? QStringLiteral(u"كتم المؤثرات الصوتية") : QStringLiteral(u"تفعيل المؤثرات الصوتية"));
  editButton_->setEnabled(content_.has_value());
}

QCoro::Task<> EducationalGamesPage::loadData() {
  QPointer<EducationalGamesPage> self(this);
  loading_ = true;
  rebuild();
  const GameContentBundle bundle =
      co_await EducationalGamesContentService::loadBundle(selectedGradeId_, selectedUnitNumber_, selectedLesson_);
  if (!self) co_return;
  stars_ = GameStarsStore::load(bundle.gradeId, bundle.unitNumber);
  content_ = bundle;
  curriculumContent_ = bundle;
  contentFromAi_ = false;
  loading_ = false;
  rebuild();
  emit contentLoaded();
}

QCoro::Task<> EducationalGamesPage::loadTeacherGroups() {
  QPointer<EducationalGamesPage> self(this);
  const QList<TeacherGroup> groups = co_await TeacherGroupsService::loadGroups();
  if (!self) co_return;
  preferredGroupId_ =
      ClassroomPickerRules::chooseGroup(groups, preferredGroupId_, selectedGradeId_, Clock::now().date(), true);
}

void EducationalGamesPage::selectGrade(const QString &gradeId) {
  if (gradeId.isEmpty() || gradeId == selectedGradeId_) return;
  playGameSfx(QStringLiteral("click"));
  selectedGradeId_ = gradeId;
  selectedUnitNumber_ = std::clamp(selectedUnitNumber_, 1, std::max(1, gamesLastUnit(gradeId)));
  selectedLesson_.reset();
  runDetached(loadData());
}

void EducationalGamesPage::selectUnit(int unitNumber) {
  playGameSfx(QStringLiteral("click"));
  selectedUnitNumber_ = unitNumber;
  selectedLesson_.reset();
  runDetached(loadData());
}

void EducationalGamesPage::selectLesson(std::optional<int> lessonNumber) {
  if (lessonNumber == selectedLesson_) return;
  playGameSfx(QStringLiteral("click"));
  selectedLesson_ = lessonNumber;
  runDetached(loadData());
}

void EducationalGamesPage::setTeamMode(bool teamMode) {
  playGameSfx(teamMode ? QStringLiteral("whistle") : QStringLiteral("click"));
  if (teamMode == isTeamMode_) return;
  isTeamMode_ = teamMode;
  rebuild();
}

TeamSession EducationalGamesPage::makeTeamSession() {
  if (!isTeamMode_) return nullptr;
  return std::make_shared<TeamSessionConfig>(teams_, selectedGradeId_, preferredGroupId_);
}

void EducationalGamesPage::pushScreen(QWidget *screen) {
  screen->setLayoutDirection(Qt::RightToLeft);
  if (Navigator *navigator = Navigator::root())
    navigator->push(screen);
  else
    delete screen;
}

void EducationalGamesPage::launchGame(const QString &gameId) {
  if (!content_) return;
  const GameDefinition &game = GameCatalogue::game(gameId);
  if (!GameCatalogue::hasEnoughContent(*content_, game.id)) {
    runDetached(offerOtherScope(game));
    return;
  }
  playGameSfx(QStringLiteral("magic"));
  QPointer<EducationalGamesPage> self(this);
  GameScreenInputs screen{*content_, makeTeamSession(), [self, id = game.id](int stars) {
                            if (self) runDetached(self->saveGameStars(id, stars));
                          }};
  pushScreen(makeGameScreen(game.id, std::move(screen)));
}

void EducationalGamesPage::launchQuickWarmUp() {
  const QString id = GameCatalogue::warmUpGameId(warmUpCounter_);
  ++warmUpCounter_;
  launchGame(id);
}

QCoro::Task<> EducationalGamesPage::offerOtherScope(GameDefinition game) {
  // Too little content for this game: say so and offer the whole unit or a game that has enough.
  const GameContentNeed need = GameCatalogue::contentNeed(game.id);
  auto *dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("gameNotEnoughContentDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(game.title);
  auto *layout = new QVBoxLayout(dialog);
  layout->addWidget(
      textLabel(QStringLiteral(u"المحتوى لا يكفي للعبة «%1»").arg(game.title), TextRole::title, dialog, true));
  layout->addWidget(textLabel(QStringLiteral(u"تحتاج اللعبة %1 %2 على الأقل، والمتاح في %3: %4.")
                                  .arg(need.minimum)
                                  .arg(GameCatalogue::contentKindLabel(need.kind), content_->scopeLabelAr())
                                  .arg(GameCatalogue::contentCount(*content_, need.kind)),
                              TextRole::body, dialog, true));
  if (selectedLesson_) {
    auto *whole = new QPushButton(QStringLiteral(u"العب على الوحدة كاملة"), dialog);
    whole->setObjectName(QStringLiteral("not_enough_whole_unit_btn"));
    QObject::connect(whole, &QPushButton::clicked, dialog,
                     [dialog] { DialogHelper::finish(dialog, QStringLiteral("@unit")); });
    layout->addWidget(whole);
  }
  int offered = 0;
  for (const GameDefinition &other : GameCatalogue::games()) {
    if (other.id == game.id || !GameCatalogue::hasEnoughContent(*content_, other.id) || offered == 3) continue;
    ++offered;
    auto *button = new QPushButton(QStringLiteral(u"العب «%1» بدلاً منها").arg(other.title), dialog);
    button->setObjectName(QStringLiteral("not_enough_play_") + other.id);
    QObject::connect(button, &QPushButton::clicked, dialog,
                     [dialog, id = other.id] { DialogHelper::finish(dialog, id); });
    layout->addWidget(button);
  }
  auto *close = new QPushButton(QStringLiteral(u"إغلاق"), dialog);
  setStyleRole(close, StyleRole::text);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  layout->addWidget(close);
  QPointer<EducationalGamesPage> self(this);
  const std::optional<QString> choice = co_await DialogHelper::ask<QString>(dialog);
  if (!self || !choice) co_return;
  if (*choice == QLatin1String("@unit"))
    selectLesson(std::nullopt);
  else
    launchGame(*choice);
}

QCoro::Task<> EducationalGamesPage::saveGameStars(QString gameId, int stars) {
  if (stars > stars_.value(gameId, 0)) {
    stars_.insert(gameId, stars);
    GameStarsStore::saveBest(selectedGradeId_, selectedUnitNumber_, gameId, stars);
    rebuild();
  }
  const std::optional<GameResultReport> report = GameResultReporter::reportFor(
      inputs_.assignmentCode.value_or(QString()), inputs_.studentName.value_or(QString()), stars);
  if (report) co_await sendReport(*report);
}

QCoro::Task<> EducationalGamesPage::sendReport(GameResultReport report) {
  // One finish is one report: a retry resends the same report, never a second while one is on
  // its way.
  if (reportsInFlight_.contains(report)) co_return;
  reportsInFlight_.append(report);
  QPointer<EducationalGamesPage> self(this);
  const GameReportOutcome outcome = co_await GameResultReporter::send(report);
  if (!self) co_return;
  reportsInFlight_.removeOne(report);
  const QString message = GameResultReporter::outcomeMessage(outcome, report);
  if (outcome == GameReportOutcome::failed) {
    SnackBar::show(message, SnackBarKind::error, 0, QStringLiteral(u"إعادة المحاولة"), [self, report] {
      if (self) runDetached(self->sendReport(report));
    });
  } else {
    SnackBar::show(message, outcome == GameReportOutcome::sent ? SnackBarKind::success : SnackBarKind::error);
  }
  emit gameReported(outcome);
}

void EducationalGamesPage::useContent(GameContentBundle bundle, bool fromAi) {
  content_ = std::move(bundle);
  contentFromAi_ = fromAi || contentFromAi_;
  rebuild();
}

void EducationalGamesPage::backToCurriculumContent() {
  if (!curriculumContent_) return;
  playGameSfx(QStringLiteral("click"));
  content_ = curriculumContent_;
  contentFromAi_ = false;
  rebuild();
}

QCoro::Task<> EducationalGamesPage::showAiCustomGameDialog() {
  if (!GeminiProxyService::isConfigured()) {
    // Nothing can be made without a configured proxy: said before the teacher types a lesson.
    SnackBar::show(GeminiProxyService::notConfiguredMessage(), SnackBarKind::info);
    co_return;
  }
  if (aiWait_.isRunning()) co_return;
  auto *dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("aiCustomGameDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"تخصيص أسئلة من نص درس"));
  dialog->setMinimumWidth(480);
  auto *layout = new QVBoxLayout(dialog);
  layout->addWidget(textLabel(dialog->windowTitle(), TextRole::title, dialog));
  layout->addWidget(captionLabel(QStringLiteral(u"اسم الدرس أو القاعدة"), dialog));
  auto *topic = new QLineEdit(dialog);
  topic->setObjectName(QStringLiteral("ai_topic_field"));
  topic->setPlaceholderText(QStringLiteral(u"مثال: Past Simple vs Past Continuous"));
  layout->addWidget(topic);
  layout->addWidget(captionLabel(QStringLiteral(u"الصق نص الدرس أو الكلمات المستهدفة"), dialog));
  auto *source = new QPlainTextEdit(dialog);
  source->setObjectName(QStringLiteral("ai_source_field"));
  source->setFixedHeight(source->fontMetrics().lineSpacing() * 5 + 16);
  layout->addWidget(source);
  layout->addWidget(new TextLengthCounter(source, AiGameContent::sourceTextMaxChars, dialog));
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
  setStyleRole(cancel, StyleRole::text);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto *go = new QPushButton(QStringLiteral(u"✨ توليد الآن"), dialog);
  go->setObjectName(QStringLiteral("ai_generate_btn"));
  QObject::connect(go, &QPushButton::clicked, dialog, [dialog, topic, source] {
    // A lesson longer than a request carries is refused here, while it can still be shortened.
    const QString refusal = text_limits::refusal(QStringLiteral(u"نص الدرس"), source->toPlainText().trimmed(),
                                                 AiGameContent::sourceTextMaxChars);
    if (!refusal.isEmpty()) {
      SnackBar::show(refusal, SnackBarKind::error);
      return;
    }
    DialogHelper::finish(dialog, QStringList{topic->text(), source->toPlainText()});
  });
  buttons->addWidget(cancel);
  buttons->addWidget(go);
  layout->addLayout(buttons);
  QPointer<EducationalGamesPage> self(this);
  const std::optional<QStringList> answer = co_await DialogHelper::ask<QStringList>(dialog);
  if (!self || !answer || answer->value(1).trimmed().isEmpty()) co_return;
  const QString gradeId = selectedGradeId_;
  const QString gradeLabel = content_ ? content_->gradeTitleAr : QStringLiteral(u"المنهج المعتمد");
  const QString title =
      answer->value(0).trimmed().isEmpty() ? QStringLiteral(u"درس مخصص بالذكاء") : answer->value(0).trimmed();
  QCoro::Task<AiReading<GameContentBundle>> work =
      AiGameContent::generateAiCustomBundle(gradeId, gradeLabel, answer->value(1).trimmed(), title);
  const std::optional<AiReading<GameContentBundle>> made =
      co_await awaitCancellable(&aiWait_, QStringLiteral(u"جارٍ تجهيز أسئلة الألعاب من درسك..."),
                                GeminiProxyService::defaultTimeoutMs, std::move(work));
  if (!self || !made) co_return;
  if (!made->refusal.isEmpty()) {
    SnackBar::show(made->refusal, SnackBarKind::error);
  } else if (!made->answered) {
    SnackBar::show(
        ai_failure_message::of(made->failure, QStringLiteral(u"تعذر الاتصال بخدمة الذكاء الاصطناعي حالياً، جرّب لاحقاً."),
                               QStringLiteral(u"بقي المحتوى الحالي كما هو؛ جرّب لاحقاً.")),
        SnackBarKind::error);
  } else if (!made->value) {
    SnackBar::show(made->leftOut.isEmpty()
                       ? QStringLiteral(u"لم يحمل رد الذكاء الاصطناعي أسئلة صالحة للألعاب، فبقي المحتوى الحالي كما"
                                        u" هو. حاول مرة أخرى.")
                       : made->leftOut.unusableSentence(arabic_nouns::listEntry) +
                             QStringLiteral(u" بقي المحتوى الحالي كما هو؛ حاول مرة أخرى."),
                   SnackBarKind::error);
  } else if (gradeId != selectedGradeId_) {
    offerAiContentOfOtherGrade(*made->value, made->leftOut.sentence(arabic_nouns::listEntry));
  } else {
    useAiContent(*made->value, made->leftOut.sentence(arabic_nouns::listEntry));
  }
}

void EducationalGamesPage::useAiContent(const GameContentBundle &made, const QString &leftOut) {
  playGameSfx(QStringLiteral("celebrate"));
  useContent(made, true);
  const QString done = QStringLiteral(u"تم تجهيز %1 و%2 من درسك بنجاح")
                           .arg(arabicCount(made.mcqs.size(), arabic_nouns::question),
                                arabicCount(made.vocab.size(), arabic_nouns::vocabularyItem));
  // What was left out is said with what is ready: a game short of its items has a reason.
  if (leftOut.isEmpty())
    SnackBar::show(done, SnackBarKind::success);
  else
    SnackBar::show(done + QStringLiteral(u". ") + leftOut, SnackBarKind::warning, 2 * SnackBar::defaultDurationMs);
}

// The stars of a game go to the grade on the page: content made for another grade waits for the
// teacher's word instead of taking the new grade's place.
void EducationalGamesPage::offerAiContentOfOtherGrade(const GameContentBundle &made, const QString &leftOut) {
  QPointer<EducationalGamesPage> self(this);
  SnackBar::show(QStringLiteral(u"وصلت أسئلة درسك المخصص بعد تغيير الصف، فلم تحل محل أسئلة الصف المفتوح الآن."),
                 SnackBarKind::info, SnackBar::untilDismissed, QStringLiteral(u"استخدامها الآن"),
                 [self, made, leftOut] {
                   if (self) self->useAiContent(made, leftOut);
                 });
}

QCoro::Task<> EducationalGamesPage::openContentReviewSheet() {
  if (!content_) co_return;
  QPointer<EducationalGamesPage> self(this);
  const std::optional<GameContentBundle> edited = co_await GameContentEditorSheet::open(this, *content_);
  if (!self || !edited) co_return;
  playGameSfx(QStringLiteral("like"));
  useContent(*edited, false);
}

QCoro::Task<> EducationalGamesPage::openStudentPickerSheet() {
  QPointer<EducationalGamesPage> self(this);
  const ClassroomStudentPickerSheet::GroupChanged remember = [self](const QString &groupId) {
    if (self) self->preferredGroupId_ = groupId;
  };
  const std::optional<QString> name = co_await ClassroomStudentPickerSheet::open(
      this, selectedGradeId_, preferredGroupId_, makeTeamSession(), remember);
  if (!self || !name || name->trimmed().isEmpty()) co_return;
  pickedStudentName_ = *name;
  rebuild();
}

QCoro::Task<> EducationalGamesPage::renameTeamDialog(int slot) {
  const ClassroomTeam team = teams_->allTeams().value(slot);
  auto *dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("renameTeamDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(dialog);
  layout->addWidget(textLabel(QStringLiteral(u"تعديل اسم الفريق (%1)").arg(team.id), TextRole::title, dialog));
  layout->addWidget(captionLabel(QStringLiteral(u"اسم الفريق الجديد"), dialog));
  auto *field = new QLineEdit(team.name, dialog);
  field->setObjectName(QStringLiteral("rename_team_field"));
  typed_length::limit(field, text_limits::kNameMaxChars, QStringLiteral(u"اسم الفريق"));
  layout->addWidget(field);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
  setStyleRole(cancel, StyleRole::text);
  cancel->setAutoDefault(false);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto *save = new QPushButton(QStringLiteral(u"حفظ"), dialog);
  save->setObjectName(QStringLiteral("rename_team_save_btn"));
  save->setAutoDefault(false);
  QObject::connect(save, &QPushButton::clicked, dialog,
                   [dialog, field] { DialogHelper::finish(dialog, field->text().trimmed()); });
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  layout->addLayout(buttons);
  field->setFocus();
  QPointer<EducationalGamesPage> self(this);
  const std::optional<QString> name = co_await DialogHelper::ask<QString>(dialog);
  if (self && name) teams_->renameTeam(slot, *name);
}

void EducationalGamesPage::announceWinningTeam() {
  playGameSfx(QStringLiteral("win"));
  const QList<ClassroomTeam> ranking = teams_->ranking();
  if (ranking.isEmpty()) return;
  const ClassroomTeam &winner = ranking.first();
  auto *dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("winnerDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setMinimumWidth(420);
  auto *layout = new QVBoxLayout(dialog);
  QLabel *title = textLabel(QStringLiteral(u"🏆 بطل المسابقة: فريق ") + winner.name, TextRole::title, dialog, true);
  title->setObjectName(QStringLiteral("winner_title"));
  layout->addWidget(title);
  if (content_)
    layout->addWidget(captionLabel(content_->gradeTitleAr + QStringLiteral(u" • ") + content_->scopeLabelAr(), dialog));
  static const QStringList medals{QStringLiteral(u"🥇"), QStringLiteral(u"🥈"), QStringLiteral(u"🥉")};
  for (int i = 0; i < ranking.size(); ++i) {
    const ClassroomTeam &team = ranking.at(i);
    auto *row = new CardFrame(dialog, 10);
    row->setFill(CardFrame::fixed(i == 0 ? QColor(ThemeAccents::gold) : team.color, i == 0 ? 0.18 : 0.08));
    if (i == 0) row->setBorder(CardFrame::fixed(QColor(ThemeAccents::gold)), 1.5);
    auto *line = new QHBoxLayout(row);
    line->addWidget(styledLabel(i < 3 ? medals.at(i) : QStringLiteral("#%1").arg(i + 1), 16, QFont::Bold,
                                AppTheme::current().onSurface, row));
    line->addWidget(styledLabel(QStringLiteral(u"فريق ") + team.name, 14, QFont::Bold, team.color, row), 1);
    line->addWidget(styledLabel(arabicCount(team.score, arabic_nouns::point), 14, QFont::Bold, team.color, row));
    layout->addWidget(row);
  }
  auto *buttons = new QHBoxLayout;
  auto *certificate = new QPushButton(QStringLiteral(u"إصدار شهادة للفائز"), dialog);
  certificate->setObjectName(QStringLiteral("winner_certificate_btn"));
  auto *congrats = new QPushButton(QStringLiteral(u"🎉 مبروك للأبطال"), dialog);
  QObject::connect(congrats, &QPushButton::clicked, dialog, [dialog] {
    playGameSfx(QStringLiteral("celebrate"));
    dialog->reject();
  });
  QPointer<EducationalGamesPage> self(this);
  QObject::connect(certificate, &QPushButton::clicked, dialog, [dialog, self, ranking] {
    dialog->reject();
    if (!self) return;
    const std::optional<GameContentBundle> &bundle = self->content_;
    const ClassroomTeam &first = ranking.first();
    CertificatesPageInputs in;
    in.initialTab = 0;
    in.contextTitle = bundle ? bundle->gradeTitleAr + QStringLiteral(u" — ") + bundle->scopeLabelAr()
                             : QStringLiteral(u"مسابقة الفصل للغة الإنجليزية");
    CertificateRecipient recipient;
    recipient.name = QStringLiteral(u"فريق ") + first.name;
    recipient.achievement = QStringLiteral(u"المركز الأول • ") + arabicCount(first.score, arabic_nouns::point);
    recipient.reason = QStringLiteral(u"للفوز بالمركز الأول في مسابقة الفصل التفاعلية للغة الإنجليزية");
    recipient.group = bundle ? bundle->gradeTitleAr : QString();
    in.recipients = QList<CertificateRecipient>{recipient};
    QList<HonorBoardEntry> entries;
    for (int i = 0; i < ranking.size(); ++i) {
      entries.append({i + 1, QStringLiteral(u"فريق ") + ranking.at(i).name,
                      arabicCount(ranking.at(i).score, arabic_nouns::point),
                      i == 0 ? QStringLiteral(u"بطل المسابقة") : QStringLiteral(u"منافس متميز")});
    }
    in.honorEntries = entries;
    self->pushScreen(new CertificatesAndHonorBoardPage(std::move(in)));
  });
  buttons->addWidget(certificate);
  buttons->addWidget(congrats);
  layout->addLayout(buttons);
  runDetached([](QDialog *dialog) -> QCoro::Task<> { co_await DialogHelper::run(dialog); }(dialog));
}

void EducationalGamesPage::rebuild() {
  updateBarActions();
  // The rebuilt column keeps the place the user scrolled to.
  const int scrolled = scrollArea_->verticalScrollBar()->value();
  QTimer::singleShot(0, scrollArea_, [area = scrollArea_, scrolled] { area->verticalScrollBar()->setValue(scrolled); });
  clearLayout(column_);
  if (loading_ && !content_) {
    QLabel *busy = captionLabel(QStringLiteral(u"جارٍ تجهيز محتوى الألعاب..."), this);
    busy->setObjectName(QStringLiteral("games_loading"));
    busy->setAlignment(Qt::AlignCenter);
    column_->addStretch(1);
    column_->addWidget(busy);
    column_->addStretch(1);
    return;
  }
  column_->addWidget(buildSelectorCard());
  column_->addWidget(buildPlayModeSwitcher());
  if (isTeamMode_) {
    QPointer<EducationalGamesPage> self(this);
    ClassroomTeamBoardActions actions;
    actions.openStudentPicker = [self] {
      if (self) runDetached(self->openStudentPickerSheet());
    };
    actions.announceWinner = [self] {
      if (self) self->announceWinningTeam();
    };
    actions.renameTeam = [self](int slot) {
      if (self) runDetached(self->renameTeamDialog(slot));
    };
    column_->addWidget(new ClassroomTeamBoard(
        teams_, pickedStudentName_, showTeamSettings_,
        [self](bool open) {
          if (!self) return;
          self->showTeamSettings_ = open;
          self->rebuild();
        },
        std::move(actions), this));
  } else if (pickedStudentName_) {
    auto *banner = new CardFrame(this, 12);
    banner->setObjectName(QStringLiteral("picked_student_banner"));
    banner->setStatus(&StatusColors::warning);
    auto *row = new QHBoxLayout(banner);
    auto *dice = new IconBadge(22, banner);
    dice->setAccent(statusColors(AppTheme::isDark()).warning.accent, IconBadge::Fill::tinted, 0);
    dice->setIconName(QStringLiteral("casino"), 20);
    row->addWidget(dice);
    row->addWidget(
        textLabel(QStringLiteral(u"الطالب المختار بالقرعة: ") + *pickedStudentName_, TextRole::label, banner), 1);
    auto *again = new QPushButton(QStringLiteral(u"سحب آخر"), banner);
    setStyleRole(again, StyleRole::text);
    connect(again, &QPushButton::clicked, this, [this] { runDetached(openStudentPickerSheet()); });
    row->addWidget(again);
    column_->addWidget(banner);
  }
  column_->addWidget(buildGamesSection());
  column_->addStretch(1);
}

QWidget *EducationalGamesPage::buildSelectorCard() {
  const ThemeColors colors = AppTheme::current();
  auto *card = new CardFrame(this, 16);
  card->setObjectName(QStringLiteral("games_selector_card"));
  card->setFill([](const ThemeColors &c) { return c.brand; });
  card->setTextColor([](const ThemeColors &c) { return c.onBrand; });
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);

  auto *first = new QHBoxLayout;
  auto *gradeColumn = new QVBoxLayout;
  const QString preferred = gamesPreferredGradeId();
  QList<BankGradeInfo> grades = QuestionBankHubService::getGradesForUser(UserRoleService::isTeacher(), preferred);
  const auto hasSelected = [&] {
    return std::any_of(grades.begin(), grades.end(),
                       [&](const BankGradeInfo &g) { return g.hubId == selectedGradeId_; });
  };
  if (!hasSelected()) {
    for (const BankGradeInfo &g : QuestionBankHubService::supportedGrades()) {
      if (g.hubId == selectedGradeId_) grades.prepend(g);
    }
  }
  if (grades.size() < 2) {
    const QString title = grades.isEmpty() ? selectedGradeId_ : grades.first().titleAr;
    QLabel *label = styledLabel(title, 16, QFont::Black, colors.onBrand, card);
    label->setObjectName(QStringLiteral("games_grade_title"));
    gradeColumn->addWidget(label);
  } else {
    auto *menu = new QComboBox(card);
    menu->setObjectName(QStringLiteral("games_grade_menu"));
    for (const BankGradeInfo &g : std::as_const(grades)) menu->addItem(g.titleAr, g.hubId);
    menu->setCurrentIndex(std::max(0, menu->findData(selectedGradeId_)));
    connect(menu, &QComboBox::activated, this,
            [this, menu](int index) { selectGrade(menu->itemData(index).toString()); });
    gradeColumn->addWidget(menu);
  }
  QString scope;
  if (!content_)
    scope = QStringLiteral("Unit %1").arg(selectedUnitNumber_);
  else if (selectedLesson_ && !content_->lessonTitleEn.isEmpty() && !contentFromAi_)
    scope = QStringLiteral("U%1 • L%2: %3").arg(selectedUnitNumber_).arg(*selectedLesson_).arg(content_->lessonTitleEn);
  else
    scope = content_->unitLabel;
  QLabel *scopeLabel = styledLabel(scope, 13, QFont::DemiBold, colors.onBrandVariant, card);
  scopeLabel->setObjectName(QStringLiteral("games_scope_line"));
  scopeLabel->setLayoutDirection(Qt::LeftToRight);
  gradeColumn->addWidget(scopeLabel);
  first->addLayout(gradeColumn, 1);
  int total = 0;
  for (int value : std::as_const(stars_)) total += value;
  QLabel *starPill =
      styledLabel(QStringLiteral(u"★ ") + number_forms::fraction(total, GameCatalogue::games().size() * 3), 14,
                  QFont::Bold, colors.brandAccent, card);
  starPill->setObjectName(QStringLiteral("games_star_total"));
  first->addWidget(starPill, 0, Qt::AlignTop);
  column->addLayout(first);

  auto *unitsHost = new QWidget(card);
  auto *units = new QHBoxLayout(unitsHost);
  units->setContentsMargins(0, 0, 0, 0);
  units->setSpacing(6);
  for (int n : gamesUnitNumbers(selectedGradeId_)) {
    QPushButton *chip = gamesPill(QStringLiteral("Unit %1").arg(n), n == selectedUnitNumber_,
                                  QColor(ThemeAccents::amber), QStringLiteral("unit_chip_%1").arg(n), unitsHost);
    connect(chip, &QPushButton::clicked, this, [this, n] { selectUnit(n); });
    units->addWidget(chip);
  }
  units->addStretch(1);
  column->addWidget(gamesSidewaysRow(unitsHost, 44, card));

  const QList<CurriculumLesson> lessons = CurriculumMapService::lessonsFor(selectedGradeId_, selectedUnitNumber_);
  if (!lessons.isEmpty()) {
    auto *lessonsHost = new QWidget(card);
    auto *row = new QHBoxLayout(lessonsHost);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QPushButton *all = gamesPill(QStringLiteral(u"الوحدة كاملة"), !selectedLesson_, QColor(ThemeAccents::emerald),
                                 QStringLiteral("lesson_chip_all"), lessonsHost);
    connect(all, &QPushButton::clicked, this, [this] { selectLesson(std::nullopt); });
    row->addWidget(all);
    for (const CurriculumLesson &lesson : lessons) {
      const int n = lesson.number;
      QPushButton *pill =
          gamesPill(QStringLiteral("Lesson %1").arg(n), selectedLesson_ == n, QColor(ThemeAccents::emerald),
                    QStringLiteral("lesson_chip_%1").arg(n), lessonsHost);
      connect(pill, &QPushButton::clicked, this, [this, n] { selectLesson(n); });
      row->addWidget(pill);
    }
    row->addStretch(1);
    column->addWidget(gamesSidewaysRow(lessonsHost, 44, card));
  }

  auto *actions = new QHBoxLayout;
  auto *warmUp = new QPushButton(QStringLiteral(u"⚡ تحدّي 5 دقائق سريع"), card);
  warmUp->setObjectName(QStringLiteral("quick_warmup_btn"));
  warmUp->setEnabled(content_.has_value());
  setButtonFill(warmUp, colors.brandAccent, colors.brand, 12);
  connect(warmUp, &QPushButton::clicked, this, [this] { launchQuickWarmUp(); });
  actions->addWidget(warmUp, 2);
  auto *ai =
      new QPushButton(aiWait_.isRunning() ? QStringLiteral(u"جارٍ...") : QStringLiteral(u"✨ من نص بالذكاء"), card);
  ai->setObjectName(QStringLiteral("ai_custom_content_btn"));
  ai->setEnabled(!aiWait_.isRunning());
  setButtonFill(ai, QColor(ThemeAccents::brightIndigo), Qt::white, 12);
  connect(ai, &QPushButton::clicked, this, [this] { runDetached(showAiCustomGameDialog()); });
  actions->addWidget(ai, 1);
  if (contentFromAi_) {
    auto *back = new QPushButton(QStringLiteral(u"↩ العودة لمحتوى المنهج"), card);
    back->setObjectName(QStringLiteral("back_to_curriculum_btn"));
    setButtonFill(back, QColor(ThemeAccents::deepTeal), Qt::white, 12);
    connect(back, &QPushButton::clicked, this, [this] { backToCurriculumContent(); });
    actions->addWidget(back, 1);
  }
  auto *review = new QToolButton(card);
  review->setObjectName(QStringLiteral("review_content_btn"));
  review->setText(QStringLiteral(u"⚙"));
  review->setToolTip(QStringLiteral(u"مراجعة وتعديل الأسئلة"));
  review->setEnabled(content_.has_value());
  connect(review, &QToolButton::clicked, this, [this] { runDetached(openContentReviewSheet()); });
  actions->addWidget(review);
  column->addLayout(actions);
  column->addWidget(aiWait_.newView(card));
  return card;
}

QWidget *EducationalGamesPage::buildPlayModeSwitcher() {
  auto *host = new QWidget(this);
  auto *row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  QPushButton *solo = gamesPill(QStringLiteral(u"👤 لعب فردي"), !isTeamMode_, QColor(ThemeAccents::emerald),
                                QStringLiteral("mode_solo_btn"), host);
  QPushButton *team = gamesPill(QStringLiteral(u"👥 مسابقة الفرق في الفصل"), isTeamMode_,
                                QColor(ThemeAccents::brightIndigo), QStringLiteral("mode_team_btn"), host);
  solo->setMinimumHeight(40);
  team->setMinimumHeight(40);
  connect(solo, &QPushButton::clicked, this, [this] { setTeamMode(false); });
  connect(team, &QPushButton::clicked, this, [this] { setTeamMode(true); });
  row->addWidget(solo, 1);
  row->addWidget(team, 1);
  return host;
}

QWidget *EducationalGamesPage::buildGamesSection() {
  const ThemeColors colors = AppTheme::current();
  auto *host = new QWidget(this);
  auto *column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  const QList<GameDefinition> shown = GameCatalogue::gamesOf(category_);
  auto *heading = new QHBoxLayout;
  heading->addWidget(
      textLabel(QStringLiteral(u"🎮 الألعاب التفاعلية (%1)").arg(shown.size()), TextRole::subtitle, host));
  heading->addStretch(1);
  if (content_) {
    QLabel *sizes = captionLabel(arabicCount(content_->mcqs.size(), arabic_nouns::question) + QStringLiteral(u" • ") +
                                     arabicCount(content_->vocab.size(), arabic_nouns::word),
                                 host);
    sizes->setObjectName(QStringLiteral("games_content_sizes"));
    heading->addWidget(sizes);
  }
  column->addLayout(heading);

  auto *tabsHost = new QWidget(host);
  auto *tabs = new QHBoxLayout(tabsHost);
  tabs->setContentsMargins(0, 0, 0, 0);
  tabs->setSpacing(6);
  for (const GameCategoryInfo &info : GameCatalogue::categories()) {
    const int count = static_cast<int>(GameCatalogue::gamesOf(info.category).size());
    QPushButton *tab = gamesPill(QStringLiteral("%1 %2 (%3)").arg(info.icon, info.label).arg(count),
                                 info.category == category_, colors.brand, QStringLiteral("cat_") + info.key, tabsHost);
    const GameCategory category = info.category;
    connect(tab, &QPushButton::clicked, this, [this, category] {
      playGameSfx(QStringLiteral("click"));
      category_ = category;
      rebuild();
    });
    tabs->addWidget(tab);
  }
  tabs->addStretch(1);
  column->addWidget(gamesSidewaysRow(tabsHost, 44, host));

  auto *grid = new QGridLayout;
  grid->setSpacing(10);
  gridColumns_ = gridColumnsFor(width());
  const int columns = gridColumns_;
  for (int i = 0; i < shown.size(); ++i) {
    const GameDefinition &game = shown.at(i);
    const bool enough = !content_ || GameCatalogue::hasEnoughContent(*content_, game.id);
    auto *tile = new GameTile(
        game, stars_.value(game.id, 0), isTeamMode_, enough, [this, id = game.id] { launchGame(id); }, host);
    grid->addWidget(tile, i / columns, i % columns);
  }
  column->addLayout(grid);
  return host;
}

#include "moc_educational_games_page.cpp"
