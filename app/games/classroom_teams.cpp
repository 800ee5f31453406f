#include "games/classroom_teams.h"

#include <algorithm>

ClassroomTeams::ClassroomTeams(QObject *parent) : QObject(parent), teams_(defaultTeams()) {}

QList<ClassroomTeam> ClassroomTeams::defaultTeams() {
  return {{QStringLiteral(u"الأبطال"), QStringLiteral("1"), QColor(ThemeAccents::blue), 0},
          {QStringLiteral(u"الصقور"), QStringLiteral("2"), QColor(ThemeAccents::alertRed), 0},
          {QStringLiteral(u"العباقرة"), QStringLiteral("3"), QColor(ThemeAccents::emerald), 0},
          {QStringLiteral(u"النجوم"), QStringLiteral("4"), QColor(ThemeAccents::amber), 0}};
}

const QList<int> &ClassroomTeams::teamCountChoices() {
  static const QList<int> choices{2, 3, 4};
  return choices;
}

const QList<int> &ClassroomTeams::pointsPerAnswerChoices() {
  static const QList<int> choices{10, 20, 50};
  return choices;
}

QList<ClassroomTeam> ClassroomTeams::activeTeams() const { return teams_.mid(0, teamCount_); }

void ClassroomTeams::awardTeamScore(int slot, int points) {
  if (slot < 0 || slot >= teamCount_) return;
  ClassroomTeam &team = teams_[slot];
  team.score = static_cast<int>(std::max<qint64>(0, qint64(team.score) + points));
  emit changed();
}

void ClassroomTeams::advanceTeamTurn() {
  currentTeamIndex_ = (currentTeamIndex_ + 1) % teamCount_;
  emit changed();
}

void ClassroomTeams::setCurrentTeamIndex(int slot) {
  if (slot < 0 || slot >= teamCount_) return;
  currentTeamIndex_ = slot;
  emit changed();
}

void ClassroomTeams::setTeamCount(int count) {
  if (!teamCountChoices().contains(count)) return;
  teamCount_ = count;
  if (currentTeamIndex_ >= count) currentTeamIndex_ = 0;
  emit changed();
}

void ClassroomTeams::setPointsPerAnswer(int points) {
  if (points <= 0) return;
  pointsPerAnswer_ = points;
  emit changed();
}

void ClassroomTeams::renameTeam(int slot, const QString &name) {
  const QString trimmed = name.trimmed();
  if (slot < 0 || slot >= teams_.size() || trimmed.isEmpty()) return;
  teams_[slot].name = trimmed;
  emit changed();
}

void ClassroomTeams::resetScores() {
  for (ClassroomTeam &team : teams_) team.score = 0;
  currentTeamIndex_ = 0;
  emit changed();
}

QList<ClassroomTeam> ClassroomTeams::ranking() const {
  QList<ClassroomTeam> ranked = activeTeams();
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const ClassroomTeam &a, const ClassroomTeam &b) { return a.score > b.score; });
  return ranked;
}

TeamSessionConfig::TeamSessionConfig(ClassroomTeams *teams, QString gradeId, std::optional<QString> preferredGroupId)
    : page_(teams),
      snapshot_(teams->activeTeams()),
      teamCount_(teams->teamCount()),
      pointsPerAnswer_(teams->pointsPerAnswer()),
      currentTeamIndex_(teams->currentTeamIndex()),
      gradeId_(std::move(gradeId)),
      preferredGroupId_(std::move(preferredGroupId)) {}

QList<ClassroomTeam> TeamSessionConfig::teams() const {
  return page_ ? page_->allTeams().mid(0, teamCount_) : snapshot_;
}

int TeamSessionConfig::currentSlot() const { return ((currentTeamIndex_ % teamCount_) + teamCount_) % teamCount_; }

ClassroomTeam TeamSessionConfig::currentTeam() const { return teams().value(currentSlot()); }

void TeamSessionConfig::nextTurn() {
  currentTeamIndex_ = (currentTeamIndex_ + 1) % teamCount_;
  if (page_) page_->advanceTeamTurn();
}

void TeamSessionConfig::awardCurrentTeam(std::optional<int> points) {
  if (page_) page_->awardTeamScore(currentSlot(), points.value_or(pointsPerAnswer_));
}
#include "moc_classroom_teams.cpp"
#include "platform/core/theme_accents.h"
