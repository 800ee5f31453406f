#include "services/grade_preference_service.h"

#include "platform/core/json.h"
#include "services/services_log.h"
#include "services/user_role.h"
#include "platform/core/preferences.h"
#include "services/services_preference_keys.h"

namespace {

QString optionIdFor(const QString &raw) {
  QString id = raw.trimmed().toLower();
  static const QList<QPair<QStringList, QString>> table{
      {{"prep1", "m1"}, "m1"},
      {{"prep2", "m2"}, "m2"},
      {{"prep3", "m3"}, "m3"},
      {{"sec1", "s1"}, "s1"},
      {{"sec2", "sec2_gen", "sec2_bac", "bac", "s2"}, "s2"},
      {{"sec3", "s3"}, "s3"},
      {{"p4", "primary4"}, "p4"},
      {{"p5", "primary5"}, "p5"},
      {{"p6", "primary6"}, "p6"},
  };
  for (const auto &[aliases, target] : table) {
    if (aliases.contains(id)) return target;
  }
  return id;
}

std::optional<GradeOption> findOption(const QString &gradeId) {
  for (const GradeOption &option : allGradeOptions()) {
    if (option.gradeId == gradeId) return option;
  }
  return std::nullopt;
}
}  // namespace

Observable<std::optional<GradeOption>> &GradePreferenceService::currentGradeNotifier() {
  static Observable<std::optional<GradeOption>> current;
  return current;
}

QCoro::Task<> GradePreferenceService::init() {
  const QString stored = services_preferences::gradeId.get();
  if (!stored.isEmpty()) currentGradeNotifier().set(findOption(stored).value_or(allGradeOptions().first()));
  co_return;
}

QCoro::Task<> GradePreferenceService::setGrade(GradeOption option) {
  currentGradeNotifier().set(option);
  services_preferences::gradeId.set(option.gradeId);
  services_preferences::gradeTitle.set(option.gradeTitle);
  services_preferences::studentGradeTitle.set(option.gradeTitle);
  if (user_role::fromStored(services_preferences::role.get()) != UserRole::teacher) {
    services_preferences::notificationsEnabled.set(true);
    services_preferences::notificationsAllGrades.set(false);
    services_preferences::notificationGrades.set({option.gradeId});
  }
  if (!Preferences::flush())
    qCWarning(lcServices).noquote() << QStringLiteral("GradePreferenceService save error: could not write");
  co_return;
}

QCoro::Task<> GradePreferenceService::clearGrade() {
  currentGradeNotifier().set(std::nullopt);
  services_preferences::gradeId.remove();
  services_preferences::gradeTitle.remove();
  if (!Preferences::flush())
    qCWarning(lcServices).noquote() << QStringLiteral("GradePreferenceService clear error: could not write");
  co_return;
}

QCoro::Task<> GradePreferenceService::setPreferredGradeById(QString id) {
  const std::optional<GradeOption> option = findOption(optionIdFor(id));
  if (!option) co_return;
  const auto &current = currentGradeNotifier().value();
  if (current && current->gradeId == option->gradeId) co_return;
  co_await setGrade(*option);
}

void GradePreferenceService::resetForTesting() { currentGradeNotifier().set(std::nullopt); }
