#include "platform/cloud/value_order.h"

#include "platform/cloud/timestamp.h"

namespace value_order {

namespace {
enum Rank { nullRank, boolRank, numberRank, timestampRank, stringRank, listRank, mapRank };

template <typename T>
int threeWay(const T &a, const T &b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

int compareNumbers(const Json &a, const Json &b) {
  if (a.is_number_integer() && b.is_number_integer()) {
    if (a.is_number_unsigned() || b.is_number_unsigned()) return threeWay(a.get<double>(), b.get<double>());
    return threeWay(a.get<qint64>(), b.get<qint64>());
  }
  return threeWay(a.get<double>(), b.get<double>());
}
}  // namespace

int kindRank(const Json &value) {
  if (value.is_null()) return nullRank;
  if (value.is_boolean()) return boolRank;
  if (value.is_number()) return numberRank;
  if (value.is_string()) return stringRank;
  if (value.is_array()) return listRank;
  if (Timestamp::isTimestamp(value)) return timestampRank;
  return mapRank;
}

int compare(const Json &a, const Json &b) {
  const int rank = kindRank(a);
  if (rank != kindRank(b)) return threeWay(rank, kindRank(b));
  switch (rank) {
    case nullRank:
      return 0;
    case boolRank:
      return threeWay(a.get<bool>(), b.get<bool>());
    case numberRank:
      return compareNumbers(a, b);
    case timestampRank:
      return threeWay(Timestamp::fromJson(a)->microsSinceEpoch(), Timestamp::fromJson(b)->microsSinceEpoch());
    case stringRank:
      return threeWay(a.get_ref<const std::string &>(), b.get_ref<const std::string &>());
    case listRank: {
      for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (const int c = compare(a[i], b[i])) return c;
      }
      return threeWay(a.size(), b.size());
    }
    default: {
      // Maps: by keys in sorted order, then values.
      std::vector<std::string> keysA, keysB;
      for (auto it = a.begin(); it != a.end(); ++it) keysA.push_back(it.key());
      for (auto it = b.begin(); it != b.end(); ++it) keysB.push_back(it.key());
      std::sort(keysA.begin(), keysA.end());
      std::sort(keysB.begin(), keysB.end());
      for (size_t i = 0; i < keysA.size() && i < keysB.size(); ++i) {
        if (const int c = threeWay(keysA[i], keysB[i])) return c;
        if (const int c = compare(a.at(keysA[i]), b.at(keysB[i]))) return c;
      }
      return threeWay(keysA.size(), keysB.size());
    }
  }
}

}  // namespace value_order
