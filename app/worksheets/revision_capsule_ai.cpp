/*
 * Sends each AI request through one replaceable client held in a function-local static; while that
 * client is empty, a request finishes with nothing instead of calling it.
 */
#include "worksheets/revision_capsule_ai.h"

namespace {
RevisionCapsuleAi::Client &testClient() {
  static RevisionCapsuleAi::Client client;
  return client;
}
}  // namespace

bool RevisionCapsuleAi::isConfigured() { return bool(testClient()); }

QString RevisionCapsuleAi::notConfiguredMessage() {
  return QStringLiteral(u"خدمة الذكاء الاصطناعي غير مُعدّة على هذا الجهاز، يمكنك متابعة التحرير والطباعة أوفلاين.");
}

QCoro::Task<std::optional<QString>> RevisionCapsuleAi::generateText(Json contents, QStringList models,
                                                                   Json generationConfig) {
  // Calling an empty std::function throws, so this check has to come before the call.
  if (!testClient()) co_return std::nullopt;
  co_return co_await testClient()(std::move(contents), std::move(models), std::move(generationConfig));
}

void RevisionCapsuleAi::setClientForTesting(Client client) { testClient() = std::move(client); }
