#include "library/feedback_service.h"

#include "platform/core/clock.h"
#include "library/catalogue_access_rules.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/document_reference.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/field_value.h"
#include "library/library_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "library/library_preference_keys.h"

namespace {
const char *kAppVersion = "2.0.0 (Build 78)";

// The computer's own record of what it sent; a damaged one is kept aside, not written over.
void appendTrace(const PreferenceKey<QStringList> &key, const QString &entry) {
  QStringList list = preference_aside::readTextList({key.storedKey(), QStringLiteral("FeedbackService"), {}});
  list << entry;
  key.set(list);
}

// Who sent it, by account id, so the rules can refuse anybody else's write.
Json withSender(Json document) {
  if (auto user = Cloud::auth().currentUser()) document["senderUid"] = json::toStd(user->uid);
  return document;
}
}  // namespace

QCoro::Task<bool> FeedbackService::submitBookRequest(std::optional<QString> grade, QString request) {
  try {
    const QString g = grade.value_or(QString());
    appendTrace(library_preferences::sentBookRequests, g.isEmpty() ? request : g + QStringLiteral(": ") + request);
    // The cloud takes texts of bounded length; the trace above keeps the whole request.
    const std::string text = json::toStd(request.left(kFeedbackTextMaxChars));
    Json doc{{"request", text},
             {"bookTitle", text},
             {"title", text},
             {"notes", text},
             {"grade", json::toStd(grade.value_or(QStringLiteral(u"عام")).left(kFeedbackShortMaxChars))},
             {"status", "new"},
             {"createdAt", FieldValue::serverTimestamp()},
             {"platform", "windows"},
             {"appVersion", kAppVersion}};
    co_await Cloud::documents().collection(QStringLiteral("book_requests")).add(withSender(std::move(doc)));
    co_return true;
  } catch (const std::exception &e) {
    qCWarning(lcLibrary).noquote() << QStringLiteral("FeedbackService submitBookRequest error: ") +
                                          QString::fromUtf8(e.what());
  }
  co_return false;
}

QCoro::Task<bool> FeedbackService::reportBrokenLink(QString postId, QString title, std::optional<QString> grade,
                                                    QString articleUrl, std::optional<QString> fileUrl) {
  try {
    appendTrace(library_preferences::sentBrokenLinks,
                postId + QLatin1Char('|') + title + QLatin1Char('|') + Clock::now().toString(Qt::ISODateWithMs));
    Json doc{{"postId", json::toStd(postId.left(kFeedbackShortMaxChars))},
             {"postTitle", json::toStd(title.left(kFeedbackTextMaxChars))},
             {"grade", json::toStd(grade.value_or(QStringLiteral(u"عام")).left(kFeedbackShortMaxChars))},
             {"articleUrl", json::toStd(articleUrl.left(kFeedbackTextMaxChars))},
             {"fileUrl", json::toStd(fileUrl.value_or(QString()).left(kFeedbackTextMaxChars))},
             {"status", "pending"},
             {"reportedAt", FieldValue::serverTimestamp()},
             {"platform", "windows"},
             {"appVersion", kAppVersion}};
    co_await Cloud::documents().collection(QStringLiteral("broken_links")).add(withSender(std::move(doc)));
    co_return true;
  } catch (const std::exception &e) {
    qCWarning(lcLibrary).noquote() << QStringLiteral("FeedbackService reportBrokenLink error: ") +
                                          QString::fromUtf8(e.what());
  }
  co_return false;
}
