#include "free_exam/free_exam_storage_service.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "free_exam/free_exam_preference_keys.h"
#include "platform/core/user_facing_error.h"
#include "services/device_state_scope.h"

const QString FreeExamStorageService::draftKey = free_exam_preferences::activeDraft.name();
const QString FreeExamStorageService::savedKey = free_exam_preferences::savedProjects.name();
const QString FreeExamStorageService::setAsideKey = free_exam_preferences::unreadableProjects.name();

namespace {

struct StoredList {
  QList<FreeExamProject> projects;
  QStringList unreadableTexts;
  bool keptAsideWhole = false;  // already under "<key>.unreadable"; nothing to add to the side key
};

const QString kReader = QStringLiteral("FreeExamStorageService");

StoredList readStoredList() {
  StoredList out;
  const QString key = free_exam_preferences::savedProjects.storedKey();
  const std::optional<QString> text = Preferences::getString(key);
  if (!text && Preferences::containsKey(key)) {
    // Another kind of value is no list the side key could hold as text: it goes aside whole now
    // (the projects sheet tells of it).
    preference_aside::keepAside({key, kReader, {}}, QStringLiteral("the stored value is not a text"));
    out.unreadableTexts.append(QString());
    out.keptAsideWhole = true;
    return out;
  }
  if (!text || text->trimmed().isEmpty()) return out;
  const std::optional<Json> parsed = json::parse(*text);
  if (!parsed || !parsed->is_array()) {
    out.unreadableTexts.append(*text);
    return out;
  }
  for (const Json &entry : *parsed) {
    if (!entry.is_object()) {
      out.unreadableTexts.append(json::dumpText(entry));
      continue;
    }
    try {
      out.projects.append(FreeExamProject::fromJson(entry));
    } catch (const std::exception &) {
      out.unreadableTexts.append(json::dumpText(entry));
    }
  }
  std::stable_sort(out.projects.begin(), out.projects.end(),
                   [](const FreeExamProject &a, const FreeExamProject &b) { return a.updatedAtIso > b.updatedAtIso; });
  return out;
}

// Unreadable entries join the side key before the list is rewritten without them.
void writeList(const StoredList &list) {
  if (!list.unreadableTexts.isEmpty() && !list.keptAsideWhole) {
    Json aside = Json::array();
    const QString asideKey = free_exam_preferences::unreadableProjects.storedKey();
    if (const auto stored = Preferences::getString(asideKey))
      if (auto old = json::parse(*stored); old && old->is_array()) aside = std::move(*old);
    for (const QString &text : list.unreadableTexts) aside.push_back(json::toStd(text));
    Preferences::setString(asideKey, json::dumpText(aside));
  }
  Json array = Json::array();
  for (const FreeExamProject &p : list.projects) array.push_back(p.toJson());
  free_exam_preferences::savedProjects.set(json::dumpText(array));
  if (!Preferences::flush()) throw UserFacingError(QStringLiteral(u"تعذر الحفظ على الجهاز (مساحة التخزين غير متاحة)"));
}

}  // namespace

std::optional<FreeExamProject> FreeExamStorageService::readDraft() { return readDraftKeepingAside().project; }

// A draft that cannot be read is kept aside, not left for the builder's first change to
// overwrite with its starter project.
FreeExamDraft FreeExamStorageService::readDraftKeepingAside() {
  const QString key = free_exam_preferences::activeDraft.storedKey();
  const std::optional<QString> text = Preferences::getString(key);
  // The builder, the draft's one reader, tells the teacher itself.
  const auto keptAside = [&key](const QString &reason) {
    preference_aside::keepAside({key, kReader, {}}, reason);
    return FreeExamDraft{std::nullopt, true};
  };
  if (!text) {
    if (Preferences::containsKey(key)) return keptAside(QStringLiteral("the stored draft is not a text"));
    return {};
  }
  if (text->trimmed().isEmpty()) return {};
  QString reason;
  const std::optional<Json> parsed = json::parse(*text, &reason);
  if (!parsed) return keptAside(QStringLiteral("the stored draft is not JSON: ") + reason);
  if (!parsed->is_object()) return keptAside(QStringLiteral("the stored draft is not an object"));
  try {
    return {FreeExamProject::fromJson(*parsed), false};
  } catch (const std::exception &e) {
    return keptAside(QString::fromUtf8(e.what()));
  }
}

FreeExamSavedProjects FreeExamStorageService::readSaved() {
  StoredList list = readStoredList();
  return {std::move(list.projects), static_cast<int>(list.unreadableTexts.size())};
}

QCoro::Task<std::optional<FreeExamProject>> FreeExamStorageService::loadActiveDraft() { co_return readDraft(); }

QCoro::Task<> FreeExamStorageService::saveActiveDraft(FreeExamProject project) {
  writeDraft(project);
  co_return;
}

// The store keeps the latest value in memory at once and writes its file on the next turn of
// the event loop: quick changes coalesce, the last one always wins, no write overtakes another,
// and a crash costs at most the change of that one turn.
void FreeExamStorageService::writeDraft(const FreeExamProject &project) {
  free_exam_preferences::activeDraft.set(json::dumpText(project.toJson()));
}

QCoro::Task<FreeExamSavedProjects> FreeExamStorageService::loadSavedProjects() { co_return readSaved(); }

QCoro::Task<> FreeExamStorageService::saveOrUpdateProject(FreeExamProject project) {
  writeSaved(project);
  co_return;
}

QCoro::Task<> FreeExamStorageService::deleteSavedProject(QString projectId) {
  removeSaved(projectId);
  co_return;
}

void FreeExamStorageService::writeSaved(const FreeExamProject &project) {
  StoredList list = readStoredList();
  const FreeExamProject stored = project.copy();
  auto it = std::find_if(list.projects.begin(), list.projects.end(),
                         [&](const FreeExamProject &p) { return p.id == stored.id; });
  if (it == list.projects.end())
    list.projects.prepend(stored);
  else
    *it = stored;
  writeList(list);
}

void FreeExamStorageService::removeSaved(const QString &projectId) {
  StoredList list = readStoredList();
  list.projects.removeIf([&](const FreeExamProject &p) { return p.id == projectId; });
  writeList(list);
}
