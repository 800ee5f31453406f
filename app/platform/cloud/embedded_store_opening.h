// Opens the embedded store ("cloud.sqlite") in a folder for the app's start-up. A damaged file,
// or one found empty, is never deleted: it is renamed aside with its journal files
// ("cloud-damaged-<time>.sqlite") and a fresh store opens in its place, holding what the damaged
// file still gives (embedded_store_recovery.h). Whatever happened is in the notice for the user,
// and the reason is in the log.
#pragma once
#include <QString>
#include <memory>

#include "platform/cloud/embedded_database.h"
#include "platform/cloud/store_notice.h"

struct EmbeddedStoreOpening {
  std::shared_ptr<EmbeddedDatabase> database;
  StoreNotice notice;
};

EmbeddedStoreOpening openEmbeddedStore(const QString &folder);

// Renames the store file and its "-wal" and "-shm" files aside; the new path of the store
// file, or empty when it could not be moved (then nothing was moved).
QString keepDamagedStoreAside(const QString &filePath);
