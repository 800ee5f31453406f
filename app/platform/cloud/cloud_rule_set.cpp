/*
 * Decides whether a request to read or write a document or a stored file is allowed, by matching
 * its path to patterns and evaluating the conditions attached to them. The functions in namespace
 * rule pack their arguments into the general slots of a RuleCondition, and RuleCondition::holds
 * unpacks the same slots by kind, so a factory and its case must agree on which slot holds what. A
 * rule turns the path into bindings, then needs one grant for the operation and all its
 * requirements for it. CloudRuleSet allows what at least one rule allows. Declaring a
 * change-marked collection adds requirements to rules declared before and after it.
 */
#include "platform/cloud/cloud_rule_set.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>

#include "platform/cloud/change_marks.h"
#include "platform/cloud/query_rule_check.h"
#include "platform/cloud/rules_name_form.h"
#include "platform/cloud/timestamp.h"

// Fills the slots of a condition. What a slot means depends on the kind: binding_ may hold a
// binding's name, a text prefix or a path template, and step_ a step, a number of seconds, a
// character limit or an item limit. Each helper takes a condition and returns the changed one, so
// calls can be nested.
struct RuleConditionMaker {
  static RuleCondition make(RuleCondition::Kind kind, QString binding = {}, QStringList fields = {},
                            std::vector<RuleCondition> parts = {}) {
    RuleCondition condition;
    condition.kind_ = kind;
    condition.binding_ = std::move(binding);
    condition.fields_ = std::move(fields);
    condition.parts_ = std::move(parts);
    return condition;
  }
  // Writes step_ as well as the value. Where range is needed too it must be the outer call, as in
  // textItemsFit; the other way round, the step given here would overwrite range's low bound.
  static RuleCondition withValue(RuleCondition condition, Json value, qint64 step) {
    condition.value_ = std::move(value);
    condition.step_ = step;
    return condition;
  }
  static RuleCondition withPattern(RuleCondition condition, QString pattern) {
    condition.pattern_ = std::move(pattern);
    return condition;
  }
  static RuleCondition whenMissing(RuleCondition condition, Json whenMissing) {
    condition.whenMissing_ = std::move(whenMissing);
    return condition;
  }
  // The low bound goes into step_ and the high one into upper_. Only numberInRange reads them as
  // bounds; shareAndSum keeps its percentage and largest base there, and the text item kinds their
  // character and item limits.
  static RuleCondition range(RuleCondition condition, qint64 low, qint64 high, bool absentAllowed) {
    condition.step_ = low;
    condition.upper_ = high;
    condition.absentAllowed_ = absentAllowed;
    return condition;
  }
  static RuleCondition at(RuleCondition condition, rule::Moment moment) {
    condition.afterBatch_ = moment == rule::Moment::afterBatch;
    return condition;
  }
};

namespace {

// Gives a pointer into data, so the optional must outlive it; callers keep a fetched document in a
// local for that reason. Null means no document, a document that is not an object, or an absent
// field. A field that holds JSON null gives a real pointer, so absent and null stay distinct. The
// name is looked up as one key, dots included.
const Json *topLevelField(const std::optional<Json> &data, const QString &field) {
  if (!data || !data->is_object()) return nullptr;
  const auto it = data->find(json::toStd(field));
  return it == data->end() ? nullptr : &*it;
}

// Absent on both sides counts as the same, absent on one side as a change, even when the other
// side holds JSON null.
bool sameField(const RuleRequest &request, const QString &field) {
  const Json *before = topLevelField(request.oldData, field);
  const Json *after = topLevelField(request.newData, field);
  if (!before || !after) return before == after;
  return *before == *after;
}

// The data a condition on the document looks at: after the write, or as stored.
const std::optional<Json> &judgedData(const RuleRequest &request) {
  // An update is judged by what it writes, so a condition such as fieldIsUid can be met by the
  // very value being written; fieldsUnchanged beside it ties that to the stored value. Reads and
  // removals have no new data and are judged by the stored document.
  return request.newData ? request.newData : request.oldData;
}

// Takes the names from both sides, because a field the write removes appears only in the old data
// and one it adds only in the new. A name present in both is tested twice, with the same result.
// On a create there is no old data, so each field that is not listed counts as a change.
bool onlyListedChange(const RuleRequest &request, const QStringList &allowed) {
  if (!request.newData) return true;
  QStringList names;
  for (const std::optional<Json> *data : {&request.oldData, &request.newData}) {
    if (!*data || !(*data)->is_object()) continue;
    for (auto it = (*data)->begin(); it != (*data)->end(); ++it) names.append(QString::fromStdString(it.key()));
  }
  return std::all_of(names.begin(), names.end(),
                     [&](const QString &name) { return allowed.contains(name) || sameField(request, name); });
}

// Works in two steps: first nothing outside the map may change, then the map before and after is
// treated as a document of its own and compared key by key. With {a: 1, b: 2} stored and "a"
// allowed, {a: 5, b: 2} passes and {a: 5} fails, because b is gone.
bool onlyListedMapChange(const RuleRequest &request, const QString &mapField, const QStringList &allowed) {
  if (!request.newData) return true;
  if (!onlyListedChange(request, {mapField})) return false;
  const auto inner = [&](const std::optional<Json> &data) -> std::optional<Json> {
    const Json *map = topLevelField(data, mapField);
    if (!map) return std::nullopt;
    return *map;
  };
  RuleRequest nested = request;
  nested.oldData = inner(request.oldData);
  // A write that drops the map must still be compared. Left empty, newData would make
  // onlyListedChange take the request for a read and pass it; the empty object makes each stored
  // key count as removed instead.
  nested.newData = inner(request.newData).value_or(Json::object());
  return onlyListedChange(nested, allowed);
}

// An absent value counts as 0, so a counter may start with its first write. Null, text and
// floating-point numbers, 1.0 included, give none, and the callers refuse on that.
std::optional<qint64> wholeNumber(const Json *value) {
  if (!value) return 0;
  if (value->is_number_integer()) return value->get<qint64>();
  return std::nullopt;
}

// Limits the change in both directions: with a step of 1, 4 may become 3, 4 or 5 but not 6, and an
// absent field may become 1. Use movesBy where the change has to be exact.
bool stepWithin(const RuleRequest &request, const QString &field, qint64 step) {
  if (!request.newData) return true;
  const auto before = wholeNumber(topLevelField(request.oldData, field));
  const auto after = wholeNumber(topLevelField(request.newData, field));
  if (!before || !after) return false;
  const qint64 change = *after - *before;
  return change <= step && change >= -step;
}

// The template filled from the matched pattern, the signed-in uid and this document's text
// fields; none when a part has no value. A part "{name|prefix}" is the value without its
// leading prefix, and has none when the value does not begin with it.
std::optional<QString> filledPath(const RuleRequest &request, const RuleBindings &bindings,
                                  const QString &pathTemplate) {
  static const QString fieldOpen = QStringLiteral("field:");
  static const QString formOpen = QStringLiteral("form:");
  QString path;
  qsizetype at = 0;
  // Copies the text between braces as it stands and replaces each braced part with its value. With
  // uid bound to "u1", "users/{uid}/notes" becomes "users/u1/notes". An opening brace that is not
  // closed gives no path at all.
  while (at < pathTemplate.size()) {
    const qsizetype open = pathTemplate.indexOf(QLatin1Char('{'), at);
    if (open < 0) {
      path += pathTemplate.mid(at);
      break;
    }
    const qsizetype close = pathTemplate.indexOf(QLatin1Char('}'), open);
    if (close < 0) return std::nullopt;
    path += pathTemplate.mid(at, open - at);
    QString part = pathTemplate.mid(open + 1, close - open - 1);
    // Takes a part apart from its end, so the full form is {name|prefix~suffix@shard}. With name
    // bound to "p_ab_s", {name|p_~_s} yields "ab". A "~" outside the braces is plain text, which
    // is how the mark ids built in requireStamps pass through unchanged.
    const bool shard = part.endsWith(QLatin1String("@shard"));
    if (shard) part.chop(6);
    const qsizetype tilde = part.indexOf(QLatin1Char('~'));
    const QString suffix = tilde < 0 ? QString() : part.mid(tilde + 1);
    const QString unsuffixed = tilde < 0 ? part : part.left(tilde);
    const qsizetype bar = unsuffixed.indexOf(QLatin1Char('|'));
    const QString name = bar < 0 ? unsuffixed : unsuffixed.left(bar);
    QString value;
    if (name == QLatin1String("request.auth.uid")) {
      value = request.uid;
    } else if (name.startsWith(fieldOpen)) {
      const Json *held = topLevelField(judgedData(request), name.mid(fieldOpen.size()));
      // A field that is missing or is not text leaves the value empty, and the check for an empty
      // value below then gives no path.
      if (held && held->is_string()) value = json::toQ(held->get<std::string>());
    } else if (name.startsWith(formOpen)) {
      const Json *held = topLevelField(judgedData(request), name.mid(formOpen.size()));
      if (held && held->is_string()) value = rules_name_form::of(json::toQ(held->get<std::string>()));
    } else if (bindings.contains(name)) {
      value = bindings.value(name);
    } else {
      // A name that is neither a special form nor bound by the pattern gives no path. This happens
      // for the document's own id in a query, which matchEveryDocumentOf leaves unbound.
      return std::nullopt;
    }
    if (bar >= 0) {
      const QString prefix = unsuffixed.mid(bar + 1);
      if (!value.startsWith(prefix)) return std::nullopt;
      value = value.mid(prefix.size());
    }
    if (tilde >= 0) {
      if (!value.endsWith(suffix)) return std::nullopt;
      value.chop(suffix.size());
    }
    // Catches a signed-out uid, a missing field and a value that was nothing but its prefix or
    // suffix. Filling in an empty text would produce a path with an empty segment, naming another
    // place than the template means.
    if (value.isEmpty()) return std::nullopt;
    // Must come after the prefix and suffix are cut, since the shard is computed from the id that
    // is left and not from the raw value.
    if (shard) value = change_marks::shardId(value);
    path += value;
    at = close + 1;
  }
  return path;
}

// Another document, at the template filled as above: as stored before the request, or as it
// will be once the batch has committed; none when it does not exist.
std::optional<Json> otherDocument(const RuleRequest &request, const RuleBindings &bindings, const QString &pathTemplate,
                                  bool afterBatch) {
  // Three cases look alike to the callers: the request carries no reader for this moment, the
  // template cannot be filled, or the reader finds nothing. All give none, which documentExists
  // takes as missing and otherFieldIs answers with its whenMissing value.
  const auto &reader = afterBatch ? request.readAfter : request.readStored;
  if (!reader) return std::nullopt;
  const std::optional<QString> path = filledPath(request, bindings, pathTemplate);
  if (!path) return std::nullopt;
  return reader(*path);
}

std::optional<Json> storedDocument(const RuleRequest &request, const RuleBindings &bindings, const QString &path) {
  return otherDocument(request, bindings, path, false);
}

// The early return keeps a signed-out request, whose uid is empty, from matching a document whose
// field holds an empty text.
bool otherFieldIsUid(const RuleRequest &request, const RuleBindings &bindings, const QString &path,
                     const QString &field, bool afterBatch) {
  if (request.uid.isEmpty()) return false;
  const std::optional<Json> other = otherDocument(request, bindings, path, afterBatch);
  const Json *held = topLevelField(other, field);
  return held && held->is_string() && QString::fromStdString(held->get<std::string>()) == request.uid;
}

bool otherFieldIsBinding(const RuleRequest &request, const RuleBindings &bindings, const QString &path,
                         const QString &field, const QString &binding, bool afterBatch) {
  // For an unknown name, value() would give an empty text that could equal an empty field, so an
  // unbound name is refused before the comparison.
  if (!bindings.contains(binding)) return false;
  const std::optional<Json> other = otherDocument(request, bindings, path, afterBatch);
  const Json *held = topLevelField(other, field);
  return held && held->is_string() && QString::fromStdString(held->get<std::string>()) == bindings.value(binding);
}

// whenMissing stands in both for an absent field and for an absent document. storedFieldEquals
// differs here: it refuses when the document itself is missing.
bool otherFieldIs(const RuleRequest &request, const RuleBindings &bindings, const QString &path, const QString &field,
                  const Json &value, const Json &whenMissing, bool afterBatch) {
  const std::optional<Json> other = otherDocument(request, bindings, path, afterBatch);
  const Json *held = topLevelField(other, field);
  return (held ? *held : whenMissing) == value;
}

// Refuses reads, unlike the other conditions on a movement, and judges removals as well as writes,
// because removing one document may have to lower a counter in another. With delta -1, a stored 3
// must be 2 once the batch is in. A missing document or field counts as 0, so a counter created at
// 1 fits a delta of 1.
bool otherFieldMoves(const RuleRequest &request, const RuleBindings &bindings, const QString &path,
                     const QString &field, qint64 delta) {
  if (!request.newData && request.operation != RuleRequest::Operation::remove) return false;
  const std::optional<Json> before = otherDocument(request, bindings, path, false);
  const std::optional<Json> after = otherDocument(request, bindings, path, true);
  const auto was = wholeNumber(topLevelField(before, field));
  const auto now = wholeNumber(topLevelField(after, field));
  return was && now && *now - *was == delta;
}

// names: the field, the other document's field.
bool movesByOther(const RuleRequest &request, const RuleBindings &bindings, const QStringList &names,
                  const QString &pathTemplate) {
  if (!request.newData) return true;
  // Read as it will be after the batch, so the document that gives the step can be written
  // together with this one. If it holds 5, a stored total of 20 must become 25.
  const std::optional<Json> other = otherDocument(request, bindings, pathTemplate, true);
  const Json *step = topLevelField(other, names.value(1));
  // The step has to be present as a whole number; an absent one is refused here and not taken as
  // 0, unlike the two values being compared.
  if (!step || !step->is_number_integer()) return false;
  const auto before = wholeNumber(topLevelField(request.oldData, names.value(0)));
  const auto after = wholeNumber(topLevelField(request.newData, names.value(0)));
  return before && after && *after - *before == step->get<qint64>();
}

// The names are the list's field and then the binding. The bound text is compared as a JSON
// string, so a list item 7 does not match a binding "7".
bool otherListHoldsBinding(const RuleRequest &request, const RuleBindings &bindings, const QString &pathTemplate,
                           const QStringList &names, bool afterBatch) {
  if (!bindings.contains(names.value(1))) return false;
  const std::optional<Json> other = otherDocument(request, bindings, pathTemplate, afterBatch);
  const Json *list = topLevelField(other, names.value(0));
  const Json wanted = json::toStd(bindings.value(names.value(1)));
  return list && list->is_array() && std::find(list->begin(), list->end(), wanted) != list->end();
}

// listed: the ListedDocuments as {"list", "path", "most", "are": {field: value}, "areBindings":
// {field: binding}, "total", "summed"}.
bool listedHold(const RuleRequest &request, const RuleBindings &bindings, const Json &listed) {
  // Checks a list of ids by fetching the document each one names, as it will be after the batch.
  // Each document must carry the fixed and the bound field values, and where a sum is asked for,
  // their amounts must add up to the total in the written document. An empty list is refused, and
  // so is one with more entries than "most".
  if (!request.newData) return true;
  const Json *list = topLevelField(request.newData, json::toQ(listed.value("list", std::string())));
  if (!list || !list->is_array() || list->empty() || static_cast<qint64>(list->size()) > listed.value("most", 0))
    return false;
  qint64 sum = 0;
  const QString summed = json::toQ(listed.value("summed", std::string()));
  for (auto it = list->begin(); it != list->end(); ++it) {
    // A repeated id is refused, because the same document would be summed twice: with an amount of
    // 5, ["a", "a"] would reach a total of 10 from one document.
    if (!it->is_string() || std::find(std::next(it), list->end(), *it) != list->end()) return false;
    RuleBindings withItem = bindings;
    // The id in hand is bound as "item" in a copy that serves only to fill the path. The
    // comparisons with "areBindings" below use the bindings of the rule itself.
    withItem.insert(QStringLiteral("item"), json::toQ(it->get<std::string>()));
    const std::optional<Json> named =
        otherDocument(request, withItem, json::toQ(listed.value("path", std::string())), true);
    if (!named) return false;
    for (auto field = listed["are"].begin(); field != listed["are"].end(); ++field) {
      const Json *held = topLevelField(named, json::toQ(field.key()));
      // An absent field fails even where the expected value is null.
      if (!held || *held != *field) return false;
    }
    for (auto field = listed["areBindings"].begin(); field != listed["areBindings"].end(); ++field) {
      const Json *held = topLevelField(named, json::toQ(field.key()));
      const QString binding = json::toQ(field->get<std::string>());
      if (!held || !held->is_string() || !bindings.contains(binding) ||
          json::toQ(held->get<std::string>()) != bindings.value(binding))
        return false;
    }
    // Without a summed field only the checks above apply, and the total is not looked at.
    if (summed.isEmpty()) continue;
    const Json *part = topLevelField(named, summed);
    if (!part || !part->is_number_integer()) return false;
    sum += part->get<qint64>();
  }
  if (summed.isEmpty()) return true;
  const Json *total = topLevelField(request.newData, json::toQ(listed.value("total", std::string())));
  return total && total->is_number_integer() && total->get<qint64>() == sum;
}

// The change has to be exact, sign included: with a delta of 1, 4 must become 5, and leaving it at
// 4 fails. An absent field counts as 0 on either side.
bool movesBy(const RuleRequest &request, const QString &field, qint64 delta) {
  if (!request.newData) return true;
  const auto before = wholeNumber(topLevelField(request.oldData, field));
  const auto after = wholeNumber(topLevelField(request.newData, field));
  return before && after && *after - *before == delta;
}

bool shareAndSumHold(const RuleRequest &request, const QStringList &fields, qint64 percent, qint64 most) {
  if (!request.newData) return true;
  const Json *base = topLevelField(request.newData, fields.value(0));
  const Json *share = topLevelField(request.newData, fields.value(1));
  const Json *sum = topLevelField(request.newData, fields.value(2));
  if (!base || !share || !sum || !base->is_number_integer() || !share->is_number_integer() || !sum->is_number_integer())
    return false;
  const qint64 b = base->get<qint64>();
  // Checked before the multiplication below, so the product stays within what "most" times the
  // percentage allows.
  if (b < 0 || b > most) return false;
  // Both are whole and not negative, so adding half of 100 before the division rounds halves up.
  const qint64 expected = b < 1 ? 0 : (b * percent + 50) / 100;
  return share->get<qint64>() == expected && sum->get<qint64>() == b + expected;
}

// Judges the stored document on reads and removals, so those can fail too. Both ends are included
// and fractions are accepted. absentAllowed covers a missing field only: JSON null is present, is
// not a number, and fails.
bool inRange(const RuleRequest &request, const QString &field, qint64 low, qint64 high, bool absentAllowed) {
  const Json *held = topLevelField(judgedData(request), field);
  if (!held) return absentAllowed;
  if (!held->is_number()) return false;
  const double value = held->get<double>();
  return value >= double(low) && value <= double(high);
}

// Both numbers come from the written document, so lowering the bound in the same write is judged
// too. Either one absent or not a number is a refusal.
bool atMostOther(const RuleRequest &request, const QString &field, const QString &otherField) {
  if (!request.newData) return true;
  const Json *held = topLevelField(request.newData, field);
  const Json *other = topLevelField(request.newData, otherField);
  return held && other && held->is_number() && other->is_number() && held->get<double>() <= other->get<double>();
}

// Does for a nested object what topLevelField does for a document, and likewise returns a pointer
// into the map it was given.
const Json *keyOf(const Json *map, const QString &key) {
  if (!map || !map->is_object()) return nullptr;
  const auto it = map->find(json::toStd(key));
  return it == map->end() ? nullptr : &*it;
}

// A map without one key, to compare the rest.
Json without(const Json &map, const QString &key) {
  // The map must be an object, since erasing by key throws on other types; the callers test this
  // first. A key the map lacks is no error, so both sides can be stripped in the same way.
  Json rest = map;
  rest.erase(json::toStd(key));
  return rest;
}

// names: the map field, the list key, the count key, the total key, the index field.
bool oneItemCounted(const RuleRequest &request, const RuleBindings &bindings, const QStringList &names,
                    const QString &indexTemplate, qint64 mostItems) {
  // Lets a write raise one item's count by one, together with the total, and change nothing else
  // in the map. With counts [2, 0, 5], a total of 7 and an index of 1, the result must be [2, 1,
  // 5] and 8. Which item moves is not the writer's word alone: it is read from another document as
  // it stands after the batch.
  if (!request.newData) return true;
  if (names.size() != 5) return false;
  const QString &listKey = names[1], &countKey = names[2], &totalKey = names[3];
  const Json *before = topLevelField(request.oldData, names[0]);
  const Json *after = topLevelField(request.newData, names[0]);
  if (!before || !after || !before->is_object() || !after->is_object()) return false;
  // Compares all the map's keys but the list and the total, which are checked separately below.
  if (without(without(*before, listKey), totalKey) != without(without(*after, listKey), totalKey)) return false;
  const Json *oldItems = keyOf(before, listKey);
  const Json *newItems = keyOf(after, listKey);
  if (!oldItems || !newItems || !oldItems->is_array() || !newItems->is_array()) return false;
  const qint64 size = static_cast<qint64>(newItems->size());
  // Items may be neither added nor removed, because the loop compares old and new by position.
  if (static_cast<qint64>(oldItems->size()) != size || size > mostItems) return false;
  const std::optional<Json> record = otherDocument(request, bindings, indexTemplate, true);
  const Json *index = topLevelField(record, names[4]);
  // The index has to point into the list. One outside it would match no position in the loop, and
  // the write could then raise the total without raising an item.
  if (!index || !index->is_number_integer() || index->get<qint64>() < 0 || index->get<qint64>() >= size) return false;
  for (qint64 i = 0; i < size; ++i) {
    const Json &was = (*oldItems)[static_cast<size_t>(i)];
    const Json &now = (*newItems)[static_cast<size_t>(i)];
    // Everything in an item but its count must stay as it was. The type tests come first because
    // without() needs objects.
    if (!was.is_object() || !now.is_object() || without(was, countKey) != without(now, countKey)) return false;
    const auto wasCount = wholeNumber(keyOf(&was, countKey));
    const auto nowCount = wholeNumber(keyOf(&now, countKey));
    if (!wasCount || !nowCount || *nowCount - *wasCount != (i == index->get<qint64>() ? 1 : 0)) return false;
  }
  const auto wasTotal = wholeNumber(keyOf(before, totalKey));
  const auto nowTotal = wholeNumber(keyOf(after, totalKey));
  return wasTotal && nowTotal && *nowTotal - *wasTotal == 1;
}

// Lets a signed-in user add themselves to a list and do nothing else. With [a, b] stored and the
// uid c, [a, b, c] passes, as does an unchanged list; [a, c] fails because b is lost, and [a, b,
// d] because d is someone else. An absent list counts as empty, so the first entry can create it.
// The order of the items is not compared.
bool listGainsOnly(const RuleRequest &request, const QString &field) {
  if (!request.newData) return true;
  if (request.uid.isEmpty()) return false;
  const Json empty = Json::array();
  const Json *before = topLevelField(request.oldData, field);
  const Json *after = topLevelField(request.newData, field);
  if (!before) before = &empty;
  if (!after) after = &empty;
  if (!before->is_array() || !after->is_array()) return false;
  const Json uid = json::toStd(request.uid);
  const auto holds = [](const Json &list, const Json &item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  };
  for (auto it = after->begin(); it != after->end(); ++it) {
    // Equal items are refused, otherwise a user could stand in the list several times, since each
    // of the copies would pass the test on the next line.
    if (std::find(std::next(it), after->end(), *it) != after->end()) return false;
    if (*it != uid && !holds(*before, *it)) return false;
  }
  return std::all_of(before->begin(), before->end(), [&](const Json &item) { return holds(*after, item); });
}

// Declared ahead of its definition because the text checks that follow call it.
qint64 codePoints(const std::string &utf8);

// names: the map field, the list key (empty: the text is the map's own key), the text key.
bool itemTextsFit(const RuleRequest &request, const QStringList &names, qint64 characters, qint64 mostItems) {
  // A map that is absent or null passes, and so does an item without the text key; a text key
  // holding anything but text fails. The limit applies to each text on its own, not to their sum.
  if (!request.newData) return true;
  if (names.size() != 3) return false;
  const Json *map = topLevelField(request.newData, names[0]);
  if (!map || map->is_null()) return true;
  if (!map->is_object()) return false;
  const auto textFits = [&](const Json &holder) {
    const Json *text = keyOf(&holder, names[2]);
    return !text || (text->is_string() && codePoints(text->get<std::string>()) <= characters);
  };
  // mapTextAtMost leaves the list key empty to mean a text in the map itself. No list is read
  // then, so the item limit plays no part.
  if (names[1].isEmpty()) return textFits(*map);
  const Json *items = keyOf(map, names[1]);
  if (!items) return true;
  if (!items->is_array() || static_cast<qint64>(items->size()) > mostItems) return false;
  return std::all_of(items->begin(), items->end(),
                     [&](const Json &item) { return item.is_object() && textFits(item); });
}

// names: the map field, the list key, the count key, the total key.
bool itemCountsZero(const RuleRequest &request, const QStringList &names, qint64 mostItems) {
  if (!request.newData) return true;
  if (names.size() != 4) return false;
  const Json *map = topLevelField(request.newData, names[0]);
  if (!map || map->is_null()) return true;
  // An absent total counts as 0 and passes. One that is not a whole number gives an empty
  // optional, which is unequal to 0, and is refused; the item counts below follow the same rule.
  if (!map->is_object() || wholeNumber(keyOf(map, names[3])) != 0) return false;
  const Json *items = keyOf(map, names[1]);
  if (!items) return true;
  if (!items->is_array() || static_cast<qint64>(items->size()) > mostItems) return false;
  return std::all_of(items->begin(), items->end(),
                     [&](const Json &item) { return item.is_object() && wholeNumber(keyOf(&item, names[2])) == 0; });
}

// names: the map field, the list key, the count key, the total key.
bool itemCountsSame(const RuleRequest &request, const QStringList &names, qint64 mostItems) {
  // Compares the counts and the total by position and leaves the items' other keys free to change.
  // With counts [3, 1], swapping the two items fails, as does adding or removing one. Both maps
  // and both lists must exist, so this fits updates and not creates.
  if (!request.newData) return true;
  if (names.size() != 4) return false;
  const Json *before = topLevelField(request.oldData, names[0]);
  const Json *after = topLevelField(request.newData, names[0]);
  if (!before || !after || !before->is_object() || !after->is_object()) return false;
  const Json *oldItems = keyOf(before, names[1]);
  const Json *newItems = keyOf(after, names[1]);
  if (!oldItems || !newItems || !oldItems->is_array() || !newItems->is_array()) return false;
  if (oldItems->size() != newItems->size() || static_cast<qint64>(newItems->size()) > mostItems) return false;
  // An absent count equals a 0, so writing the 0 out or leaving it away is no change.
  const auto sameCount = [](const Json *was, const Json *now) {
    const auto a = wholeNumber(was);
    const auto b = wholeNumber(now);
    return a && b && *a == *b;
  };
  for (size_t i = 0; i < newItems->size(); ++i) {
    const Json &was = (*oldItems)[i];
    const Json &now = (*newItems)[i];
    if (!was.is_object() || !now.is_object() || !sameCount(keyOf(&was, names[2]), keyOf(&now, names[2]))) return false;
  }
  return sameCount(keyOf(before, names[3]), keyOf(after, names[3]));
}

// limits: {"of": "list" | "mapValues", "keyChars": n}; characters and mostItems as given.
bool textItemsWithin(const RuleRequest &request, const QString &field, const Json &limits, qint64 characters,
                     qint64 mostItems) {
  if (!request.newData) return true;
  const Json *held = topLevelField(request.newData, field);
  if (!held || held->is_null()) return true;
  const auto fits = [&](const Json &text) {
    return text.is_string() && codePoints(text.get<std::string>()) <= characters;
  };
  // The key limit applies only to a map, whose keys are text chosen by the writer as well; a list
  // has no keys to bound.
  if (limits.value("of", "") == "mapValues") {
    if (!held->is_object() || static_cast<qint64>(held->size()) > mostItems) return false;
    const qint64 keyCharacters = limits.value("keyChars", 0);
    for (auto it = held->begin(); it != held->end(); ++it)
      if (codePoints(it.key()) > keyCharacters || !fits(*it)) return false;
    return true;
  }
  if (!held->is_array() || static_cast<qint64>(held->size()) > mostItems) return false;
  return std::all_of(held->begin(), held->end(), fits);
}

bool storedFieldIsUid(const RuleRequest &request, const RuleBindings &bindings, const QString &path,
                      const QString &field) {
  return otherFieldIsUid(request, bindings, path, field, false);
}

// The document must exist; only an absent field is replaced by whenMissing. The path here is a
// template, filled by storedDocument.
bool storedFieldEquals(const RuleRequest &request, const RuleBindings &bindings, const QString &path,
                       const QString &field, const Json &value, const Json &whenMissing) {
  const std::optional<Json> stored = storedDocument(request, bindings, path);
  if (!stored) return false;
  const Json *held = topLevelField(stored, field);
  return (held ? *held : whenMissing) == value;
}

// An absent or non-text field fails, reads and removals being judged by the stored document.
// writtenFieldPasses is the lenient counterpart.
bool textFieldIs(const RuleRequest &request, const QString &field, const std::function<bool(const QString &)> &test) {
  const Json *held = topLevelField(judgedData(request), field);
  return held && held->is_string() && test(QString::fromStdString(held->get<std::string>()));
}

// A condition on one field of the document after a write; reads and removals pass, and so
// does a field the write leaves absent.
bool writtenFieldPasses(const RuleRequest &request, const QString &field,
                        const std::function<bool(const Json &)> &test) {
  if (!request.newData) return true;
  const Json *held = topLevelField(request.newData, field);
  return !held || test(*held);
}

// Looks at the whole resulting document, not at what changed: a stored field outside the list
// fails the write even if the write leaves it alone. onlyListedChange is the check for changes.
bool onlyNamedKeys(const RuleRequest &request, const QStringList &allowed) {
  if (!request.newData) return true;
  if (!request.newData->is_object()) return false;
  for (auto it = request.newData->begin(); it != request.newData->end(); ++it) {
    if (!allowed.contains(json::toQ(it.key()))) return false;
  }
  return true;
}

// Counts code points, neither bytes nor UTF-16 units: a four-byte emoji is 1 here where a QString
// would report 2. A letter followed by a combining accent counts as 2.
qint64 codePoints(const std::string &utf8) {
  // Every byte that does not continue a sequence starts a character.
  return std::count_if(utf8.begin(), utf8.end(),
                       [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; });
}

// The pattern must cover the whole text, and anchoring holds its alternatives together, so "a|b"
// does not match "ab". A pattern that does not compile matches nothing.
bool wholeMatch(const QString &pattern, const QString &text) {
  const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
  return expression.isValid() && expression.match(text).hasMatch();
}

// names: the list field, the owner's field, the prefix, the other item's prefix.
bool namesOnlyOwner(const RuleRequest &request, const RuleBindings &bindings, const QStringList &names,
                    const QString &pathTemplate, qint64 otherMaxChars) {
  // Accepts a list of one or two entries. The first must be the prefix joined to the owner named
  // by another document, read as stored before the request, so a batch cannot change the owner and
  // use the new one. With the prefix "u_" and the owner "x1", ["u_x1"] passes, while ["g_1",
  // "u_x1"] fails because the order counts.
  if (!request.newData) return true;
  if (names.size() != 4) return false;
  const std::optional<Json> other = otherDocument(request, bindings, pathTemplate, false);
  const Json *owner = topLevelField(other, names[1]);
  if (!owner || !owner->is_string()) return false;
  const Json *list = topLevelField(request.newData, names[0]);
  if (!list || !list->is_array() || list->empty() || list->size() > 2) return false;
  if ((*list)[0] != Json(json::toStd(names[2]) + owner->get<std::string>())) return false;
  if (list->size() == 1) return true;
  const Json &extra = (*list)[1];
  // The optional second entry is held only to a prefix and a length, and the length includes the
  // prefix.
  return extra.is_string() && json::toQ(extra.get<std::string>()).startsWith(names[3]) &&
         codePoints(extra.get<std::string>()) <= otherMaxChars;
}

// An absent list fails even when the least number is 0.
bool listAtLeast(const RuleRequest &request, const QString &field, qint64 items) {
  if (!request.newData) return true;
  const Json *list = topLevelField(request.newData, field);
  return list && list->is_array() && static_cast<qint64>(list->size()) >= items;
}

bool equalsOtherField(const RuleRequest &request, const RuleBindings &bindings, const QString &field,
                      const QString &pathTemplate, const QString &otherField, bool afterBatch) {
  const Json *held = topLevelField(judgedData(request), field);
  if (!held) return false;
  const std::optional<Json> other = otherDocument(request, bindings, pathTemplate, afterBatch);
  if (!other) return false;
  const Json *theirs = topLevelField(other, otherField);
  // The other document has to exist, but a field it lacks is taken as null, so an explicit null in
  // this document equals an absent field in that one.
  return *held == (theirs ? *theirs : Json());
}

// Passes only when the written time equals the request's own, so a time picked by the writer fails
// unless it is the same instant. A request without a time cannot meet it on a write.
bool isRequestTime(const RuleRequest &request, const QString &field) {
  if (!request.newData) return true;
  const Json *held = topLevelField(request.newData, field);
  if (!held || !request.time) return false;
  const std::optional<Timestamp> when = Timestamp::fromJson(*held);
  return when && *when == *request.time;
}

bool otherFieldIsRequestTime(const RuleRequest &request, const RuleBindings &bindings, const QString &path,
                             const QString &field) {
  // Goes by the operation and not by newData, as a removal carries no new data and would otherwise
  // pass like a read. Removing a document therefore also needs the other document's time set in
  // the same batch, which the change marks rely on.
  if (request.operation == RuleRequest::Operation::get || request.operation == RuleRequest::Operation::list)
    return true;
  if (!request.time) return false;
  const std::optional<Json> other = otherDocument(request, bindings, path, true);
  const Json *held = topLevelField(other, field);
  const std::optional<Timestamp> when = held ? Timestamp::fromJson(*held) : std::nullopt;
  return when && *when == *request.time;
}

// limits: {"of": "list" | "mapValues", "most": n, "texts": {key: chars}, "textLists": {key: [items, chars]}}.
bool itemsWithinLimits(const RuleRequest &request, const QString &field, const Json &limits) {
  if (!request.newData) return true;
  const Json *held = topLevelField(request.newData, field);
  if (!held || held->is_null()) return true;
  // Gathers pointers to the items so that lists and map values share the checks below. They point
  // into the request's data and stay valid during this call.
  std::vector<const Json *> items;
  if (limits.value("of", "") == "mapValues") {
    if (!held->is_object()) return false;
    for (auto it = held->begin(); it != held->end(); ++it) items.push_back(&*it);
  } else {
    if (!held->is_array()) return false;
    for (const Json &item : *held) items.push_back(&item);
  }
  // Without a "most" the limit is 0, and only an empty list or map passes.
  if (static_cast<qint64>(items.size()) > limits.value("most", 0)) return false;
  const auto fits = [&](const Json &item) {
    if (!item.is_object()) return false;
    for (auto it = limits["texts"].begin(); it != limits["texts"].end(); ++it) {
      const Json *text = keyOf(&item, json::toQ(it.key()));
      if (text && !(text->is_string() && codePoints(text->get<std::string>()) <= it->get<qint64>())) return false;
    }
    for (auto it = limits["textLists"].begin(); it != limits["textLists"].end(); ++it) {
      const Json *list = keyOf(&item, json::toQ(it.key()));
      if (!list) continue;
      if (!list->is_array() || static_cast<qint64>(list->size()) > (*it)[0].get<qint64>()) return false;
      // The limit is on the characters of the whole list together: with [3, 10], ["abcd",
      // "efghij"] is exactly 10 and passes, and one more letter in either text fails.
      qint64 characters = 0;
      for (const Json &text : *list) {
        if (!text.is_string()) return false;
        characters += codePoints(text.get<std::string>());
      }
      if (characters > (*it)[1].get<qint64>()) return false;
    }
    return true;
  };
  return std::all_of(items.begin(), items.end(), [&](const Json *item) { return fits(*item); });
}

bool nameFormAvoids(const RuleRequest &request, const QString &field, const QString &pattern) {
  return writtenFieldPasses(request, field, [&](const Json &held) {
    // The test is made on the name's form, not on the text as typed. wholeMatch anchors both ends,
    // so ".*" on each side lets the pattern occur anywhere, and the parentheses keep its
    // alternatives together.
    return held.is_string() && !wholeMatch(QStringLiteral(".*(") + pattern + QStringLiteral(").*"),
                                           rules_name_form::of(json::toQ(held.get<std::string>())));
  });
}

std::optional<Timestamp> timeOf(const Json *held) { return held ? Timestamp::fromJson(*held) : std::nullopt; }

// Measures from the stored time to the request's, with seconds turned into microseconds: with 600,
// a time stored at 12:00:00 allows the write from 12:10:00 on, that instant included. A document
// without the stored time refuses the write, while reads and removals pass.
bool storedTimeLongBefore(const RuleRequest &request, const QString &field, qint64 seconds) {
  if (!request.newData) return true;
  const std::optional<Timestamp> began = timeOf(topLevelField(request.oldData, field));
  return began && request.time && began->microsSinceEpoch() + seconds * 1000000 <= request.time->microsSinceEpoch();
}

// Both times are read as stored before the request, and equal times fail. As it does not ask
// whether there is new data, reads and removals are judged as well, and a missing time on either
// side refuses them.
bool otherTimeBefore(const RuleRequest &request, const RuleBindings &bindings, const QString &pathTemplate,
                     const QStringList &names) {
  const std::optional<Json> other = otherDocument(request, bindings, pathTemplate, false);
  const std::optional<Timestamp> theirs = timeOf(topLevelField(other, names.value(0)));
  const std::optional<Timestamp> own = timeOf(topLevelField(request.oldData, names.value(1)));
  return theirs && own && *theirs < *own;
}

// This document's number must be present and whole, while an absent bound counts as 0. Without the
// other document a 1 is therefore refused and a 0 passes.
bool atMostOtherDocument(const RuleRequest &request, const RuleBindings &bindings, const QString &pathTemplate,
                         const QStringList &names, bool afterBatch) {
  if (!request.newData) return true;
  const Json *held = topLevelField(request.newData, names.value(0));
  if (!held || !held->is_number_integer()) return false;
  const std::optional<Json> other = otherDocument(request, bindings, pathTemplate, afterBatch);
  const auto bound = wholeNumber(topLevelField(other, names.value(1)));
  return bound && held->get<qint64>() <= *bound;
}

bool isRest(const QString &segment) {
  return segment.startsWith(QLatin1Char('{')) && segment.endsWith(QStringLiteral("=**}"));
}

// Also true for a rest segment such as "{path=**}", so the matching code asks isRest first.
bool isBinding(const QString &segment) {
  return segment.startsWith(QLatin1Char('{')) && segment.endsWith(QLatin1Char('}'));
}

// Gives "uid" for "{uid}" and "path" for "{path=**}".
QString bindingName(const QString &segment) {
  QString name = segment.mid(1, segment.size() - 2);
  if (name.endsWith(QStringLiteral("=**"))) name.chop(3);
  return name;
}

}  // namespace

// Many conditions about a write pass when the request carries no new data, so they can stand
// beside others in a grant that also covers reads. The switch has no default, which lets compilers
// warn about a kind without a case, and a kind that reaches the end is refused.
bool RuleCondition::holds(const RuleRequest &request, const RuleBindings &bindings) const {
  switch (kind_) {
    case Kind::always:
      return true;
    case Kind::signedIn:
      return !request.uid.isEmpty();
    case Kind::notAnonymous:
      return !request.uid.isEmpty() && !request.anonymous;
    case Kind::verifiedAddress:
      return !request.uid.isEmpty() && !request.anonymous && request.emailVerified;
    case Kind::signedOut:
      return request.uid.isEmpty();
    case Kind::uidIs:
      return !request.uid.isEmpty() && bindings.contains(binding_) && request.uid == bindings.value(binding_);
    // Rebuilds the id from its parts and compares the whole. With the parts "{uid}", "_" and
    // "{field:course}", the uid "u1" and a course of "c7", the id must be "u1_c7". A part that is
    // neither placeholder is taken literally.
    case Kind::idIsJoined: {
      if (!bindings.contains(binding_)) return false;
      QString expected;
      for (const QString &part : fields_) {
        if (part == QLatin1String("{uid}")) {
          if (request.uid.isEmpty()) return false;
          expected += request.uid;
        } else if (const auto name = rule::idPartField(part)) {
          const Json *held = topLevelField(judgedData(request), *name);
          if (!held || !held->is_string()) return false;
          expected += json::toQ(held->get<std::string>());
        } else {
          expected += part;
        }
      }
      return bindings.value(binding_) == expected;
    }
    case Kind::fieldsUnchanged:
      // A read or a removal writes no field.
      if (!request.newData) return true;
      return std::all_of(fields_.begin(), fields_.end(),
                         [&](const QString &field) { return sameField(request, field); });
    case Kind::fieldsAbsent:
      // Looks at the written document only, so reads and removals pass. A field set to null is
      // present and fails.
      return std::none_of(fields_.begin(), fields_.end(),
                          [&](const QString &field) { return topLevelField(request.newData, field) != nullptr; });
    case Kind::storedListHoldsUid: {
      if (request.uid.isEmpty() || fields_.isEmpty()) return false;
      // Reads the list before the write, so a request cannot gain access by adding its own uid in
      // the same write. binding_ holds the prefix that stands before the uid in each entry.
      const Json *list = topLevelField(request.oldData, fields_.front());
      if (!list || !list->is_array()) return false;
      const std::string wanted = json::toStd(binding_ + request.uid);
      return std::any_of(list->begin(), list->end(),
                         [&](const Json &item) { return item.is_string() && item.get<std::string>() == wanted; });
    }
    case Kind::fieldEquals: {
      const Json *held = topLevelField(judgedData(request), fields_.value(0));
      return held && *held == value_;
    }
    case Kind::fieldIsUid:
      // fieldIsUid and fieldIsPrefixedUid share this kind; the first leaves binding_ empty, so
      // nothing is put before the uid.
      return !request.uid.isEmpty() && textFieldIs(request, fields_.value(0),
                                                   [&](const QString &held) { return held == binding_ + request.uid; });
    case Kind::fieldHasPrefix:
      return textFieldIs(request, fields_.value(0), [&](const QString &held) { return held.startsWith(binding_); });
    case Kind::fieldIsBinding:
      return bindings.contains(binding_) && textFieldIs(request, fields_.value(0), [&](const QString &held) {
               return held == bindings.value(binding_);
             });
    case Kind::storedDocumentFieldEquals:
      return storedFieldEquals(request, bindings, binding_, fields_.value(0), value_, whenMissing_);
    case Kind::onlyFieldsChange:
      return onlyListedChange(request, fields_);
    case Kind::onlyMapFieldsChange:
      return onlyListedMapChange(request, binding_, fields_);
    case Kind::fieldStepAtMost:
      return stepWithin(request, fields_.value(0), step_);
    case Kind::storedDocumentFieldIsUid:
      return storedFieldIsUid(request, bindings, binding_, fields_.value(0));
    case Kind::keysOnly:
      return onlyNamedKeys(request, fields_);
    case Kind::textAtMost:
      // An absent field passes and JSON null fails, as it is not text; textKeptOrAtMost adds the
      // null case.
      return writtenFieldPasses(request, fields_.value(0), [&](const Json &held) {
        return held.is_string() && codePoints(held.get<std::string>()) <= step_;
      });
    case Kind::numberInRange:
      return inRange(request, fields_.value(0), step_, upper_, absentAllowed_);
    case Kind::bindingMatches:
      return bindings.contains(binding_) && wholeMatch(pattern_, bindings.value(binding_));
    case Kind::allOf:
      // Without parts allOf holds and the anyOf below does not, so an anyOf over an empty list
      // refuses.
      return std::all_of(parts_.begin(), parts_.end(),
                         [&](const RuleCondition &part) { return part.holds(request, bindings); });
    case Kind::anyOf:
      return std::any_of(parts_.begin(), parts_.end(),
                         [&](const RuleCondition &part) { return part.holds(request, bindings); });
    case Kind::fieldMovesBy:
      return movesBy(request, fields_.value(0), step_);
    case Kind::shareAndSum:
      return shareAndSumHold(request, fields_, step_, upper_);
    case Kind::documentExists:
      return otherDocument(request, bindings, binding_, afterBatch_).has_value();
    case Kind::documentFieldIs:
      return otherFieldIs(request, bindings, binding_, fields_.value(0), value_, whenMissing_, afterBatch_);
    case Kind::documentFieldMovesBy:
      return otherFieldMoves(request, bindings, binding_, fields_.value(0), step_);
    case Kind::documentFieldIsUid:
      return otherFieldIsUid(request, bindings, binding_, fields_.value(0), afterBatch_);
    case Kind::numberAtMostField:
      return atMostOther(request, fields_.value(0), fields_.value(1));
    case Kind::documentFieldIsBinding:
      return otherFieldIsBinding(request, bindings, binding_, fields_.value(0), fields_.value(1), afterBatch_);
    case Kind::isNot:
      // The negation also turns round what passes by default: a condition that lets reads through
      // refuses them inside isNot.
      return !parts_.empty() && !parts_.front().holds(request, bindings);
    case Kind::itemCountMovesByOne:
      return oneItemCounted(request, bindings, fields_, binding_, step_);
    case Kind::itemCountsAreZero:
      return itemCountsZero(request, fields_, step_);
    case Kind::idBeginsWithUid:
      // pattern_ is a literal separator here. It keeps apart uids that begin alike: with "_", the
      // uid "u1" fits "u1_x" and not "u12_x".
      return !request.uid.isEmpty() && bindings.contains(binding_) &&
             bindings.value(binding_).startsWith(request.uid + pattern_);
    case Kind::listGainsOnlyUid:
      return listGainsOnly(request, fields_.value(0));
    case Kind::listNamesOnlyOwnerOf:
      return namesOnlyOwner(request, bindings, fields_, binding_, step_);
    case Kind::listHoldsAtLeast:
      return listAtLeast(request, fields_.value(0), step_);
    case Kind::fieldEqualsDocumentField:
      return equalsOtherField(request, bindings, fields_.value(0), binding_, fields_.value(1), afterBatch_);
    case Kind::fieldIsRequestTime:
      return isRequestTime(request, fields_.value(0));
    case Kind::itemTextsAtMost:
      return itemTextsFit(request, fields_, step_, upper_);
    case Kind::itemsFit:
      return itemsWithinLimits(request, fields_.value(0), value_);
    case Kind::itemCountsKept:
      return itemCountsSame(request, fields_, step_);
    case Kind::textItemsFit:
      return textItemsWithin(request, fields_.value(0), value_, step_, upper_);
    case Kind::fieldMovesByDocumentField:
      return movesByOther(request, bindings, fields_, binding_);
    case Kind::documentListHoldsBinding:
      return otherListHoldsBinding(request, bindings, binding_, fields_, afterBatch_);
    case Kind::listedDocumentsHold:
      return listedHold(request, bindings, value_);
    case Kind::storedFieldsAbsent:
      // Judges the document before the write, so a create passes, and a field the write itself
      // adds does not count.
      return std::none_of(fields_.begin(), fields_.end(),
                          [&](const QString &field) { return topLevelField(request.oldData, field) != nullptr; });
    case Kind::documentFieldIsRequestTime:
      return otherFieldIsRequestTime(request, bindings, binding_, fields_.value(0));
    case Kind::nameFormMatchesNone:
      return nameFormAvoids(request, fields_.value(0), pattern_);
    case Kind::storedDocumentMissing:
      return !request.oldData.has_value();
    case Kind::storedTimeBefore:
      return storedTimeLongBefore(request, fields_.value(0), step_);
    case Kind::documentTimeBefore:
      return otherTimeBefore(request, bindings, binding_, fields_);
    case Kind::numberAtMostDocumentField:
      return atMostOtherDocument(request, bindings, binding_, fields_, afterBatch_);
  }
  return false;
}

namespace rule {
RuleCondition always() { return RuleConditionMaker::make(RuleCondition::Kind::always); }
RuleCondition signedIn() { return RuleConditionMaker::make(RuleCondition::Kind::signedIn); }
RuleCondition notAnonymous() { return RuleConditionMaker::make(RuleCondition::Kind::notAnonymous); }
RuleCondition verifiedAddress() { return RuleConditionMaker::make(RuleCondition::Kind::verifiedAddress); }
RuleCondition signedOut() { return RuleConditionMaker::make(RuleCondition::Kind::signedOut); }
RuleCondition storedDocumentMissing() { return RuleConditionMaker::make(RuleCondition::Kind::storedDocumentMissing); }
RuleCondition nameFormMatchesNone(const QString &field, const QString &pattern) {
  return RuleConditionMaker::withPattern(
      RuleConditionMaker::make(RuleCondition::Kind::nameFormMatchesNone, {}, {field}), pattern);
}
RuleCondition storedTimeBefore(const QString &field, qint64 seconds) {
  return RuleConditionMaker::withValue(RuleConditionMaker::make(RuleCondition::Kind::storedTimeBefore, {}, {field}),
                                       Json(), seconds);
}
RuleCondition documentTimeBefore(const QString &pathTemplate, const QString &field, const QString &ownField) {
  return RuleConditionMaker::make(RuleCondition::Kind::documentTimeBefore, pathTemplate, {field, ownField});
}
RuleCondition numberAtMostDocumentField(const QString &field, const QString &pathTemplate, const QString &otherField,
                                        Moment moment) {
  return RuleConditionMaker::at(
      RuleConditionMaker::make(RuleCondition::Kind::numberAtMostDocumentField, pathTemplate, {field, otherField}),
      moment);
}
RuleCondition uidIs(const QString &binding) { return RuleConditionMaker::make(RuleCondition::Kind::uidIs, binding); }
// Shared with RuleCondition::holds so that both read a part in the same way. "{field:a}" gives
// "a"; "{field:}" has no name, is no placeholder, and so is joined as literal text.
std::optional<QString> idPartField(const QString &part) {
  static const QString open = QStringLiteral("{field:");
  if (!part.startsWith(open) || !part.endsWith(QLatin1Char('}')) || part.size() <= open.size() + 1) return std::nullopt;
  return part.mid(open.size(), part.size() - open.size() - 1);
}
RuleCondition idIsJoined(const QString &binding, const QStringList &parts) {
  return RuleConditionMaker::make(RuleCondition::Kind::idIsJoined, binding, parts);
}
RuleCondition fieldsUnchanged(const QStringList &fields) {
  return RuleConditionMaker::make(RuleCondition::Kind::fieldsUnchanged, {}, fields);
}
RuleCondition fieldsAbsent(const QStringList &fields) {
  return RuleConditionMaker::make(RuleCondition::Kind::fieldsAbsent, {}, fields);
}
RuleCondition storedFieldsAbsent(const QStringList &fields) {
  return RuleConditionMaker::make(RuleCondition::Kind::storedFieldsAbsent, {}, fields);
}
// The prefix travels in binding_, the slot that other kinds use for a binding or a template.
RuleCondition storedListHoldsUid(const QString &field, const QString &prefix) {
  return RuleConditionMaker::make(RuleCondition::Kind::storedListHoldsUid, prefix, {field});
}
RuleCondition fieldEquals(const QString &field, const Json &value) {
  return RuleConditionMaker::withValue(RuleConditionMaker::make(RuleCondition::Kind::fieldEquals, {}, {field}), value,
                                       0);
}
RuleCondition fieldIsUid(const QString &field) {
  return RuleConditionMaker::make(RuleCondition::Kind::fieldIsUid, {}, {field});
}
RuleCondition onlyFieldsChange(const QStringList &fields) {
  return RuleConditionMaker::make(RuleCondition::Kind::onlyFieldsChange, {}, fields);
}
RuleCondition fieldStepAtMost(const QString &field, qint64 step) {
  return RuleConditionMaker::withValue(RuleConditionMaker::make(RuleCondition::Kind::fieldStepAtMost, {}, {field}),
                                       Json(), step);
}
RuleCondition storedDocumentFieldIsUid(const QString &pathTemplate, const QString &field) {
  return RuleConditionMaker::make(RuleCondition::Kind::storedDocumentFieldIsUid, pathTemplate, {field});
}
RuleCondition allOf(std::vector<RuleCondition> parts) {
  return RuleConditionMaker::make(RuleCondition::Kind::allOf, {}, {}, std::move(parts));
}
RuleCondition fieldIsPrefixedUid(const QString &field, const QString &prefix) {
  return RuleConditionMaker::make(RuleCondition::Kind::fieldIsUid, prefix, {field});
}
RuleCondition onlyMapFieldsChange(const QString &mapField, const QStringList &fields) {
  return RuleConditionMaker::make(RuleCondition::Kind::onlyMapFieldsChange, mapField, fields);
}
RuleCondition fieldHasPrefix(const QString &field, const QString &prefix) {
  return RuleConditionMaker::make(RuleCondition::Kind::fieldHasPrefix, prefix, {field});
}
RuleCondition fieldIsBinding(const QString &field, const QString &binding) {
  return RuleConditionMaker::make(RuleCondition::Kind::fieldIsBinding, binding, {field});
}
RuleCondition storedDocumentFieldEquals(const QString &pathTemplate, const QString &field, const Json &value,
                                        const Json &whenMissing) {
  return RuleConditionMaker::whenMissing(
      RuleConditionMaker::withValue(
          RuleConditionMaker::make(RuleCondition::Kind::storedDocumentFieldEquals, pathTemplate, {field}), value, 0),
      whenMissing);
}
RuleCondition keysOnly(const QStringList &fields) {
  return RuleConditionMaker::make(RuleCondition::Kind::keysOnly, {}, fields);
}
RuleCondition textAtMost(const QString &field, qint64 characters) {
  return RuleConditionMaker::withValue(RuleConditionMaker::make(RuleCondition::Kind::textAtMost, {}, {field}), Json(),
                                       characters);
}
// Three ways to pass: the field is as stored, it is null, or it is within the limit. The first
// lets a document whose stored text is already longer still be updated elsewhere.
RuleCondition textKeptOrAtMost(const QString &field, qint64 characters) {
  return anyOf({fieldsUnchanged({field}), fieldEquals(field, Json()), textAtMost(field, characters)});
}
// Gives one condition per field, left apart so that a caller can add others before joining them
// with allOf. Joined with anyOf, one good field would do for all.
std::vector<RuleCondition> textsKeptOrAtMost(const QStringList &fields, qint64 characters) {
  std::vector<RuleCondition> parts;
  for (const QString &field : fields) parts.push_back(textKeptOrAtMost(field, characters));
  return parts;
}
RuleCondition numberInRange(const QString &field, qint64 low, qint64 high, Absent absent) {
  return RuleConditionMaker::range(RuleConditionMaker::make(RuleCondition::Kind::numberInRange, {}, {field}), low, high,
                                   absent == Absent::allowed);
}
// For a field such as a creation time: an update may leave it as it was, and a write that sets it
// must use the request's time.
RuleCondition storeTimeOrKept(const QString &field) {
  return anyOf({fieldsUnchanged({field}), fieldIsRequestTime(field)});
}
RuleCondition idBeginsWithUid(const QString &binding, const QString &separator) {
  return RuleConditionMaker::withPattern(RuleConditionMaker::make(RuleCondition::Kind::idBeginsWithUid, binding),
                                         separator);
}
RuleCondition listGainsOnlyUid(const QString &field) {
  return RuleConditionMaker::make(RuleCondition::Kind::listGainsOnlyUid, {}, {field});
}
RuleCondition bindingMatches(const QString &binding, const QString &pattern) {
  return RuleConditionMaker::withPattern(RuleConditionMaker::make(RuleCondition::Kind::bindingMatches, binding),
                                         pattern);
}
RuleCondition anyOf(std::vector<RuleCondition> parts) {
  return RuleConditionMaker::make(RuleCondition::Kind::anyOf, {}, {}, std::move(parts));
}
// The percentage takes the low slot and the largest base the high one, which is how
// shareAndSumHold receives them.
RuleCondition shareAndSum(const QString &baseField, const QString &shareField, const QString &sumField, qint64 percent,
                          qint64 most) {
  return RuleConditionMaker::range(
      RuleConditionMaker::make(RuleCondition::Kind::shareAndSum, {}, {baseField, shareField, sumField}), percent, most,
      false);
}
RuleCondition fieldMovesBy(const QString &field, qint64 delta) {
  return RuleConditionMaker::withValue(RuleConditionMaker::make(RuleCondition::Kind::fieldMovesBy, {}, {field}), Json(),
                                       delta);
}
RuleCondition documentExists(const QString &pathTemplate, Moment moment) {
  return RuleConditionMaker::at(RuleConditionMaker::make(RuleCondition::Kind::documentExists, pathTemplate), moment);
}
RuleCondition documentFieldIs(const QString &pathTemplate, const QString &field, const Json &value,
                              const Json &whenMissing, Moment moment) {
  RuleCondition condition = RuleConditionMaker::make(RuleCondition::Kind::documentFieldIs, pathTemplate, {field});
  condition =
      RuleConditionMaker::whenMissing(RuleConditionMaker::withValue(std::move(condition), value, 0), whenMissing);
  return RuleConditionMaker::at(std::move(condition), moment);
}
RuleCondition documentFieldMovesBy(const QString &pathTemplate, const QString &field, qint64 delta) {
  return RuleConditionMaker::withValue(
      RuleConditionMaker::make(RuleCondition::Kind::documentFieldMovesBy, pathTemplate, {field}), Json(), delta);
}
RuleCondition documentFieldIsUid(const QString &pathTemplate, const QString &field, Moment moment) {
  return RuleConditionMaker::at(
      RuleConditionMaker::make(RuleCondition::Kind::documentFieldIsUid, pathTemplate, {field}), moment);
}
RuleCondition numberAtMostField(const QString &field, const QString &otherField) {
  return RuleConditionMaker::make(RuleCondition::Kind::numberAtMostField, {}, {field, otherField});
}
RuleCondition documentFieldIsBinding(const QString &pathTemplate, const QString &field, const QString &binding,
                                     Moment moment) {
  return RuleConditionMaker::at(
      RuleConditionMaker::make(RuleCondition::Kind::documentFieldIsBinding, pathTemplate, {field, binding}), moment);
}
RuleCondition listNamesOnlyOwnerOf(const QString &listField, const QString &prefix, const QString &pathTemplate,
                                   const QString &ownerField, const QString &otherPrefix, qint64 otherMaxChars) {
  // The order of the names is what namesOnlyOwner indexes: the list, the owner's field, the
  // owner's prefix, the other entry's prefix.
  return RuleConditionMaker::withPattern(
      RuleConditionMaker::withValue(RuleConditionMaker::make(RuleCondition::Kind::listNamesOnlyOwnerOf, pathTemplate,
                                                             {listField, ownerField, prefix, otherPrefix}),
                                    Json(), otherMaxChars),
      otherPrefix);
}
RuleCondition listHoldsAtLeast(const QString &field, qint64 items) {
  return RuleConditionMaker::withValue(RuleConditionMaker::make(RuleCondition::Kind::listHoldsAtLeast, {}, {field}),
                                       Json(), items);
}
RuleCondition fieldEqualsDocumentField(const QString &field, const QString &pathTemplate, const QString &otherField,
                                       Moment moment) {
  return RuleConditionMaker::at(
      RuleConditionMaker::make(RuleCondition::Kind::fieldEqualsDocumentField, pathTemplate, {field, otherField}),
      moment);
}
RuleCondition fieldIsRequestTime(const QString &field) {
  return RuleConditionMaker::make(RuleCondition::Kind::fieldIsRequestTime, {}, {field});
}
RuleCondition documentFieldIsRequestTime(const QString &pathTemplate, const QString &field) {
  return RuleConditionMaker::at(
      RuleConditionMaker::make(RuleCondition::Kind::documentFieldIsRequestTime, pathTemplate, {field}),
      Moment::afterBatch);
}
RuleCondition isNot(RuleCondition condition) {
  return RuleConditionMaker::make(RuleCondition::Kind::isNot, {}, {}, {std::move(condition)});
}
RuleCondition itemCountMovesByOne(const QString &mapField, const QString &listKey, const QString &countKey,
                                  const QString &totalKey, const QString &indexTemplate, const QString &indexField,
                                  int mostItems) {
  // oneItemCounted reads these names by position and refuses unless there are five, so a change of
  // order here needs the same change there. The template of the document that names the item goes
  // into binding_.
  return RuleConditionMaker::withValue(RuleConditionMaker::make(RuleCondition::Kind::itemCountMovesByOne, indexTemplate,
                                                                {mapField, listKey, countKey, totalKey, indexField}),
                                       Json(), mostItems);
}
RuleCondition itemCountsAreZero(const QString &mapField, const QString &listKey, const QString &countKey,
                                const QString &totalKey, int mostItems) {
  return RuleConditionMaker::withValue(
      RuleConditionMaker::make(RuleCondition::Kind::itemCountsAreZero, {}, {mapField, listKey, countKey, totalKey}),
      Json(), mostItems);
}
RuleCondition itemCountsKept(const QString &mapField, const QString &listKey, const QString &countKey,
                             const QString &totalKey, int mostItems) {
  return RuleConditionMaker::withValue(
      RuleConditionMaker::make(RuleCondition::Kind::itemCountsKept, {}, {mapField, listKey, countKey, totalKey}),
      Json(), mostItems);
}
// withValue stands inside range on purpose: it writes a 0 into step_, which range then replaces by
// the character limit.
RuleCondition textItemsFit(const QString &field, ItemsOf of, int mostItems, qint64 characters, qint64 keyCharacters) {
  const Json limits{{"of", of == ItemsOf::mapValues ? "mapValues" : "list"}, {"keyChars", keyCharacters}};
  return RuleConditionMaker::range(
      RuleConditionMaker::withValue(RuleConditionMaker::make(RuleCondition::Kind::textItemsFit, {}, {field}), limits,
                                    0),
      characters, mostItems, false);
}
RuleCondition mapTextAtMost(const QString &mapField, const QString &textKey, qint64 characters) {
  // The empty list key makes itemTextsFit look at the map's own text, and it returns before it
  // needs an item limit, so none is set.
  return RuleConditionMaker::withValue(
      RuleConditionMaker::make(RuleCondition::Kind::itemTextsAtMost, {}, {mapField, QString(), textKey}), Json(),
      characters);
}
RuleCondition itemTextsAtMost(const QString &mapField, const QString &listKey, const QString &textKey,
                              qint64 characters, int mostItems) {
  return RuleConditionMaker::range(
      RuleConditionMaker::make(RuleCondition::Kind::itemTextsAtMost, {}, {mapField, listKey, textKey}), characters,
      mostItems, false);
}
RuleCondition fieldMovesByDocumentField(const QString &field, const QString &pathTemplate, const QString &otherField) {
  return RuleConditionMaker::make(RuleCondition::Kind::fieldMovesByDocumentField, pathTemplate, {field, otherField});
}
RuleCondition documentListHoldsBinding(const QString &pathTemplate, const QString &listField, const QString &binding,
                                       Moment moment) {
  return RuleConditionMaker::at(
      RuleConditionMaker::make(RuleCondition::Kind::documentListHoldsBinding, pathTemplate, {listField, binding}),
      moment);
}
RuleCondition listedDocumentsHold(const ListedDocuments &listed) {
  // These conditions have more parts than there are slots, so they travel as one JSON value. The
  // key names must stay those that listedHold reads. It indexes "are" and "areBindings" directly,
  // so both are present even when empty.
  Json value{{"list", json::toStd(listed.listField)},
             {"path", json::toStd(listed.pathTemplate)},
             {"most", listed.mostItems},
             {"are", Json::object()},
             {"areBindings", Json::object()},
             {"total", json::toStd(listed.totalField)},
             {"summed", json::toStd(listed.summedField)}};
  for (const auto &[field, held] : listed.fieldsAre) value["are"][json::toStd(field)] = held;
  for (const auto &[field, binding] : listed.fieldsAreBindings)
    value["areBindings"][json::toStd(field)] = json::toStd(binding);
  return RuleConditionMaker::withValue(
      RuleConditionMaker::make(RuleCondition::Kind::listedDocumentsHold, listed.pathTemplate, {listed.listField}),
      value, listed.mostItems);
}
RuleCondition itemsFit(const QString &field, ItemsOf of, const ItemLimits &limits) {
  // itemsWithinLimits reads this by the same keys, and each text list's pair by position: first
  // the number of entries, then the characters of all entries together.
  Json bounds{{"of", of == ItemsOf::mapValues ? "mapValues" : "list"},
              {"most", limits.mostItems},
              {"texts", Json::object()},
              {"textLists", Json::object()}};
  for (const auto &[key, characters] : limits.texts) bounds["texts"][json::toStd(key)] = characters;
  for (const ItemLimits::TextList &list : limits.textLists)
    bounds["textLists"][json::toStd(list.key)] = Json::array({list.listItems, list.listCharacters});
  return RuleConditionMaker::withValue(RuleConditionMaker::make(RuleCondition::Kind::itemsFit, {}, {field}), bounds,
                                       limits.mostItems);
}
}  // namespace rule

CloudAccessRule::CloudAccessRule(RuleRequest::Resource resource, const QString &pattern)
    : resource_(resource), pattern_(pattern), segments_(pattern.split(QLatin1Char('/'))) {}

// Grants are alternatives: a second call for the same operation opens another way in and does not
// narrow the first. Use require to narrow.
CloudAccessRule &CloudAccessRule::allow(const RuleOperations &operations, const RuleCondition &condition) {
  for (RuleRequest::Operation operation : operations) grants_.emplace_back(operation, condition);
  return *this;
}

// Drops the grants of the named operations only, then adds the new one. Grants for other
// operations and all requirements stay.
CloudAccessRule &CloudAccessRule::replace(const RuleOperations &operations, const RuleCondition &condition) {
  grants_.erase(std::remove_if(grants_.begin(), grants_.end(),
                               [&](const auto &grant) {
                                 return std::find(operations.begin(), operations.end(), grant.first) !=
                                        operations.end();
                               }),
                grants_.end());
  return allow(operations, condition);
}

// A requirement comes on top of the grants: for its operation each one must hold, whichever grant
// let the request in. By itself it allows nothing.
CloudAccessRule &CloudAccessRule::require(const RuleOperations &operations, const RuleCondition &condition) {
  for (RuleRequest::Operation operation : operations) requirements_.emplace_back(operation, condition);
  return *this;
}

CloudAccessRule &CloudAccessRule::limitMisses(MissLimit limit) {
  missLimit_ = limit;
  return *this;
}

// Walks pattern and path side by side. "a/{x}/{rest=**}" on "a/1/b/c" binds x to "1" and rest to
// "b/c". A rest segment takes all that is left and needs at least one segment, so "a/1" does not
// match.
std::optional<RuleBindings> CloudAccessRule::match(const QString &path) const {
  const QStringList parts = path.split(QLatin1Char('/'));
  RuleBindings bindings;
  for (qsizetype i = 0; i < segments_.size(); ++i) {
    const QString &segment = segments_[i];
    if (isRest(segment) && i == segments_.size() - 1) {
      if (parts.size() <= i) return std::nullopt;
      bindings.insert(bindingName(segment), parts.mid(i).join(QLatin1Char('/')));
      return bindings;
    }
    if (i >= parts.size()) return std::nullopt;
    if (isBinding(segment)) {
      bindings.insert(bindingName(segment), parts[i]);
    } else if (segment != parts[i]) {
      return std::nullopt;
    }
  }
  // Reached when each pattern segment fitted. A longer path is refused here, so "a/{x}" does not
  // cover the documents below "a/1".
  if (parts.size() != segments_.size()) return std::nullopt;
  return bindings;
}

// A query names a collection and not the documents it will return, so the pattern must fit
// whatever id comes. For the collection "users/u1/notes", "users/{uid}/notes/{id}" fits, with uid
// bound to "u1" and id left unbound; a condition that needs id then finds no value for it.
std::optional<RuleBindings> CloudAccessRule::matchEveryDocumentOf(const QueryDefinition &query) const {
  // A collection group spans the collections of its id at any depth: only a pattern of one
  // rest segment covers all of them.
  if (query.allDescendants) {
    if (segments_.size() == 1 && isRest(segments_.front())) return RuleBindings{};
    return std::nullopt;
  }
  const QStringList parts = query.collectionPath.split(QLatin1Char('/'));
  // A document lies one segment below its collection, and the pattern must reach exactly that deep
  // unless it ends in a rest segment.
  const qsizetype documentDepth = parts.size() + 1;
  RuleBindings bindings;
  for (qsizetype i = 0; i < segments_.size(); ++i) {
    const QString &segment = segments_[i];
    // The rest holds the document's id (and maybe more): unbound.
    if (isRest(segment) && i == segments_.size() - 1) return documentDepth > i ? std::optional(bindings) : std::nullopt;
    if (i >= documentDepth) return std::nullopt;
    if (i == parts.size()) {
      // The document's own id: a binding takes any id, unbound; a literal id names one
      // document, not every one the query could return.
      if (!isBinding(segment)) return std::nullopt;
    } else if (isBinding(segment)) {
      bindings.insert(bindingName(segment), parts[i]);
    } else if (segment != parts[i]) {
      return std::nullopt;
    }
  }
  if (segments_.size() != documentDepth) return std::nullopt;
  return bindings;
}

bool CloudAccessRule::allows(const RuleRequest &request) const {
  if (request.resource != resource_) return false;
  // A list is judged by its query, as its results are not known here. One grant alone must hold
  // for each possible result; two grants that each cover part of the results do not add up. A list
  // request without a query is refused.
  if (request.operation == RuleRequest::Operation::list) {
    if (!request.query) return false;
    const std::optional<RuleBindings> bindings = matchEveryDocumentOf(*request.query);
    if (!bindings) return false;
    return std::any_of(grants_.begin(), grants_.end(), [&](const auto &grant) {
      return grant.first == request.operation && query_rules::holdsForEveryResult(grant.second, request, *bindings);
    });
  }
  const std::optional<RuleBindings> bindings = match(request.path);
  if (!bindings) return false;
  const bool granted = std::any_of(grants_.begin(), grants_.end(), [&](const auto &grant) {
    return grant.first == request.operation && grant.second.holds(request, *bindings);
  });
  // Requirements of other operations are skipped, so a stamp asked of writes does not get in the
  // way of a get.
  return granted && std::all_of(requirements_.begin(), requirements_.end(), [&](const auto &requirement) {
           return requirement.first != request.operation || requirement.second.holds(request, *bindings);
         });
}

// Asks the stamps of the collections marked so far, while changeMarked asks them of the rules that
// already exist. Together they make the order of the two declarations irrelevant.
CloudAccessRule &CloudRuleSet::document(const QString &pattern) {
  CloudAccessRule &rule = rules_.emplace_back(RuleRequest::Resource::document, pattern);
  for (const QString &marked : changeMarked_) requireStamps(rule, marked);
  return rule;
}

CloudAccessRule &CloudRuleSet::file(const QString &pattern) {
  return rules_.emplace_back(RuleRequest::Resource::file, pattern);
}

// One allowing rule is enough, and a requirement binds only the rule it was added to. Where
// several rules match the same path, a requirement meant for that path has to be on each of them,
// which is why requireStamps is run over the rules one by one.
bool CloudRuleSet::allows(const RuleRequest &request) const {
  return std::any_of(rules_.begin(), rules_.end(), [&](const CloudAccessRule &rule) { return rule.allows(request); });
}

// batchHolding tries the batches in the order declared here and returns the first that fits.
void CloudRuleSet::batch(const QString &name, std::vector<RuleBatchWrite> writes) {
  batches_.push_back({name, std::move(writes)});
}

void CloudRuleSet::index(const QString &collectionId, std::vector<QueryIndexField> fields) {
  indexes_.push_back({collectionId, false, std::move(fields)});
}

namespace {
// Finds or adds the entry, so an index and a time to live on the same field of a collection end up
// in one override. The reference points into the vector and may dangle once another entry is
// added, so callers use it at once.
QueryFieldOverride &overrideOf(std::vector<QueryFieldOverride> &overrides, const QString &collectionId,
                               const FieldPath &field) {
  for (QueryFieldOverride &existing : overrides) {
    if (existing.collectionId == collectionId && existing.field == field) return existing;
  }
  return overrides.emplace_back(QueryFieldOverride{collectionId, field, {}, false});
}
}  // namespace

void CloudRuleSet::collectionGroupIndex(const QString &collectionId, const QueryIndexField &field) {
  QueryFieldOverride &entry = overrideOf(fieldOverrides_, collectionId, field.field);
  // Declaring the same mode twice leaves one entry.
  if (std::find(entry.collectionGroup.begin(), entry.collectionGroup.end(), field.mode) == entry.collectionGroup.end())
    entry.collectionGroup.push_back(field.mode);
}

void CloudRuleSet::timeToLive(const QString &collectionId, const QString &field) {
  overrideOf(fieldOverrides_, collectionId, FieldPath(field)).timeToLive = true;
}

// Declares that writes to documents of a collection must also set a time in a shard document of
// that collection's mark. All marks share one rule for the shard documents, created by the first
// call and widened by each later one.
void CloudRuleSet::changeMarked(const QString &collectionPattern) {
  const QString shards =
      change_marks::kCollection + QStringLiteral("/{mark}/") + change_marks::kShards + QStringLiteral("/{shard}");
  // Looks for the shared shard rule by its exact pattern, so a second marked collection extends it
  // and does not add another.
  CloudAccessRule *rule = nullptr;
  for (CloudAccessRule &existing : rules_) {
    if (existing.resource() == RuleRequest::Resource::document && existing.pattern() == shards) rule = &existing;
  }
  if (!rule) {
    rules_.emplace_back(RuleRequest::Resource::document, shards).allow(rule_ops::read, rule::always());
    rule = &rules_.back();
  }
  for (CloudAccessRule &existing : rules_) {
    // The shard rule is left out, so that writing a mark does not itself call for a mark.
    if (&existing != rule) requireStamps(existing, collectionPattern);
  }
  changeMarked_ << collectionPattern;
  // The shard's time and nothing else, at a shard of a declared mark; by whoever may write into
  // the collection, signed out too where its rules let a guest without an account write.
  QStringList ids;
  // The ids of all marked collections are joined again on each call, the new one included, because
  // replace discards the condition built by the call before. Two id patterns A and B give "A|B",
  // which bindingMatches anchors as a whole.
  for (const QString &pattern : changeMarked_) ids << change_marks::idPattern(pattern);
  // replace keeps a single grant each for create and update; removal is not granted here. With n
  // shard classes the ids run from s0 to sn, one more than there are classes. The range is a
  // character class of a regular expression, so n must be a single digit.
  rule->replace({RuleRequest::Operation::create, RuleRequest::Operation::update},
                rule::allOf({rule::keysOnly({change_marks::kField}), rule::fieldIsRequestTime(change_marks::kField),
                             rule::bindingMatches(QStringLiteral("mark"), ids.join(QLatin1Char('|'))),
                             rule::bindingMatches(QStringLiteral("shard"),
                                                  QStringLiteral("s[0-%1]").arg(change_marks::kShardClasses.size()))}));
}

// Adds to a rule the demand that a write also stamps the shard of the collection it falls in. For
// the collection "users/{uid}/notes" and the rule "users/{uid}/notes/{id}", the mark's id becomes
// "users~{uid}~notes" and the shard "{id@shard}", both filled at each request. Rules for files and
// for other collections are left unchanged.
void CloudRuleSet::requireStamps(CloudAccessRule &rule, const QString &collectionPattern) {
  if (rule.resource() != RuleRequest::Resource::document) return;
  const QStringList segments = rule.pattern().split(QLatin1Char('/'));
  const QStringList collection = collectionPattern.split(QLatin1Char('/'));
  // Only a rule for documents directly in the collection concerns it: those of a subcollection lie
  // deeper and belong to another one.
  if (segments.size() != collection.size() + 1) return;
  // Stricter than isBinding: a segment with "=", as in a rest segment, is not taken as standing
  // for one id.
  const auto bound = [](const QString &segment) {
    return segment.startsWith(QLatin1Char('{')) && segment.endsWith(QLatin1Char('}')) &&
           !segment.contains(QLatin1Char('='));
  };
  // The mark's id as the rule's path names it; where the rule takes any id and the collection a
  // fixed one, the stamp is asked only of writes at that id.
  QStringList markId;
  std::vector<RuleCondition> elsewhere;
  for (qsizetype i = 0; i < collection.size(); ++i) {
    if (segments[i].contains(QLatin1Char('='))) return;
    if (bound(segments[i])) {
      markId << segments[i];
      // The rule is wider than the collection at this segment. For the rule "a/{x}/c/{id}" and the
      // collection "a/main/c", a condition is kept that holds when x is not "main", as such writes
      // fall outside the marked collection.
      if (!bound(collection[i])) {
        const QString literal = change_marks::idPattern(collection[i]);
        elsewhere.push_back(rule::isNot(rule::bindingMatches(segments[i].mid(1, segments[i].size() - 2), literal)));
      }
    } else if (bound(collection[i]) || collection[i] == segments[i]) {
      markId << segments[i];
    } else {
      return;  // another collection
    }
  }
  const QString id = segments.back();
  if (id.contains(QLatin1Char('='))) return;
  // A bound id becomes a template part whose shard is worked out per request; a literal id is
  // known now, so its shard is computed once.
  const QString shard =
      bound(id) ? QStringLiteral("{%1@shard}").arg(id.mid(1, id.size() - 2)) : change_marks::shardId(id);
  const QString shardPath = change_marks::kCollection + QLatin1Char('/') + markId.join(QLatin1Char('~')) +
                            QLatin1Char('/') + change_marks::kShards + QLatin1Char('/') + shard;
  RuleCondition stamped = rule::documentFieldIsRequestTime(shardPath, change_marks::kField);
  // Any one of the conditions kept above releases the write from the stamp. Only when each of
  // those segments has the collection's own id is the stamp itself left to hold.
  if (!elsewhere.empty()) {
    elsewhere.push_back(std::move(stamped));
    stamped = rule::anyOf(std::move(elsewhere));
  }
  rule.require(rule_ops::write, stamped);
}

// Finds a declared batch that has room for all the given writes. It need not be used up: a batch
// that declares three writes also holds a request with one of them. Without any writes, the first
// declared batch is returned.
const RuleBatch *CloudRuleSet::batchHolding(
    const std::vector<std::pair<QString, RuleRequest::Operation>> &writes) const {
  using Op = RuleRequest::Operation;
  for (const RuleBatch &batch : batches_) {
    // A working copy of the counts, made anew for each batch, so a batch tried before and the
    // declaration itself are not affected.
    std::vector<int> left;
    std::vector<CloudAccessRule> patterns;
    for (const RuleBatchWrite &write : batch.writes) {
      left.push_back(write.count);
      // Serves only for its path matching; it has no grants and is not asked whether it allows
      // anything.
      patterns.emplace_back(RuleRequest::Resource::document, write.pattern);
    }
    const bool holdsAll = std::all_of(writes.begin(), writes.end(), [&](const auto &written) {
      for (size_t i = 0; i < batch.writes.size(); ++i) {
        const RuleBatchWrite &write = batch.writes[i];
        // A slot for an update marked orCreate also takes a create at that path; a slot for a
        // create does not take an update.
        const bool sameOperation = write.operation == written.second ||
                                   (write.orCreate && write.operation == Op::update && written.second == Op::create);
        // A write takes the first slot that fits and does not give it back. With the patterns
        // "c/{x}" and "c/a", once each and in this order, "c/a" uses up the first and a following
        // "c/b" finds no place. Narrow patterns therefore belong before wide ones.
        if (left[i] > 0 && sameOperation && patterns[i].match(written.first)) {
          --left[i];
          return true;
        }
      }
      return false;
    });
    if (holdsAll) return &batch;
  }
  return nullptr;
}

// The first declared rule that has a limit and matches the path decides, whatever the operation
// and whether or not it would allow the request. Null means that no limit applies.
const CloudAccessRule *CloudRuleSet::missLimitFor(const RuleRequest &request) const {
  for (const CloudAccessRule &rule : rules_) {
    if (rule.missLimit() && rule.resource() == request.resource && rule.match(request.path)) return &rule;
  }
  return nullptr;
}
