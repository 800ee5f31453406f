#include "games_screens/classroom_team_board.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "games/classroom_teams.h"
#include "games_screens/game_sound.h"
#include "platform/ui/icons.h"
#include "platform/core/arabic_count.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/styled_label.h"

namespace {

// A team's card: a tap gives it the turn, a double-click renames it.
class TeamBoardCard : public CardFrame {
 public:
  TeamBoardCard(QWidget *parent, std::function<void()> onTap, std::function<void()> onRename)
      : CardFrame(parent, 12), onTap_(std::move(onTap)), onRename_(std::move(onRename)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override {
    if (event->button() == Qt::LeftButton && onTap_) onTap_();
  }
  void mouseDoubleClickEvent(QMouseEvent *) override {
    if (onRename_) onRename_();
  }

 private:
  std::function<void()> onTap_;
  std::function<void()> onRename_;
};

QPushButton *teamBoardPill(const QString &text, const QColor &fill, const QColor &textColor, const QString &name,
                           QWidget *parent, const QString &icon = {}) {
  auto *pill = new QPushButton(text, parent);
  pill->setObjectName(name);
  setButtonFill(pill, fill, textColor, 14);
  if (!icon.isEmpty()) pill->setIcon(Icons::icon(icon, textColor, 16));
  return pill;
}

}  // namespace

ClassroomTeamBoard::ClassroomTeamBoard(ClassroomTeams *teams, std::optional<QString> pickedStudentName,
                                       bool showSettings, std::function<void(bool)> onSettingsToggled,
                                       ClassroomTeamBoardActions actions, QWidget *parent)
    : QWidget(parent),
      teams_(teams),
      pickedStudentName_(std::move(pickedStudentName)),
      showSettings_(showSettings),
      onSettingsToggled_(std::move(onSettingsToggled)),
      actions_(std::move(actions)) {
  setObjectName(QStringLiteral("classroomTeamBoard"));
  build();
}

void ClassroomTeamBoard::build() {
  const bool dark = AppTheme::isDark();
  const ThemeColors colors = AppTheme::current();
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  auto *grid = new QGridLayout;
  grid->setSpacing(6);
  const QList<ClassroomTeam> active = teams_->activeTeams();
  const int columns = active.size() == 3 ? 3 : 2;
  for (int slot = 0; slot < active.size(); ++slot) {
    const ClassroomTeam &team = active.at(slot);
    const bool current = slot == teams_->currentTeamIndex();
    auto *card = new TeamBoardCard(
        this, [this, slot] { teams_->setCurrentTeamIndex(slot); },
        [this, slot] {
          if (actions_.renameTeam) actions_.renameTeam(slot);
        });
    card->setObjectName(QStringLiteral("team_card_") + team.id);
    card->setProperty("current", current);
    card->setFill(CardFrame::fixed(team.color, current ? (dark ? 0.30 : 0.16) : 0.06));
    card->setBorder(CardFrame::fixed(team.color, current ? 1.0 : 0.3), current ? 1.8 : 1);
    card->setMinimumHeight(46);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(8, 4, 8, 4);
    auto *badge = new IconBadge(26, card);
    badge->setAccent(team.color, IconBadge::Fill::filled);
    badge->setMark(team.id, 13, true);
    row->addWidget(badge);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(styledLabel(team.name, 14, QFont::Bold, readableAccent(colors, team.color), card));
    QLabel *score =
        styledLabel(arabicCount(team.score, arabic_nouns::point), 12, QFont::DemiBold, colors.onSurface, card);
    score->setObjectName(QStringLiteral("team_score_") + team.id);
    texts->addWidget(score);
    row->addLayout(texts, 1);
    auto *add = teamBoardPill(QStringLiteral("+"), QColor(ThemeAccents::emerald), Qt::white,
                              QStringLiteral("team_add_") + team.id, card);
    add->setFixedWidth(34);
    connect(add, &QPushButton::clicked, this, [this, slot] {
      playGameSfx(QStringLiteral("star"));
      teams_->awardTeamScore(slot, teams_->pointsPerAnswer());
    });
    row->addWidget(add);
    grid->addWidget(card, slot / columns, slot % columns);
  }
  column->addLayout(grid);

  auto *pillsHost = new QWidget(this);
  auto *pills = new QHBoxLayout(pillsHost);
  pills->setContentsMargins(0, 0, 0, 0);
  pills->setSpacing(6);
  QPushButton *picker = teamBoardPill(
      pickedStudentName_ ? QStringLiteral(u"قرعة: ") + *pickedStudentName_ : QStringLiteral(u"قرعة طالب"), colors.brand,
      colors.onBrand, QStringLiteral("open_student_picker_btn"), pillsHost, QStringLiteral("casino"));
  connect(picker, &QPushButton::clicked, this, [this] {
    if (actions_.openStudentPicker) actions_.openStudentPicker();
  });
  pills->addWidget(picker);
  QPushButton *winner = teamBoardPill(QStringLiteral(u"🏆 الفائز"), QColor(ThemeAccents::amber), Qt::white,
                                      QStringLiteral("announce_winner_btn"), pillsHost);
  connect(winner, &QPushButton::clicked, this, [this] {
    if (actions_.announceWinner) actions_.announceWinner();
  });
  pills->addWidget(winner);
  QPushButton *settings =
      teamBoardPill(showSettings_ ? QStringLiteral(u"إغلاق الإعداد") : QStringLiteral(u"إعداد الفرق"), colors.pill,
                    colors.onPill, QStringLiteral("toggle_team_settings_btn"), pillsHost);
  connect(settings, &QPushButton::clicked, this, [this] {
    if (onSettingsToggled_) onSettingsToggled_(!showSettings_);
  });
  pills->addWidget(settings);
  const struct {
    QString label;
    QString sound;
    QColor color;
  } chips[] = {{QStringLiteral(u"تصفيق"), QStringLiteral("clap"), QColor(ThemeAccents::emerald)},
               {QStringLiteral(u"احتفال"), QStringLiteral("celebrate"), QColor(ThemeAccents::violet)},
               {QStringLiteral(u"طبول"), QStringLiteral("drumroll"), QColor(ThemeAccents::amber)},
               {QStringLiteral(u"صفارة"), QStringLiteral("whistle"), QColor(ThemeAccents::skyBlue)},
               {QStringLiteral(u"جرس"), QStringLiteral("gavel"), QColor(ThemeAccents::alertRed)}};
  for (const auto &chip : chips) {
    QPushButton *button =
        teamBoardPill(chip.label, chip.color, Qt::white, QStringLiteral("sfx_chip_") + chip.sound, pillsHost);
    const QString sound = chip.sound;
    connect(button, &QPushButton::clicked, this, [sound] { playGameSfx(sound); });
    pills->addWidget(button);
  }
  pills->addStretch(1);
  auto *scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setFixedHeight(48);
  scroll->setWidget(pillsHost);
  column->addWidget(scroll);

  if (!showSettings_) return;
  auto *panel = new CardFrame(this, 12);
  panel->setObjectName(QStringLiteral("team_settings_panel"));
  auto *panelColumn = new QVBoxLayout(panel);
  const auto choiceRow = [&](const QString &label, const QList<int> &values, int current, const QString &prefix,
                             const QString &suffix, const QString &key, const std::function<void(int)> &choose) {
    auto *row = new QHBoxLayout;
    row->addWidget(styledLabel(label, 14, QFont::Bold, colors.onSurface, panel));
    for (int value : values) {
      QPushButton *option =
          teamBoardPill(prefix + QString::number(value) + suffix, value == current ? colors.brand : colors.pill,
                        value == current ? colors.onBrand : colors.onPill, key + QString::number(value), panel);
      connect(option, &QPushButton::clicked, this, [choose, value] {
        playGameSfx(QStringLiteral("click"));
        choose(value);
      });
      row->addWidget(option);
    }
    row->addStretch(1);
    panelColumn->addLayout(row);
  };
  choiceRow(QStringLiteral(u"عدد الفرق:"), ClassroomTeams::teamCountChoices(), teams_->teamCount(), QString(),
            QStringLiteral(u" فرق"), QStringLiteral("team_count_"), [this](int v) { teams_->setTeamCount(v); });
  choiceRow(QStringLiteral(u"النقاط:"), ClassroomTeams::pointsPerAnswerChoices(), teams_->pointsPerAnswer(),
            QStringLiteral("+"), QString(), QStringLiteral("team_points_"),
            [this](int v) { teams_->setPointsPerAnswer(v); });
  auto *corrections = new QHBoxLayout;
  for (int slot = 0; slot < active.size(); ++slot) {
    const ClassroomTeam &team = active.at(slot);
    auto *chip = new CardFrame(panel, 10);
    chip->setFill(CardFrame::fixed(team.color, 0.12));
    auto *chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(6, 2, 6, 2);
    chipRow->addWidget(styledLabel(team.name, 13, QFont::Bold, team.color, chip));
    auto *rename =
        teamBoardPill(QStringLiteral(u"✎"), team.color, Qt::white, QStringLiteral("team_rename_") + team.id, chip);
    connect(rename, &QPushButton::clicked, this, [this, slot] {
      if (actions_.renameTeam) actions_.renameTeam(slot);
    });
    auto *minus =
        teamBoardPill(QStringLiteral("−"), team.color, Qt::white, QStringLiteral("team_minus_") + team.id, chip);
    connect(minus, &QPushButton::clicked, this,
            [this, slot] { teams_->awardTeamScore(slot, -teams_->pointsPerAnswer()); });
    chipRow->addWidget(rename);
    chipRow->addWidget(minus);
    corrections->addWidget(chip);
  }
  QPushButton *reset =
      teamBoardPill(QStringLiteral(u"تصفير الكل"), colors.danger, Qt::white, QStringLiteral("team_reset_btn"), panel);
  connect(reset, &QPushButton::clicked, this, [this] {
    playGameSfx(QStringLiteral("click"));
    teams_->resetScores();
  });
  corrections->addWidget(reset);
  corrections->addStretch(1);
  panelColumn->addLayout(corrections);
  column->addWidget(panel);
}
