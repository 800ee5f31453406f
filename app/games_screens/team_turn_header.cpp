/*
 * Keeps a strip whose content is thrown away and built again at each change rather than updated in
 * place. rebuild() is the single place that draws: it reads the team context and takes the solo
 * layout when there is none, the team layout otherwise. The award and turn buttons change the
 * shared context first, then rebuild, then emit teamsChanged, so a listener finds both the context
 * and the strip already up to date. The student picker runs as a detached coroutine and joins the
 * same path once a name has been chosen.
 */
#include "games_screens/team_turn_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "games_screens/classroom_student_picker_sheet.h"
#include "games_screens/game_sound.h"
#include "platform/ui/icons.h"
#include "platform/core/theme_accents.h"
#include "platform/core/detached_task.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"

namespace {

// glyph ends up in one of two places: as the button's text, or as the icon name handed to
// applyAccentLook. The other place is left empty, so a mark is not shown twice.
QToolButton *headerMiniButton(const QColor &color, const QString &glyph, const QString &tooltip, const QString &name,
                              QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(tooltip);
  // A name of the kit's drawings is drawn; any other mark is written.
  const bool drawn = Icons::has(glyph);
  if (!drawn) button->setText(glyph);
  applyAccentLook(button, color, AccentLook::tinted, drawn ? glyph : QString(), 8);
  return button;
}

}  // namespace

TeamTurnHeader::TeamTurnHeader(TeamSession teamContext, QString scoreLabel, QWidget *parent)
    : QWidget(parent), teamContext_(std::move(teamContext)), scoreLabel_(std::move(scoreLabel)) {
  setObjectName(QStringLiteral("teamTurnHeader"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 10);
  // Needs column_ to be set already, because rebuild() starts by clearing it.
  rebuild();
  // Tints and text colours are chosen for light or dark while the strip is being built, so a theme
  // switch needs a whole rebuild and not just a repaint.
  AppTheme::onSwitch(this, [this] { rebuild(); });
}

// An unchanged score returns early, so a game may call this as often as it likes without the strip
// being torn down and built again.
void TeamTurnHeader::setScoreValue(int score) {
  if (score == scoreValue_) return;
  scoreValue_ = score;
  rebuild();
}

void TeamTurnHeader::refresh() { rebuild(); }

void TeamTurnHeader::openInGameStudentPicker() {
  // The header may be destroyed while the sheet is open; the guarded pointer then turns null and
  // the coroutine can tell.
  QPointer<TeamTurnHeader> self(this);
  // Both values are passed as parameters instead of being captured: a coroutine keeps its
  // parameters in its own frame, while captures would die with this temporary lambda at the first
  // suspension.
  runDetached([](QPointer<TeamTurnHeader> self, TeamSession context) -> QCoro::Task<> {
    // Solo play has no context, so the sheet opens with neither a grade nor a group chosen.
    std::optional<QString> grade = context ? std::optional<QString>(context->gradeId()) : std::nullopt;
    std::optional<QString> group = context ? context->preferredGroupId() : std::nullopt;
    const std::optional<QString> name = co_await ClassroomStudentPickerSheet::open(self, grade, group, context);
    // Three cases end here without a change: the header is gone, no name came back, or the name is
    // blank. Trimming serves the test alone; the name is stored as it was returned.
    if (!self || !name || name->trimmed().isEmpty()) co_return;
    self->pickedStudentName_ = *name;
    self->rebuild();
    emit self->teamsChanged();
  }(self, teamContext_));
}

void TeamTurnHeader::rebuild() {
  clearLayout(column_);
  const bool dark = AppTheme::isDark();
  const ThemeColors colors = AppTheme::current();
  auto *box = new CardFrame(this, 12);
  column_->addWidget(box);
  // The solo layout is complete in itself and returns at its end, so the code below it may use
  // teamContext_ without a check.
  if (!teamContext_) {
    const QColor navy(ThemeAccents::navy);
    box->setFill(CardFrame::fixed(navy, dark ? 0.28 : 0.08));
    box->setBorder(CardFrame::fixed(navy, 0.2));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(styledLabel(QStringLiteral(u"⭐"), 16, QFont::Normal, QColor(ThemeAccents::amber), box));
    QLabel *score =
        styledLabel(QStringLiteral("%1: %2").arg(scoreLabel_).arg(scoreValue_), 15, QFont::Bold, colors.onSurface, box);
    score->setObjectName(QStringLiteral("hud_score"));
    row->addWidget(score);
    row->addStretch(1);
    QToolButton *picker = headerMiniButton(navy, QStringLiteral("casino"), QStringLiteral(u"قرعة طالب عشوائي"),
                                           QStringLiteral("hud_solo_picker_btn"), box);
    connect(picker, &QToolButton::clicked, this, [this] { openInGameStudentPicker(); });
    row->addWidget(picker);
    QToolButton *clap = headerMiniButton(QColor(ThemeAccents::emerald), QStringLiteral(u"👏"), QStringLiteral(u"تصفيق"),
                                         QStringLiteral("hud_clap_btn"), box);
    connect(clap, &QToolButton::clicked, this, [] { playGameSfx(QStringLiteral("clap")); });
    row->addWidget(clap);
    return;
  }

  const ClassroomTeam current = teamContext_->currentTeam();
  box->setFill(CardFrame::fixed(current.color, dark ? 0.20 : 0.11));
  box->setBorder(CardFrame::fixed(current.color, 0.5));
  auto *lines = new QVBoxLayout(box);
  lines->setContentsMargins(12, 8, 12, 8);
  auto *scores = new QWidget(box);
  auto *flow = new FlowLayout(scores, 6, 6);
  flow->setContentsMargins(0, 0, 0, 0);
  QLabel *turn = styledLabel(QStringLiteral(u"الدور: ") + current.name, 15, QFont::Bold,
                             dark ? QColor(Qt::white) : current.color, scores);
  turn->setObjectName(QStringLiteral("hud_turn"));
  flow->addWidget(turn);
  for (const ClassroomTeam &team : teamContext_->teams()) {
    auto *chip = new StatusChip(QStringLiteral("%1: %2").arg(team.name).arg(team.score), team.color, scores, 13);
    // Built from the team's id and not its name, so the object name does not depend on the text
    // shown on the chip.
    chip->setObjectName(QStringLiteral("hud_team_") + team.id);
    flow->addWidget(chip);
  }
  lines->addWidget(scores);

  auto *controls = new QHBoxLayout;
  controls->setSpacing(6);
  // The picked name is a member and outlives rebuilds, awards and turn changes; it stays on the
  // button until another pick replaces it.
  auto *student = new QPushButton(
      pickedStudentName_ ? QStringLiteral(u"الطالب: ") + *pickedStudentName_ : QStringLiteral(u"قرعة طالب"), box);
  student->setObjectName(QStringLiteral("hud_student_picker_btn"));
  setButtonFill(student, QColor(ThemeAccents::navy), Qt::white, 10);
  student->setIcon(Icons::icon(QStringLiteral("casino"), QColor(ThemeAccents::amber), 16));
  connect(student, &QPushButton::clicked, this, [this] { openInGameStudentPicker(); });
  controls->addWidget(student);
  // The tooltip takes its number from the context: with 10 points per answer it starts with "+10".
  QToolButton *award = headerMiniButton(QColor(ThemeAccents::emerald), QStringLiteral("+"),
                                        QStringLiteral(u"+%1 للفريق الحالي").arg(teamContext_->pointsPerAnswer()),
                                        QStringLiteral("hud_award_btn"), box);
  // The award comes before the rebuild so that the new chips show the new score. The context needs
  // no check here, since this button exists in the team layout alone and the context is set once,
  // in the constructor.
  connect(award, &QToolButton::clicked, this, [this] {
    playGameSfx(QStringLiteral("star"));
    teamContext_->awardCurrentTeam();
    rebuild();
    emit teamsChanged();
  });
  controls->addWidget(award);
  QToolButton *next =
      headerMiniButton(current.color, QStringLiteral(u"⏭"), QStringLiteral(u"تبديل الدور للفريق التالي"),
                       QStringLiteral("hud_next_turn_btn"), box);
  // Same order as the award: the turn moves first, so the rebuilt frame and title take the next
  // team's colour and name.
  connect(next, &QToolButton::clicked, this, [this] {
    playGameSfx(QStringLiteral("click"));
    teamContext_->nextTurn();
    rebuild();
    emit teamsChanged();
  });
  controls->addWidget(next);
  // The sound is used twice, as the cue to play and as the end of the object name ("clap" gives
  // "hud_sfx_clap"), so two entries should not share one.
  const struct {
    QColor color;
    QString glyph;
    QString tooltip;
    QString sound;
  } cues[] = {
      {QColor(ThemeAccents::emerald), QStringLiteral(u"👍"), QStringLiteral(u"تصفيق"), QStringLiteral("clap")},
      {QColor(ThemeAccents::amber), QStringLiteral(u"♪"), QStringLiteral(u"طبول التشويق"), QStringLiteral("drumroll")},
      {QColor(ThemeAccents::alertRed), QStringLiteral(u"🔔"), QStringLiteral(u"جرس التنبيه"), QStringLiteral("gavel")}};
  for (const auto &cue : cues) {
    QToolButton *button =
        headerMiniButton(cue.color, cue.glyph, cue.tooltip, QStringLiteral("hud_sfx_") + cue.sound, box);
    // cues is a local array that is gone by the time of a click, so the handler holds its own copy
    // of the string.
    const QString sound = cue.sound;
    connect(button, &QToolButton::clicked, this, [sound] { playGameSfx(sound); });
    controls->addWidget(button);
  }
  controls->addStretch(1);
  // controls was created without a parent and gets its owner here; the buttons in it were given
  // box as parent from the start.
  lines->addLayout(controls);
}

#include "moc_team_turn_header.cpp"
