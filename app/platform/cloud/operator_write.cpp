#include "platform/cloud/operator_write.h"

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/embedded_documents.h"

namespace operator_write {

void write(CloudApp &app, const QString &path, const std::optional<Json> &data) {
  const auto embedded = std::dynamic_pointer_cast<EmbeddedDocuments>(app.documents());
  if (!embedded) {
    throw CloudError::documents(
        QStringLiteral("failed-precondition"),
        QStringLiteral("Only the embedded store takes its operator's writes from the app: ") + path);
  }
  const DocumentReference ref = embedded->doc(path);
  embedded->commitAsOperator({data ? WriteBatch::setWrite(ref, *data, {}) : WriteBatch::removeWrite(ref)});
}

}  // namespace operator_write
