// Teachers send their own material (a PDF) to the library for review: the file goes to the
// library's upload endpoint when the deployment names one, else to the cloud file store
// under "pending_submissions/", and a pending record is written to "submissions/{id}".
// A submission is filed in the signed-in teacher's name, and only that teacher reads it back.
#pragma once
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform/cloud/listener_registration.h"
#include "teacher_accounts/teacher_submission.h"

struct MaterialSubmissionInput {
  QString title;
  QString gradeId;
  QString gradeTitle;
  QString stage;
  QString term;
  QString materialType;
  QString teacherName;
  QString teacherPhone;
  QString teacherNotes;
  QString filePath;  // empty: no file
};

using SubmissionProgress = std::function<void(double)>;  // 0 to 1

class TeacherSubmissionService {
 public:
  // "dev_<ms>_<n>", made once and kept in the preferences; also names anonymous actors.
  static QString getDeviceId();

  // The largest file the cloud file store takes under "pending_submissions/".
  static constexpr qint64 kStoredFileMaxBytes = 50LL * 1024 * 1024;
  // The sentence that refuses the file before anything is sent: its name, its size and the
  // store's largest, when it is larger than the store takes; empty when it fits, when there is
  // no such file, or when the library's upload endpoint takes the files instead.
  static QCoro::Task<QString> sizeRefusal(QString filePath);

  // Throws the Arabic sentence to show: nobody signed in, a file larger than the store takes
  // (nothing sent), a refused or failed upload, a failed record write. Nothing is noted on the
  // device then.
  static QCoro::Task<TeacherSubmission> submitMaterial(MaterialSubmissionInput input,
                                                       SubmissionProgress onProgress = {});
  // The link of the file stored through the library's upload endpoint.
  static QCoro::Task<QString> uploadToLibraryDrive(QString filePath, QString storedName,
                                                   SubmissionProgress onProgress = {});

  // The library's upload endpoint (http or https) and its token, from the cloud document
  // "catalog_meta/upload_config" (fields "drive_upload_url", "drive_upload_token"); no endpoint
  // when it has none, and the deployment setting "submissions.driveUploadToken" when it has no
  // token. A failing read is printed and taken as none. Neither fails.
  static QCoro::Task<std::optional<QString>> getDriveUploadUrl();
  static QCoro::Task<QString> getDriveUploadToken();

  // The signed-in teacher's submissions, newest first, live; a failing query is printed and its
  // Arabic sentence handed to onFailure.
  static ListenerRegistration streamMySubmissions(QObject *context,
                                                  const std::function<void(const QList<TeacherSubmission> &)> &onList,
                                                  const std::function<void(const QString &)> &onFailure = {});
};
