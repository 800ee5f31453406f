// Fills the fresh embedded store with what can still be read from the damaged one kept aside:
// its accounts, documents, file records and settings (with them the session of the account
// signed in). Each row is taken only when it is whole (a document's text is a JSON object, an
// account has its id, e-mail and hash), all in one transaction, so the fresh store holds all of
// it or none. The file kept aside is read, never changed.
#pragma once
#include <QString>

#include "platform/cloud/embedded_database.h"
#include "platform/cloud/store_notice.h"

StoreRecovery recoverKeptAsideStore(EmbeddedDatabase &fresh, const QString &keptAsidePath);
