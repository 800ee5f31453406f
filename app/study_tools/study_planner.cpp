#include "study_tools/study_planner.h"

#include "curriculum/curriculum_content_file.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/preference_aside.h"
#include "study_tools/study_tools_preference_keys.h"
#include "services/device_state_scope.h"

namespace {

QList<StudyTrack> readPlannerTracks() {
  const std::optional<Json> parsed = curriculum_content::readJsonFile(
      QStringLiteral(":/study_tools/content/study_tracks.json"), QStringLiteral("StudyPlanner"));
  if (!parsed || !parsed->is_array()) return {};
  QList<StudyTrack> tracks;
  for (const Json &t : *parsed) {
    StudyTrack track{json::string(t, "id"),       json::string(t, "title"),
                     json::string(t, "audience"), QColor(json::string(t, "color")),
                     json::string(t, "icon"),     {}};
    if (t.contains("steps") && t["steps"].is_array()) {
      for (const Json &s : t["steps"])
        track.steps.push_back({json::string(s, "id"), json::string(s, "title"), json::string(s, "description")});
    }
    tracks.push_back(track);
  }
  return tracks;
}
}  // namespace

const QList<StudyTrack> &StudyPlanner::tracks() {
  static const QList<StudyTrack> tracks = readPlannerTracks();
  return tracks;
}

int StudyPlanner::totalSteps() {
  int total = 0;
  for (const StudyTrack &track : tracks()) total += static_cast<int>(track.steps.size());
  return total;
}

QStringList StudyPlanner::loadProgress() {
  return preference_aside::readTextList({study_tools_preferences::plannerTicked.storedKey(),
                                         QStringLiteral("StudyPlanner"),
                                         preference_aside::noticeAbout(QStringLiteral(u"مخطط المذاكرة"))});
}

void StudyPlanner::toggleStep(QStringList &ticked, const QString &id) {
  if (ticked.contains(id)) {
    ticked.removeAll(id);
  } else {
    ticked.push_back(id);
  }
  study_tools_preferences::plannerTicked.set(ticked);
}
