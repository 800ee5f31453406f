#include "support/verified_address.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/cloud/cloud_app.h"
#include "platform/core/folders.h"
#include "support/coro.h"

QString verificationCodeFor(const QString &uid) {
  const QDir outbox(Folders::appData() + QStringLiteral("/cloud_outbox"));
  // Named "<time>-<uid>.txt": the newest last in name order.
  QStringList mails = outbox.entryList({QStringLiteral("*-") + uid + QStringLiteral(".txt")}, QDir::Files, QDir::Name);
  if (mails.isEmpty()) return {};
  QFile mail(outbox.filePath(mails.last()));
  if (!mail.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression code(QStringLiteral(u"(?:Verification code|رمز التفعيل): (\\w+)"));
  return code.match(QString::fromUtf8(mail.readAll())).captured(1);
}

void verifySignedInAddress() {
  const std::optional<CloudUser> user = Cloud::auth().currentUser();
  ASSERT_TRUE(user.has_value()) << "nobody is signed in";
  runTask(Cloud::auth().sendEmailVerification());
  const QString code = verificationCodeFor(user->uid);
  ASSERT_FALSE(code.isEmpty()) << "no verification mail for " << user->uid.toStdString();
  runTask(Cloud::auth().applyActionCode(code));
  runTask(Cloud::auth().reload());
  ASSERT_TRUE(Cloud::auth().currentUser()->emailVerified);
}
