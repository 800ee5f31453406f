// The cloud core: the options of the deployment ("cloud.*" settings) and the three services
// of the chosen backend. "embedded" (the default) keeps everything in the app data folder.
//
// Process-wide access for the app:
//   Cloud::auth().currentUser();
//   co_await Cloud::documents().doc("teachers/" + uid).get();
//   Cloud::files().putBytes(path, bytes, "image/jpeg");
// The runner fills its service slots with Cloud::installInto(services); tests call
// Cloud::resetForTesting() (the test root does) to get a fresh store in Folders::appData().
#pragma once
#include <QString>
#include <memory>

#include "platform/cloud/auth.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/files.h"
#include "platform/cloud/store_notice.h"

struct PlatformServices;

struct CloudOptions {
  QString backend;  // "embedded" or "firebase"
  QString apiKey;
  QString appId;
  QString messagingSenderId;
  QString projectId;
  QString authDomain;
  QString storageBucket;
  // One host serving every REST interface under its own path prefix (a local emulator);
  // empty for the public service addresses.
  QString emulatorHost;
  int requestTimeoutMs = 0;   // 0: the backend's default
  int pollIntervalMs = 0;     // live queries of the online backend: first wait between reads
  int pollMaxIntervalMs = 0;  // the longest wait its back-off reaches

  // From the "cloud.*" settings of Config.
  static CloudOptions fromConfig();
};

class CloudApp {
 public:
  // Builds the backend the options name: "firebase" (the online cloud's REST interfaces) or
  // the embedded one. An unknown name falls back to the embedded one, with a debug line, so
  // the app still works on this machine. Never throws: a
  // store that cannot be opened gives services that fail with "unavailable", and says why in
  // storeNotice().
  static std::shared_ptr<CloudApp> initialize(const CloudOptions &options);

  const CloudOptions &options() const { return options_; }
  // True for the online cloud; the embedded store keeps everything on this computer.
  bool isOnline() const { return options_.backend == QLatin1String("firebase"); }
  const std::shared_ptr<Auth> &auth() const { return auth_; }
  const std::shared_ptr<Documents> &documents() const { return documents_; }
  const std::shared_ptr<Files> &files() const { return files_; }
  // What opening the local store found, for the user (a damaged file kept aside, a store
  // that cannot be written ...); kind none when all is well.
  const StoreNotice &storeNotice() const { return storeNotice_; }

  // For an embedded store found locked by another program: whether it still is, tried without
  // waiting (the store can be written again once it is not). False for any other store.
  bool storeStillLocked();

  // Closes the embedded store's file now, even while something still holds one of the services
  // (they then fail as "unavailable"): the end of a run must not leave it to a static.
  void closeStore();

 private:
  CloudOptions options_;
  StoreNotice storeNotice_;
  std::shared_ptr<void> store_;
  std::shared_ptr<Auth> auth_;
  std::shared_ptr<Documents> documents_;
  std::shared_ptr<Files> files_;
};

class Cloud {
 public:
  // The installed platform services when set, else one app built from Config on first use.
  static CloudApp &app();
  static Auth &auth();
  static Documents &documents();
  static Files &files();

  // Fills the cloud core, database, auth and storage slots.
  static void installInto(PlatformServices &services);
  // The end of a run, after the runner took its services back: the process-wide app closes its
  // store and is dropped while the application object still lives.
  static void shutDown();

  // Drops the process-wide app; the next use opens the store in the current app data folder.
  static void resetForTesting();
};
