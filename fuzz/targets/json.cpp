// The one JSON parse helper every reader of outside JSON goes through.
#include <QString>

#include "platform/core/json.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_setup::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzz_setup::bytesOf(data, size);
  QString reason;
  const std::optional<Json> parsed = json::parse(bytes, &reason);
  // A refusal always says why; what was accepted prints as text that is accepted again.
  if (!parsed && reason.isEmpty()) __builtin_trap();
  if (parsed && !json::parse(json::dump(*parsed))) __builtin_trap();
  const std::optional<nlohmann::json> sorted = json::parseSorted(bytes);
  (void)json::parse(QString::fromUtf8(bytes));
  // An object read member by member, as a damaged preference file is, gives what the whole
  // parse gives when there is nothing damaged in it.
  const std::optional<json::SalvagedObject> salvaged = json::salvageObject(bytes);
  if (sorted && sorted->is_object() &&
      (!salvaged || salvaged->members != *sorted || !salvaged->damaged.isEmpty() || salvaged->incomplete))
    __builtin_trap();
  return 0;
}
