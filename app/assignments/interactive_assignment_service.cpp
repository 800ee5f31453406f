#include "assignments/interactive_assignment_service.h"

#include <QRegularExpression>
#include <algorithm>

#include "assignments/assignment_code.h"
#include "assignments/stored_record_list.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/document_reference.h"
#include "platform/cloud/documents.h"
#include "platform/core/clock.h"
#include "assignments/assignments_log.h"
#include "services/device_state_scope.h"
#include "assignments/assignments_preference_keys.h"

const QString InteractiveAssignmentService::cacheKey = assignments_preferences::assignments.name();
const QString InteractiveAssignmentService::collection = QStringLiteral("interactive_assignments");
const QString InteractiveAssignmentService::resultsCollection = QStringLiteral("results");

namespace {
const QString kService = QStringLiteral("InteractiveAssignmentService");
constexpr int kResultTagRandomChars = 6;

void logFailure(const QString &operation, const std::exception &error) {
  qCWarning(lcAssignments).noquote() << QStringLiteral("%1.%2 error:").arg(kService, operation)
                                     << QString::fromUtf8(error.what());
}

DocumentReference assignmentDocument(const QString &code) {
  return Cloud::documents().collection(InteractiveAssignmentService::collection).doc(code);
}

int firstIndexOf(const QList<InteractiveAssignmentData> &list, const QString &code) {
  for (int i = 0; i < list.size(); ++i)
    if (list[i].code.toUpper() == code) return i;
  return -1;
}

// The assignment as the cloud document holds it: the record without its results (they live
// one per document beneath it) and the account that made it.
Json publishedFields(const InteractiveAssignmentData &data, const QString &teacherUid) {
  Json fields = data.toJson();
  fields.erase("results");
  fields["teacherUid"] = json::toStd(teacherUid);
  return fields;
}

// A result's id: the submitter's key, then its time and a random tail, so nobody files a
// result under another's key and one student's results never replace each other.
QString resultTag(const AssignmentResultEntry &entry) {
  QString digits = entry.submittedAtIso;
  digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
  return digits + QLatin1Char('_') + assignment_code::generate().left(kResultTagRandomChars);
}

QCoro::Task<QList<AssignmentResultEntry>> cloudResults(QString code) {
  const QuerySnapshot snapshot =
      co_await assignmentDocument(code).collection(InteractiveAssignmentService::resultsCollection).get();
  std::vector<DocumentSnapshot> docs = snapshot.docs;
  std::stable_sort(docs.begin(), docs.end(), [](const DocumentSnapshot &a, const DocumentSnapshot &b) {
    const QString at = assignment_json::text(a.data, "submittedAtIso", {});
    const QString bt = assignment_json::text(b.data, "submittedAtIso", {});
    return at != bt ? at < bt : a.id < b.id;
  });
  QList<AssignmentResultEntry> results;
  for (const DocumentSnapshot &doc : docs) {
    try {
      results << AssignmentResultEntry::fromJson(doc.data);
    } catch (const std::exception &error) {
      logFailure(QStringLiteral("cloudResults"), error);
    }
  }
  co_return results;
}

// The cloud's copy of an assignment; results only when the reader owns it. Throws what the
// cloud throws.
QCoro::Task<std::optional<InteractiveAssignmentData>> cloudAssignment(QString code, bool withResults) {
  co_await Cloud::auth().accountForWriting();
  const DocumentSnapshot snapshot = co_await assignmentDocument(code).get();
  if (!snapshot.exists || snapshot.data.empty()) co_return std::nullopt;
  InteractiveAssignmentData data = InteractiveAssignmentData::fromJson(snapshot.data);
  if (withResults) data.results = co_await cloudResults(code);
  co_return data;
}
}  // namespace

QString LocalAssignments::keptAsideNotice() const { return keptAside ? noticeText() : QString(); }

QString LocalAssignments::noticeText() {
  return QStringLiteral(
      u"تعذرت قراءة قائمة الواجبات المحفوظة على هذا الجهاز كلها أو بعضها؛ حُفظت نسختها جانباً كما هي ولم تُحذف.");
}

QString InteractiveAssignmentService::generateCode() { return assignment_code::generate(); }

LocalAssignments InteractiveAssignmentService::readLocal() {
  const stored_record_list::Read read = stored_record_list::load(
      {assignments_preferences::assignments.storedKey(), kService, LocalAssignments::noticeText()},
      [](const Json &item) { InteractiveAssignmentData::fromJson(item); });
  LocalAssignments local;
  local.keptAside = read.keptAside;
  for (const Json &item : read.records) local.assignments << InteractiveAssignmentData::fromJson(item);
  return local;
}

QCoro::Task<QList<InteractiveAssignmentData>> InteractiveAssignmentService::loadLocalAssignments() {
  co_return readLocal().assignments;
}

void InteractiveAssignmentService::saveLocalList(const QList<InteractiveAssignmentData> &assignments) {
  Json list = Json::array();
  for (const InteractiveAssignmentData &data : assignments) list.push_back(data.toJson());
  stored_record_list::save(assignments_preferences::assignments.storedKey(), list);
}

QCoro::Task<CreatedAssignment> InteractiveAssignmentService::createAssignment(QString gradeId,
                                                                              AssignmentTaskType taskType,
                                                                              QString teacherName, QString title,
                                                                              int unitNumber) {
  CreatedAssignment created;
  InteractiveAssignmentData &data = created.assignment;
  data.gradeId = gradeId;
  data.taskType = taskType;
  data.teacherName = teacherName;
  data.title = title;
  data.unitNumber = unitNumber;
  data.itemCount = 10;
  data.createdAtIso = Clock::isoLocal(Clock::now());
  data.code = generateCode();

  QString teacherUid;
  try {
    teacherUid = (co_await Cloud::auth().accountForWriting()).uid;
    // A code is taken only where no document holds it: a clash draws another, and the store
    // refuses to write over an existing assignment should one appear in between.
    for (int attempt = 0; attempt < codeAttempts && !created.published; ++attempt) {
      if (attempt > 0) data.code = generateCode();
      const DocumentReference ref = assignmentDocument(data.code);
      if ((co_await ref.get()).exists) continue;
      bool refused = false;
      try {
        co_await ref.set(publishedFields(data, teacherUid));
        created.published = true;
      } catch (const CloudError &error) {
        if (error.code() != QLatin1String("permission-denied")) throw;
        refused = true;
      }
      // Refused because another assignment took the code in between: draw again.
      if (refused && !(co_await ref.get()).exists)
        throw CloudError::documents(QStringLiteral("permission-denied"), QStringLiteral("create refused"));
    }
  } catch (const std::exception &error) {
    logFailure(QStringLiteral("createAssignment"), error);
  }

  LocalAssignments local = readLocal();
  local.assignments.prepend(data);
  saveLocalList(local.assignments);
  co_return created;
}

QCoro::Task<bool> InteractiveAssignmentService::recordResult(QString code, AssignmentResultEntry entry) {
  code = assignment_code::normalize(code);
  if (code.isEmpty()) co_return false;
  // A result counts out of the assignment's own total, as the store takes it: a dictation's
  // words (whatever count the student chose), a game's three stars.
  const std::optional<InteractiveAssignmentData> assignment = co_await findByCode(code);
  if (assignment) {
    entry.total = assignment->taskType == AssignmentTaskType::dictation ? assignment->itemCount : gameStars;
    entry.score = std::clamp(entry.score, 0, entry.total);
  }
  bool kept = false;
  LocalAssignments local = readLocal();
  const int index = firstIndexOf(local.assignments, code);
  if (index >= 0) {
    InteractiveAssignmentData updated = local.assignments[index];
    updated.results.prepend(entry);
    local.assignments[index] = updated;
    saveLocalList(local.assignments);
    kept = true;
  }
  if (!assignment_code::isWellFormed(code)) co_return kept;
  try {
    const CloudUser user = co_await Cloud::auth().accountForWriting();
    const QString submitterKey = QStringLiteral("uid_") + user.uid;
    const QString tag = resultTag(entry);
    Json fields = entry.toJson();
    fields["submitterKey"] = json::toStd(submitterKey);
    fields["resultTag"] = json::toStd(tag);
    co_await assignmentDocument(code)
        .collection(resultsCollection)
        .doc(submitterKey + QStringLiteral("__") + tag)
        .set(fields);
    co_return true;
  } catch (const std::exception &error) {
    logFailure(QStringLiteral("recordResult"), error);
  }
  co_return kept;
}

QCoro::Task<bool> InteractiveAssignmentService::recordGameResult(QString code, QString studentName, int stars) {
  AssignmentResultEntry entry;
  const QString name = studentName.trimmed();
  if (!name.isEmpty()) entry.studentName = name;
  entry.score = std::clamp(stars, 0, gameStars);
  entry.total = gameStars;
  entry.submittedAtIso = Clock::isoLocal(Clock::now());
  co_return co_await recordResult(code, entry);
}

QCoro::Task<std::optional<InteractiveAssignmentData>> InteractiveAssignmentService::findByCode(QString code) {
  code = assignment_code::normalize(code);
  if (code.isEmpty()) co_return std::nullopt;
  const LocalAssignments local = readLocal();
  const int index = firstIndexOf(local.assignments, code);
  if (index >= 0) co_return local.assignments[index];
  if (!assignment_code::isWellFormed(code)) co_return std::nullopt;
  try {
    co_return co_await cloudAssignment(code, false);
  } catch (const std::exception &error) {
    logFailure(QStringLiteral("findByCode"), error);
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<InteractiveAssignmentData>> InteractiveAssignmentService::refreshByCode(QString code) {
  code = assignment_code::normalize(code);
  if (code.isEmpty()) co_return std::nullopt;
  if (assignment_code::isWellFormed(code)) {
    try {
      const std::optional<InteractiveAssignmentData> cloud = co_await cloudAssignment(code, true);
      if (cloud) {
        LocalAssignments local = readLocal();
        const int index = firstIndexOf(local.assignments, code);
        if (index < 0) co_return cloud;
        InteractiveAssignmentData merged = *cloud;
        merged.results = mergeResults(cloud->results, local.assignments[index].results);
        local.assignments[index] = merged;
        saveLocalList(local.assignments);
        co_return merged;
      }
    } catch (const std::exception &error) {
      logFailure(QStringLiteral("refreshByCode"), error);
    }
  }
  co_return co_await findByCode(code);
}

QList<AssignmentResultEntry> InteractiveAssignmentService::mergeResults(const QList<AssignmentResultEntry> &cloud,
                                                                        const QList<AssignmentResultEntry> &cached) {
  QStringList order;
  QHash<QString, AssignmentResultEntry> byKey;
  for (const QList<AssignmentResultEntry> *list : {&cloud, &cached}) {
    for (const AssignmentResultEntry &entry : *list) {
      const QString key = entry.studentName + QLatin1Char('|') + entry.submittedAtIso;
      if (!byKey.contains(key)) order << key;
      byKey.insert(key, entry);
    }
  }
  QList<AssignmentResultEntry> merged;
  for (const QString &key : order) merged << byKey.value(key);
  return merged;
}
