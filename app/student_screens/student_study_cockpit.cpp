/*
 * Builds the student's study page as one scrolling column and keeps it in step with a single
 * position: grade, unit and lesson. Grade chips, the two step buttons, the lesson picker and a
 * change of the app-wide preferred grade each alter that position and end in refreshLesson, which
 * redraws what depends on it. Choices made on the page are also written to the preferred grade,
 * whose notifier calls back here, so the position has to be updated before that write. The other
 * buttons run callbacks handed in through the inputs, and an empty callback makes its button do
 * nothing.
 */
#include "student_screens/student_study_cockpit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

#include "platform/core/bidi_text.h"
#include "platform/core/brand_colors.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/core/number_forms.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_section_header.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/divider.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/reading_direction.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/icons.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "platform/ui/tile_look.h"
#include "services/grade_preference_service.h"
#include "student_screens/cockpit_lesson_picker.h"
#include "platform/ui/style_role.h"

namespace {
// Makes the page's plain button with a hand cursor and a height of at least 44. The action is
// moved into the click handler and tested there, so callers may pass an empty function straight
// from the inputs.
QPushButton *actionButton(const QString &text, const QString &name, std::function<void()> action, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(44);
  QObject::connect(button, &QPushButton::clicked, parent, [action = std::move(action)] {
    if (action) action();
  });
  return button;
}

// Wraps by default, so long Arabic text grows downwards instead of widening the page; a caller
// that needs a single line turns wrapping off afterwards.
QLabel *label(const QString &text, QWidget *parent, TextRole role = TextRole::body) {
  auto *l = new QLabel(text, parent);
  l->setWordWrap(true);
  setTextRole(l, role);
  return l;
}

// Reads the app-wide preference and maps it to a grade the curriculum uses. With no preference set
// it passes an empty id, leaving the choice of grade to curriculumGradeFor.
QString preferredCurriculumGrade() {
  const auto &preferred = GradePreferenceService::currentGradeNotifier().value();
  return CockpitCurriculum::curriculumGradeFor(preferred ? preferred->gradeId : QString());
}

// One row of the tools table. The pointers refer to string literals, so copying a row is cheap and
// nothing has to be freed; the text becomes QString when the tile is built, and name becomes the
// button's object name.
struct ToolTile {
  const char16_t *badge;
  const char16_t *title;
  const char16_t *subtitle;
  QRgb color;
  const char *name;
  const char *icon;
};
}  // namespace

// The builders create the widgets empty, and refreshLesson fills them at the end, so it has to
// come after all of them. The starting lesson is the one the curriculum recommends for the
// preferred grade.
StudentStudyCockpit::StudentStudyCockpit(StudentStudyCockpitInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("studentStudyCockpit"));
  setLayoutDirection(Qt::RightToLeft);
  gradeId_ = preferredCurriculumGrade();
  const CockpitPosition start = CockpitCurriculum::current().recommended(gradeId_);
  unitNumber_ = start.unit;
  lessonNumber_ = start.lesson;

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  outer->addWidget(scroll);
  auto *body = new QWidget(scroll);
  auto *column = new QVBoxLayout(body);
  column->setSpacing(12);
  column->addWidget(buildHero(body));
  // The card is optional. Adding it to the column makes it a child of the page body, which from
  // then on deletes it.
  if (inputs_.countdownCard) column->addWidget(inputs_.countdownCard);
  column->addWidget(buildRibbon(body));
  column->addWidget(buildLessonCard(body));
  column->addWidget(buildTools(body));
  column->addStretch(1);
  scroll->setWidget(body);

  // Keeps the scroll offset outside the page, so a rebuilt page can open where the last one stood.
  // Before layout the bar's range is empty and a value set then would be clamped to 0, so the
  // offset is put back when the range changes. The keeper is held by plain pointer and must
  // outlive this page.
  if (ScrollPositionKeeper *keeper = inputs_.scrollKeeper) {
    QScrollBar *bar = scroll->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [bar, keeper] { bar->setValue(keeper->offset); });
    connect(bar, &QScrollBar::valueChanged, this, [keeper](int value) { keeper->offset = value; });
  }
  // This also fires for the grade the page itself saves; onGlobalGradeChanged tells the two cases
  // apart.
  GradePreferenceService::currentGradeNotifier().listen(this, [this] { onGlobalGradeChanged(); });
  // The desktop's pull to refresh.
  auto *reload = new QShortcut(QKeySequence::Refresh, this);
  connect(reload, &QShortcut::activated, this, [this] {
    if (inputs_.refresh) runDetached(inputs_.refresh());
  });
  // The chip and step button colours are computed inside refreshLesson from the current theme, so
  // a theme change has to run it again.
  AppTheme::follow(this, [this] { refreshLesson(); });
  // buildTools makes the tiles but gives them no grid cell. This places them once, before the
  // first resize event picks the column count by width.
  layoutTools(2);
  refreshLesson();
}

// Builds the top card: title, grade and week line, two entry buttons and two counters. The grade
// and week line starts empty and is filled by refreshLesson.
QWidget *StudentStudyCockpit::buildHero(QWidget *parent) {
  // The brand's navy into a lighter tone of it, in both modes, with white text.
  const QColor brand(BrandColors::navy);
  auto *hero = new GradientCard({GradientCard::fixed(brand), GradientCard::fixed(brand.lighter(135))},
                                GradientCard::From::topLeft, parent, 18);
  hero->setObjectName(QStringLiteral("cockpitHero"));
  auto *column = new QVBoxLayout(hero);
  auto *top = new QHBoxLayout;
  auto *icon = new QLabel(hero);
  icon->setPixmap(Icons::pixmap(QStringLiteral("school"), Qt::white, 30));
  top->addWidget(icon);
  auto *titles = new QVBoxLayout;
  titles->addWidget(label(QStringLiteral(u"التدريب والمذاكرة الذكية"), hero, TextRole::title));
  heroLine_ = label(QString(), hero);
  heroLine_->setObjectName(QStringLiteral("heroLine"));
  titles->addWidget(heroLine_);
  top->addLayout(titles, 1);
  column->addLayout(top);
  auto *buttons = new QHBoxLayout;
  auto *code = actionButton(QStringLiteral(u"دخول بكود"), QStringLiteral("enterByCode"), inputs_.enterByCode, hero);
  applyAccentLook(code, QColor(ThemeAccents::emerald), AccentLook::filled, QStringLiteral("badge"));
  buttons->addWidget(code);
  auto *librarian =
      actionButton(QStringLiteral(u"أمين المكتبة"), QStringLiteral("aiLibrarian"), inputs_.aiLibrarian, hero);
  applyAccentLook(librarian, Qt::white, AccentLook::overlay, QStringLiteral("auto_awesome"));
  buttons->addWidget(librarian);
  column->addLayout(buttons);
  column->addWidget(new Divider(hero));
  auto *metrics = new QHBoxLayout;
  // Both counts are written into the button text once, here. refreshLesson does not touch them, so
  // a changed count shows only on a newly built page.
  auto *downloads = actionButton(QStringLiteral(u"ملفات أوفلاين\n%1").arg(inputs_.downloadsCount),
                                 QStringLiteral("downloadsMetric"), inputs_.openDownloads, hero);
  auto *words = actionButton(QStringLiteral(u"دفتر كلماتي\n") + arabicCount(inputs_.wordbookCount, arabic_nouns::word),
                             QStringLiteral("wordbookMetric"), inputs_.openWordbook, hero);
  for (QPushButton *metric : {downloads, words}) {
    applyAccentLook(metric, Qt::white, AccentLook::overlay);
    metrics->addWidget(metric);
  }
  column->addLayout(metrics);
  return hero;
}

// Builds the sideways row of grade chips, one for each grade id the curriculum lists, in its
// order. The vertical bar is off and the height is fixed at the 36 of a chip plus 14 spare, so a
// row that is too long scrolls horizontally.
QWidget *StudentStudyCockpit::buildRibbon(QWidget *parent) {
  auto *scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("gradeRibbon"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setFixedHeight(36 + 14);
  auto *strip = new QWidget(scroll);
  auto *row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(7);
  for (const QString &id : CockpitCurriculum::current().gradeIds()) {
    auto *chip = new QPushButton(CockpitCurriculum::shortLabel(id), strip);
    chip->setObjectName(QStringLiteral("grade_") + id);
    // refreshLesson compares this property with the grade in use to decide which chip is on, so it
    // must hold the same id the click handler sends.
    chip->setProperty("gradeId", id);
    // A click toggles a checkable button by itself, so pressing the chip already on would switch
    // it off. The click then reaches refreshLesson, which sets the checked state of each chip
    // again from gradeId_.
    chip->setCheckable(true);
    chip->setFixedHeight(36);
    chip->setIconSize(QSize(8, 8));
    chip->setCursor(Qt::PointingHandCursor);
    connect(chip, &QPushButton::clicked, this, [this, id] { selectGrade(id); });
    row->addWidget(chip);
    gradeChips_.push_back(chip);
  }
  row->addStretch(1);
  scroll->setWidget(strip);
  return scroll;
}

// Builds the weekly lesson card: heading, progress, stepper, objective and practice buttons.
// Widgets whose content depends on the lesson are kept in members and left empty here for
// refreshLesson.
QWidget *StudentStudyCockpit::buildLessonCard(QWidget *parent) {
  auto *card = new QWidget(parent);
  card->setObjectName(QStringLiteral("weeklyLessonCard"));
  setStyleRole(card, StyleRole::card);
  auto *column = new QVBoxLayout(card);
  auto *header = new QHBoxLayout;
  auto *titles = new QVBoxLayout;
  titles->addWidget(label(QStringLiteral(u"مذاكرة هذا الأسبوع"), card, TextRole::subtitle));
  auto *line = label(QStringLiteral(u"مرتبط تلقائياً بتوزيعة منهجك الرسمي"), card);
  setStyleRole(line, StyleRole::secondaryText);
  titles->addWidget(line);
  header->addLayout(titles, 1);
  // Shared by the two buttons that open the lesson picker; the guarded pointer turns null if the
  // page is deleted, and the click then does nothing.
  QPointer<StudentStudyCockpit> self(this);
  auto *change = actionButton(
      QStringLiteral(u"تغيير ▾"), QStringLiteral("changeLesson"),
      [self] {
        if (self) runDetached(self->showLessonPickerSheet());
      },
      card);
  setStyleRole(change, StyleRole::text);
  header->addWidget(change, 0, Qt::AlignTop);
  column->addLayout(header);

  progressBar_ = new QProgressBar(card);
  progressBar_->setObjectName(QStringLiteral("lessonProgressBar"));
  // A thousand steps let the bar move by a tenth of a percent: a fraction of 0.256 becomes 256.
  progressBar_->setRange(0, 1000);
  progressBar_->setTextVisible(false);
  progressBar_->setFixedHeight(8);
  column->addWidget(progressBar_);
  progressText_ = label(QString(), card);
  progressText_->setObjectName(QStringLiteral("lessonProgress"));
  column->addWidget(progressText_);

  auto *stepper = new QHBoxLayout;
  // The arrow text is chosen once from the card's layout direction, which comes from the page. The
  // direction therefore has to be set before the card is built, as the constructor does.
  previous_ = actionButton(
      chevronText(Heading::back, card->layoutDirection()), QStringLiteral("previousLesson"), [this] { stepPrevious(); },
      card);
  next_ = actionButton(
      chevronText(Heading::forward, card->layoutDirection()), QStringLiteral("nextLesson"), [this] { stepNext(); },
      card);
  middle_ = actionButton(
      QString(), QStringLiteral("lessonMiddle"),
      [self] {
        if (self) runDetached(self->showLessonPickerSheet());
      },
      card);
  // Two lines of bold text and the button's padding: less cuts the first and last line.
  middle_->setMinimumHeight(64);
  // The arrows keep a fixed width and the middle button, with stretch 1, takes the rest, so the
  // arrows do not shift when the lesson title changes length.
  for (QPushButton *b : {previous_, next_}) b->setFixedWidth(44);
  stepper->addWidget(previous_);
  stepper->addWidget(middle_, 1);
  stepper->addWidget(next_);
  column->addLayout(stepper);
  objective_ = label(QString(), card);
  objective_->setObjectName(QStringLiteral("lessonObjective"));
  column->addWidget(objective_);

  column->addWidget(actionButton(
      QStringLiteral(u"تدرّب الآن على بنك أسئلة الوحدة"), QStringLiteral("questionBank"),
      [this] {
        if (inputs_.questionBank) inputs_.questionBank(gradeId_);
      },
      card));
  auto *three = new QHBoxLayout;
  // Turns a pointer to one of the input callbacks into a click handler. Grade and unit are read at
  // the moment of the click, not when the button is built, so after stepping from unit 2 to unit 3
  // the same button passes 3.
  auto withUnit = [this](std::function<void(const QString &, int)> StudentStudyCockpitInputs::*member) {
    return [this, member] {
      if (inputs_.*member) (inputs_.*member)(gradeId_, unitNumber_);
    };
  };
  three->addWidget(actionButton(QStringLiteral(u"تسميع الكلمات"), QStringLiteral("dictation"),
                                withUnit(&StudentStudyCockpitInputs::dictation), card));
  three->addWidget(actionButton(QStringLiteral(u"لعبة الدرس"), QStringLiteral("games"),
                                withUnit(&StudentStudyCockpitInputs::games), card));
  three->addWidget(actionButton(QStringLiteral(u"كبسولة A4"), QStringLiteral("unitRevision"),
                                withUnit(&StudentStudyCockpitInputs::unitRevision), card));
  column->addLayout(three);
  return card;
}

// Builds the tools section: four tiles and one wide button. The tiles are only collected in tiles_
// here, because their cells depend on the column count that layoutTools is given.
QWidget *StudentStudyCockpit::buildTools(QWidget *parent) {
  auto *section = new QWidget(parent);
  auto *column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new AppSectionHeader(QStringLiteral(u"أدوات التفوق والمذاكرة"),
                                         QStringLiteral(u"القواميس والمهارات وتنظيم وقتك"), QStringLiteral("grid_view"),
                                         QColor(ThemeAccents::navy), section));

  const ToolTile tiles[] = {
      {u"مهارات", u"استوديو مهارات الامتحان", u"البراجراف • المحادثة • Rewrite", ThemeAccents::brightIndigo,
       "examSkills", "edit"},
      {u"صوتي", u"القاموس الناطق للمناهج", u"نطق كلمات كل درس تلقائياً", ThemeAccents::deepTeal, "talkingDictionary",
       "volume_up"},
      {u"معجم", u"القاموس الإنجليزي الشامل", u"بحث عربي/إنجليزي وتصريفات", ThemeAccents::navy, "englishDictionary",
       "menu_book"},
      {u"سريع", u"الاختبارات الفورية السريعة", u"تدريب سريع بتصحيح فوري", ThemeAccents::emerald, "quickQuizzes",
       "bolt"},
  };
  // Runs parallel to the tiles table: entry i is the action of tile i. A tile added, removed or
  // moved above needs the same change here and in the loop's count of 4.
  const std::function<void()> actions[] = {
      [this] {
        if (inputs_.examSkills) inputs_.examSkills(gradeId_, unitNumber_);
      },
      [this] {
        if (inputs_.talkingDictionary) inputs_.talkingDictionary();
      },
      [this] {
        if (inputs_.englishDictionary) inputs_.englishDictionary();
      },
      [this] {
        if (inputs_.quickQuizzes) inputs_.quickQuizzes();
      },
  };
  toolGrid_ = new QGridLayout;
  toolGrid_->setSpacing(10);
  for (int i = 0; i < 4; ++i) {
    const ToolTile &t = tiles[i];
    const QColor color(t.color);
    // The button has no text of its own; its content is a layout of child widgets laid over it.
    auto *tile = actionButton(QString(), QString::fromLatin1(t.name), actions[i], section);
    tile->setFixedHeight(116);
    auto *inside = new QVBoxLayout(tile);
    auto *top = new QHBoxLayout;
    auto *icon = new IconBadge(30, tile);
    icon->setAccent(color);
    icon->setIconName(QString::fromLatin1(t.icon), 18);
    // The children cover the button and could take the mouse from it. Making each one transparent
    // to the mouse lets a press anywhere on the tile reach the button.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(icon);
    top->addStretch(1);
    auto *badge = new StatusChip(QString::fromUtf16(t.badge), color, tile);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(badge);
    inside->addLayout(top);
    auto *title = label(QString::fromUtf16(t.title), tile, TextRole::label);
    setLabelColor(title, [](const ThemeColors &c) { return c.onSurface; });
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(title);
    auto *line = label(QString::fromUtf16(t.subtitle), tile);
    // The tile height is fixed at 116, so a subtitle that wrapped could push the content past it.
    line->setWordWrap(false);
    setStyleRole(line, StyleRole::secondaryText);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(line);
    tiles_.push_back(tile);
  }
  column->addLayout(toolGrid_);
  // Tiles read as cards, not as filled buttons: dark text on the surface colour.
  for (QPushButton *tile : tiles_) applyTileLook(tile, false, {}, 16);
  auto *wide = actionButton(
      QStringLiteral(u"خطط المذاكرة ومؤقت التركيز (بومودورو)\nجداول المراجعة النهائية وجلسات التركيز 25 دقيقة  ←"),
      QStringLiteral("studyAndFocus"), inputs_.studyAndFocus, section);
  wide->setMinimumHeight(80);
  setButtonFill(wide, QColor(ThemeAccents::amber), AppTheme::current().onBrand);
  column->addWidget(wide);
  return section;
}

// Places the tiles row by row for the given column count, which must be at least 1. Tile 3 lands
// in row 1, column 1 with two columns, and in row 3, column 0 with one.
void StudentStudyCockpit::layoutTools(int columns) {
  // Resize events come in a stream while a window is dragged; the grid is rebuilt only when the
  // column count changes.
  if (columns == toolColumns_) return;
  toolColumns_ = columns;
  // Tiles leave their old cells first, so none is held by the grid twice. Removing a tile from the
  // layout does not delete it.
  for (QWidget *tile : tiles_) toolGrid_->removeWidget(tile);
  for (int i = 0; i < tiles_.size(); ++i) toolGrid_->addWidget(tiles_[i], i / columns, i % columns);
}

void StudentStudyCockpit::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // Uses two columns from twoColumnWidth upwards, that width included, and one below it.
  layoutTools(event->size().width() >= twoColumnWidth ? 2 : 1);
}

// Switches to a grade at its recommended lesson and redraws. It does not save the preference, so
// onGlobalGradeChanged can call it without setting off another notification. The id must already
// be a curriculum grade.
void StudentStudyCockpit::showRecommended(const QString &gradeId) {
  gradeId_ = gradeId;
  const CockpitPosition recommended = CockpitCurriculum::current().recommended(gradeId_);
  unitNumber_ = recommended.unit;
  lessonNumber_ = recommended.lesson;
  refreshLesson();
}

// Handles a chip click. gradeId_ is updated before the save begins, so when the notifier reports
// the saved grade back, it matches and is ignored. Clicking the grade already in use returns to
// its recommended lesson.
void StudentStudyCockpit::selectGrade(const QString &gradeId) {
  showRecommended(CockpitCurriculum::curriculumGradeFor(gradeId));
  runDetached(GradePreferenceService::setPreferredGradeById(gradeId_));
}

// Follows a grade chosen elsewhere in the app. A cleared preference is ignored and the page keeps
// the grade it shows.
void StudentStudyCockpit::onGlobalGradeChanged() {
  if (!GradePreferenceService::currentGradeNotifier().value()) return;
  const QString mapped = preferredCurriculumGrade();
  // The echo of the cockpit's own choice maps back to the grade on show and changes nothing.
  if (mapped != gradeId_) showRecommended(mapped);
}

// Asks the curriculum for the following position, which may lie in another unit, so unit and
// lesson are both taken from the answer. With no following lesson nothing changes.
void StudentStudyCockpit::stepNext() {
  if (const auto to = CockpitCurriculum::current().next(gradeId_, unitNumber_, lessonNumber_)) {
    unitNumber_ = to->unit;
    lessonNumber_ = to->lesson;
    refreshLesson();
  }
}

void StudentStudyCockpit::stepPrevious() {
  if (const auto to = CockpitCurriculum::current().previous(gradeId_, unitNumber_, lessonNumber_)) {
    unitNumber_ = to->unit;
    lessonNumber_ = to->lesson;
    refreshLesson();
  }
}

// Takes a lesson chosen in the picker. Unlike selectGrade it keeps the given unit and lesson
// instead of the recommended ones. The fields are set before the save, because a notification that
// found the old grade here would replace the chosen lesson with the recommended one.
void StudentStudyCockpit::applyLesson(const QString &gradeId, int unitNumber, int lessonNumber) {
  gradeId_ = CockpitCurriculum::curriculumGradeFor(gradeId);
  unitNumber_ = unitNumber;
  lessonNumber_ = lessonNumber;
  refreshLesson();
  runDetached(GradePreferenceService::setPreferredGradeById(gradeId_));
}

QCoro::Task<> StudentStudyCockpit::showLessonPickerSheet() {
  // The page can be destroyed while the picker is open. The coroutine then resumes with a dangling
  // this, so the guarded pointer is tested before anything is applied. An empty choice leaves the
  // lesson as it was.
  QPointer<StudentStudyCockpit> self(this);
  const auto choice = co_await CockpitLessonPicker::show(this, {gradeId_, unitNumber_, lessonNumber_});
  if (self && choice) self->applyLesson(choice->gradeId, choice->unit, choice->lesson);
}

// Redraws the hero line, chips, progress, stepper and objective from gradeId_, unitNumber_ and
// lessonNumber_. Code that changes any of the three must call it afterwards. It reads the position
// but never alters it, so it can be repeated freely, for instance on a theme change.
void StudentStudyCockpit::refreshLesson() {
  // middle_ stays null until the lesson card is built, and a call before that would reach widgets
  // that do not exist yet.
  if (!middle_) return;
  const CockpitCurriculum &map = CockpitCurriculum::current();
  const ThemeColors colors = AppTheme::current();
  heroLine_->setText(map.gradeTitle(gradeId_) + QStringLiteral(u" • الأسبوع الدراسي ") +
                     QString::number(map.currentWeek()));
  for (QPushButton *chip : gradeChips_) {
    const bool on = chip->property("gradeId").toString() == gradeId_;
    chip->setChecked(on);
    // The grade in use carries a small teal dot at the start of its label.
    chip->setIcon(on ? Icons::icon(QStringLiteral("circle"), QColor(ThemeAccents::teal), 8) : QIcon());
    // The grade in use filled in the brand's navy, the others outlined in the theme's colour.
    applyAccentLook(chip, on ? colors.brand : colors.primary, on ? AccentLook::filled : AccentLook::outlined, {}, 18,
                    AccentPadding::tight);
  }
  const CockpitProgress progress = map.progress(gradeId_, unitNumber_, lessonNumber_);
  // Bar and text round the same fraction separately: 0.375 sets the bar to 375 of 1000, while the
  // text shows 38 percent, since lround takes 37.5 away from zero.
  progressBar_->setValue(static_cast<int>(std::lround(progress.fraction * 1000)));
  progressText_->setText(bidi::rightToLeftLine(QStringLiteral(u"الدرس ") +
                                               number_forms::fraction(progress.position, progress.total) +
                                               number_forms::percentAfter(std::lround(progress.fraction * 100))));
  // The same lookups stepPrevious and stepNext make, so an arrow is enabled exactly when pressing
  // it would move.
  const bool canGoBack = map.previous(gradeId_, unitNumber_, lessonNumber_).has_value();
  const bool canGoOn = map.next(gradeId_, unitNumber_, lessonNumber_).has_value();
  previous_->setEnabled(canGoBack);
  next_->setEnabled(canGoOn);
  // A step that cannot be taken shows only its arrow; the next lesson is teal.
  if (canGoBack)
    clearAccentLook(previous_);
  else
    applyAccentLook(previous_, colors.onSurfaceVariant, AccentLook::text, {}, 10);
  applyAccentLook(next_, canGoOn ? QColor(ThemeAccents::teal) : colors.onSurfaceVariant,
                  canGoOn ? AccentLook::filled : AccentLook::text, {}, 10);

  // This line needs only the position, so the button still reads "Unit 3 • Lesson 2" when the
  // curriculum has no entry there. A found lesson adds its pages in brackets, then a second line
  // with the English title and the Arabic one, or the kind label if the Arabic title is blank.
  QString text = QStringLiteral("Unit %1 • Lesson %2").arg(unitNumber_).arg(lessonNumber_);
  const auto lesson = map.lessonAt(gradeId_, unitNumber_, lessonNumber_);
  if (lesson) {
    text += QStringLiteral(" (") + lesson->pages + QStringLiteral(")\n");
    text += lesson->titleEn + QStringLiteral(" • ") +
            (lesson->titleAr.trimmed().isEmpty() ? lesson->kindLabel : lesson->titleAr);
  }
  middle_->setText(text);
  // Without an objective the label is hidden, so the text of the previous lesson does not stay on
  // show.
  const bool hasObjective = lesson && !lesson->firstObjective.isEmpty();
  objective_->setVisible(hasObjective);
  // The objective is an English sentence: it is laid out whole, its closing stop with it.
  if (hasObjective)
    objective_->setText(
        bidi::rightToLeftMark(QStringLiteral(u"الهدف: ") + bidi::isolateOwnDirection(lesson->firstObjective)));
}

#include "moc_student_study_cockpit.cpp"
