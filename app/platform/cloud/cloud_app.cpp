#include "platform/cloud/cloud_app.h"

#include <QDir>
#include <utility>

#include "platform/cloud/cloud_error_text.h"
#include "platform/cloud/embedded_auth.h"
#include "platform/cloud/embedded_database.h"
#include "platform/cloud/embedded_documents.h"
#include "platform/cloud/embedded_files.h"
#include "platform/cloud/embedded_store_opening.h"
#include "platform/cloud/firebase_auth.h"
#include "platform/cloud/firebase_documents.h"
#include "platform/cloud/firebase_files.h"
#include "platform/core/config.h"
#include "platform/core/folders.h"
#include "platform/cloud/cloud_log.h"
#include "platform/core/platform_services.h"

namespace {
std::shared_ptr<CloudApp> &processApp() {
  static std::shared_ptr<CloudApp> app;
  return app;
}
}  // namespace

CloudOptions CloudOptions::fromConfig() {
  CloudOptions options;
  options.backend = Config::cloudBackend();
  options.apiKey = Config::value(QStringLiteral("cloud.apiKey"));
  options.appId = Config::value(QStringLiteral("cloud.appId"));
  options.messagingSenderId = Config::value(QStringLiteral("cloud.messagingSenderId"));
  options.projectId = Config::value(QStringLiteral("cloud.projectId"));
  options.authDomain = Config::value(QStringLiteral("cloud.authDomain"));
  options.storageBucket = Config::value(QStringLiteral("cloud.storageBucket"));
  options.emulatorHost = Config::value(QStringLiteral("cloud.emulatorHost"));
  options.requestTimeoutMs = Config::value(QStringLiteral("cloud.requestTimeoutMs")).toInt();
  options.pollIntervalMs = Config::value(QStringLiteral("cloud.pollIntervalMs")).toInt();
  options.pollMaxIntervalMs = Config::value(QStringLiteral("cloud.pollMaxIntervalMs")).toInt();
  return options;
}

std::shared_ptr<CloudApp> CloudApp::initialize(const CloudOptions &options) {
  auto app = std::make_shared<CloudApp>();
  app->options_ = options;
  cloud_error_text::setOnlineCloud(options.backend == QLatin1String("firebase"));
  if (options.backend == QLatin1String("firebase")) {
    const FirebaseEndpoints endpoints = FirebaseEndpoints::from(options);
    // Said once here; every operation then fails with "unavailable" and the same words.
    if (!endpoints.problem.isEmpty())
      qCWarning(lcPlatformCloud).noquote() << "Cloud.initialize error:" << endpoints.problem;
    auto auth = std::make_shared<FirebaseAuth>(endpoints);
    app->auth_ = auth;
    app->documents_ = std::make_shared<FirebaseDocuments>(endpoints, auth);
    app->files_ = std::make_shared<FirebaseFiles>(endpoints, auth);
    return app;
  }
  if (options.backend != QLatin1String("embedded")) {
    qCWarning(lcPlatformCloud).noquote()
        << "Cloud.initialize error:"
        << QStringLiteral("backend \"%1\" is not available in this build; using the embedded store")
               .arg(options.backend);
  }
  const QString folder = Folders::ensure(Folders::appData());
  EmbeddedStoreOpening opened = openEmbeddedStore(folder);
  const std::shared_ptr<EmbeddedDatabase> database = opened.database;
  app->storeNotice_ = opened.notice;
  app->store_ = database;
  app->documents_ = std::make_shared<EmbeddedDocuments>(database);
  app->auth_ = std::make_shared<EmbeddedAuth>(database, QDir(folder).filePath(QStringLiteral("cloud_outbox")));
  // The session came back with the settings read from the file kept aside, if its account did.
  app->storeNotice_.recovery.sessionKept = opened.notice.replacedStore() && app->auth_->currentUser().has_value();
  auto files = std::make_shared<EmbeddedFiles>(database, QDir(folder).filePath(QStringLiteral("cloud_files")));
  std::weak_ptr<EmbeddedDocuments> documents = std::static_pointer_cast<EmbeddedDocuments>(app->documents_);
  files->setDocumentReader([documents](const QString &path) -> std::optional<Json> {
    const auto held = documents.lock();
    return held ? held->storedReader()(path) : std::nullopt;
  });
  app->files_ = files;
  return app;
}

bool CloudApp::storeStillLocked() {
  return store_ && std::static_pointer_cast<EmbeddedDatabase>(store_)->stillLocked();
}

void CloudApp::closeStore() {
  if (store_) std::static_pointer_cast<EmbeddedDatabase>(store_)->close();
}

CloudApp &Cloud::app() {
  if (const auto &installed = Platform::services().cloudCore) return *installed;
  if (!processApp()) processApp() = CloudApp::initialize(CloudOptions::fromConfig());
  return *processApp();
}

Auth &Cloud::auth() {
  if (const auto &installed = Platform::services().cloudAuth) return *installed;
  return *app().auth();
}

Documents &Cloud::documents() {
  if (const auto &installed = Platform::services().cloudDatabase) return *installed;
  return *app().documents();
}

Files &Cloud::files() {
  if (const auto &installed = Platform::services().cloudStorage) return *installed;
  return *app().files();
}

void Cloud::installInto(PlatformServices &services) {
  if (!processApp()) processApp() = CloudApp::initialize(CloudOptions::fromConfig());
  services.cloudCore = processApp();
  services.cloudDatabase = processApp()->documents();
  services.cloudAuth = processApp()->auth();
  services.cloudStorage = processApp()->files();
}

void Cloud::shutDown() {
  if (const std::shared_ptr<CloudApp> app = std::exchange(processApp(), nullptr)) app->closeStore();
}

void Cloud::resetForTesting() { processApp().reset(); }
