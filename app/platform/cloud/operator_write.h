// What the operator of this machine's store writes out of band, past the access rules, as an
// operator of the online cloud does from its console: grants that no account may write (an
// administrator's mark seeded from this machine's settings). Never a signed-in account's write.
#pragma once
#include <QString>
#include <optional>

#include "platform/core/json.h"

class CloudApp;

namespace operator_write {
// On the embedded backend: writes (data) or removes (none) one document. Throws CloudError
// "failed-precondition" on the online cloud, and the store's error otherwise.
void write(CloudApp &app, const QString &path, const std::optional<Json> &data);
}  // namespace operator_write
