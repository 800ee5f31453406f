#include "platform/core/preference_file_salvage.h"

#include "platform/core/arabic_count.h"
#include "platform/core/preference_aside.h"

namespace preference_file_salvage {

namespace {

QString freeAsideKey(const nlohmann::json &values, const QString &key) {
  QString slot = preference_aside::asideKey(key);
  for (int n = 2; values.contains(json::toStd(slot)); ++n)
    slot = preference_aside::keptAside.of(key, QLatin1Char('.') + QString::number(n));
  return slot;
}
}  // namespace

std::optional<Salvage> of(const QByteArray &file) {
  std::optional<json::SalvagedObject> read = json::salvageObject(file);
  if (!read) return std::nullopt;
  Salvage out;
  out.values = std::move(read->members);
  out.incomplete = read->incomplete;
  for (json::DamagedMember &member : read->damaged) {
    if (member.repaired) {
      out.values[json::toStd(member.key)] = std::move(*member.repaired);
      ++out.readWithReplacements;
    }
    const QString slot = freeAsideKey(out.values, member.key);
    // Held in the values at once, so the next damaged value of the same key takes the next slot.
    out.values[json::toStd(slot)] = nullptr;
    out.keptAside.append({slot, std::move(member.text)});
  }
  return out;
}

QString notice(const Salvage &salvage, const QString &copyName) {
  QString sentence =
      QStringLiteral(u"كان ملف الإعدادات تالفاً في بعض مواضعه، فقُرئ كل ما سلم منه، وحُفظت نسخة كاملة منه باسم %1")
          .arg(copyName);
  const qsizetype kept = salvage.keptAside.size();
  if (kept == 1) sentence += QStringLiteral(u"، وحُفظت القيمة التالفة منه جانباً كما كانت");
  if (kept > 1)
    sentence += QStringLiteral(u"، وحُفظت %1 تالفة منه جانباً كما كانت").arg(arabicCount(kept, arabic_nouns::value));
  const int repaired = salvage.readWithReplacements;
  if (repaired == 1 && kept == 1) {
    sentence += QStringLiteral(u"، وما زالت تُقرأ، بالعلامة � في موضع ما تلف من حروفها");
  } else if (repaired > 0) {
    sentence += QStringLiteral(u"، وما زالت %1 منها تُقرأ، بالعلامة � في موضع ما تلف من حروفها")
                    .arg(arabicCount(repaired, arabic_nouns::value));
  }
  if (salvage.incomplete) sentence += QStringLiteral(u"، ولم يُقرأ ما بعد موضع التلف إلا في تلك النسخة");
  return sentence + QLatin1Char('.');
}

}  // namespace preference_file_salvage
