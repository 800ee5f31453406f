// The access rules as data: each rule matches a path pattern of documents or stored files and
// names, per operation, the condition that allows it. A request is allowed when some rule
// matching its path allows its operation; a path no rule matches is refused. A list (a query)
// is allowed when a rule covering every document of the listed collection allows it for every
// document the query's filters could let through (see query_rule_check.h). Conditions are
// values built from a few helpers (never code), so the same set can be written out as the
// online cloud's security-rules file.
//
//   CloudRuleSet rules;
//   rules.document("teachers/{uid}")
//       .allow(rule_ops::read, rule::always())
//       .allow({RuleRequest::Operation::update},
//              rule::allOf({rule::uidIs("uid"), rule::fieldsUnchanged({"isVerified"})}));
//
// A pattern's segments are literal ids, "{name}" (any one id, bound to name) or, as the last
// segment only, "{name=**}" (one or more ids).
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "platform/cloud/query_index.h"
#include "platform/cloud/rule_request.h"
#include "platform/core/json.h"

// The values a matched pattern bound: "{uid}" in "teachers/{uid}" -> the document id.
using RuleBindings = QHash<QString, QString>;

class RuleCondition {
 public:
  enum class Kind {
    always,
    signedIn,
    notAnonymous,
    verifiedAddress,
    signedOut,
    uidIs,
    idIsJoined,
    fieldsUnchanged,
    fieldsAbsent,
    storedListHoldsUid,
    fieldEquals,
    fieldIsUid,
    onlyFieldsChange,
    fieldStepAtMost,
    storedDocumentFieldIsUid,
    allOf,
    anyOf,
    fieldHasPrefix,
    storedDocumentFieldEquals,
    fieldIsBinding,
    onlyMapFieldsChange,
    keysOnly,
    textAtMost,
    numberInRange,
    bindingMatches,
    fieldMovesBy,
    documentExists,
    documentFieldIs,
    documentFieldMovesBy,
    documentFieldIsUid,
    isNot,
    itemCountMovesByOne,
    itemCountsAreZero,
    idBeginsWithUid,
    listGainsOnlyUid,
    listNamesOnlyOwnerOf,
    listHoldsAtLeast,
    fieldEqualsDocumentField,
    fieldIsRequestTime,
    itemTextsAtMost,
    shareAndSum,
    itemsFit,
    itemCountsKept,
    textItemsFit,
    documentFieldIsBinding,
    numberAtMostField,
    fieldMovesByDocumentField,
    documentListHoldsBinding,
    listedDocumentsHold,
    storedFieldsAbsent,
    documentFieldIsRequestTime,
    nameFormMatchesNone,
    storedDocumentMissing,
    storedTimeBefore,
    documentTimeBefore,
    numberAtMostDocumentField
  };

  // For one document. A list is judged by its query instead (see query_rule_check.h, where a
  // new kind must also say how a list is judged, or lists are refused).
  bool holds(const RuleRequest &request, const RuleBindings &bindings) const;

  Kind kind() const { return kind_; }
  // uidIs, idIsJoined, idBeginsWithUid, fieldIsBinding, bindingMatches; the map of onlyMapFieldsChange; the prefix of
  // storedListHoldsUid, fieldIsUid and fieldHasPrefix; the path template of storedDocumentFieldIsUid and
  // storedDocumentFieldEquals
  const QString &binding() const { return binding_; }
  // fieldsUnchanged, fieldsAbsent, onlyFieldsChange, the parts of idIsJoined, the map, list, count,
  // total and index field of itemCountMovesByOne (whose index template is binding), ...
  const QStringList &fields() const { return fields_; }
  const Json &value() const { return value_; }  // fieldEquals, storedDocumentFieldEquals
  // bindingMatches; the separator of idBeginsWithUid; the other item's prefix of listNamesOnlyOwnerOf
  const QString &pattern() const { return pattern_; }
  const Json &whenMissing() const { return whenMissing_; }  // storedDocumentFieldEquals
  // fieldStepAtMost, fieldMovesBy, documentFieldMovesBy; the most of textAtMost; the lower end of
  // numberInRange; the most items of itemCountMovesByOne and itemCountsAreZero
  qint64 step() const { return step_; }
  qint64 upper() const { return upper_; }                // numberInRange
  bool absentAllowed() const { return absentAllowed_; }  // numberInRange
  // documentExists, documentFieldIs, documentFieldIsUid: the other document as it will be once
  // the batch has committed, rather than as stored before it
  bool afterBatch() const { return afterBatch_; }
  const std::vector<RuleCondition> &parts() const { return parts_; }  // allOf, anyOf

 private:
  friend struct RuleConditionMaker;
  Kind kind_ = Kind::always;
  QString binding_;
  QString pattern_;
  QStringList fields_;
  std::vector<RuleCondition> parts_;
  Json value_;
  Json whenMissing_;
  qint64 step_ = 0;
  qint64 upper_ = 0;
  bool afterBatch_ = false;
  bool absentAllowed_ = false;
};

namespace rule {
RuleCondition always();
// Somebody is signed in.
RuleCondition signedIn();
// Somebody is signed in with an account of its own (an e-mail or Google one), not a guest's
// anonymous account: what only a person who signed up may do.
RuleCondition notAnonymous();
// Signed in with an account whose e-mail address is verified (a Google account where its token
// says so): a voice others count (a testimonial, a vote, a like, a follow), which an address
// made up for the purpose cannot give again and again. A guest's anonymous account has none.
RuleCondition verifiedAddress();
// Nobody is signed in.
RuleCondition signedOut();
// A read of a document that does not exist (whatever a stored one would have to hold).
RuleCondition storedDocumentMissing();
// The signed-in uid equals the path segment bound to this name.
RuleCondition uidIs(const QString &binding);
// The path segment bound to this name is the parts joined: "{uid}" is the signed-in uid,
// "{field:name}" a text field of the document (after the write, or as stored), any other part
// itself. A part that has no value (nobody signed in, a missing or non-text field) fails. It ties
// a document's id to its writer, so that one writer has one document per key:
// idIsJoined("id", {"uid_", "{uid}", "__", "{field:teacherKey}"}).
RuleCondition idIsJoined(const QString &binding, const QStringList &parts);
// The path segment bound to this name begins with the signed-in uid and then separator (and
// goes on): the writer's own documents, whatever follows ("{uid}__" and a key that may have
// been cleaned for an id).
RuleCondition idBeginsWithUid(const QString &binding, const QString &separator);
// The field a part of idIsJoined names ("{field:name}" -> "name"), or none.
std::optional<QString> idPartField(const QString &part);
// Each top-level field keeps its stored value (absent stays absent); a new document must not
// hold them.
RuleCondition fieldsUnchanged(const QStringList &fields);
// The write's list field holds every item it held (none for a new document), no item twice,
// and nothing new but the signed-in uid: a list of who did something, where each adds only
// itself. Reads and removals pass.
RuleCondition listGainsOnlyUid(const QString &field);
// The document after the write holds none of these top-level fields.
RuleCondition fieldsAbsent(const QStringList &fields);
// The stored document holds none of these top-level fields (a missing document holds none): a
// read refused while the document still holds what its readers must not see.
RuleCondition storedFieldsAbsent(const QStringList &fields);
// The stored document's list field holds prefix + the signed-in uid ("uid_" + uid in
// "recipientKeys"): documents addressed to an account, whoever else they name.
RuleCondition storedListHoldsUid(const QString &field, const QString &prefix);
// The document's field holds this value: after the write for creations and updates, as
// stored for reads and removals. A missing field holds no value.
RuleCondition fieldEquals(const QString &field, const Json &value);
// The document's field (after the write, or as stored for reads and removals) is the
// signed-in uid.
RuleCondition fieldIsUid(const QString &field);
// The same with a prefix: the field holds prefix + the signed-in uid ("uid_" + uid).
RuleCondition fieldIsPrefixedUid(const QString &field, const QString &prefix);
// The document's text field (after the write, or as stored) begins with prefix.
RuleCondition fieldHasPrefix(const QString &field, const QString &prefix);
// The document's field (after the write, or as stored) equals the path segment bound to this
// name: a record whose id is its owner's key.
RuleCondition fieldIsBinding(const QString &field, const QString &binding);
// A write changes no top-level field outside these (reads and removals always pass).
RuleCondition onlyFieldsChange(const QStringList &fields);
// A write changes nothing but these keys inside the top-level map field (reads and removals
// always pass): a summary map that others may refresh only in part.
RuleCondition onlyMapFieldsChange(const QString &mapField, const QStringList &fields);
// A write moves this number by at most step either way (a missing value counts as 0; a
// value that is not a whole number fails).
RuleCondition fieldStepAtMost(const QString &field, qint64 step);
// Another stored document's field is the signed-in uid: the document at pathTemplate, whose
// "{name}" parts are filled from the matched pattern ("online_exams/{examId}" for the records
// under an exam). A missing document or field fails.
RuleCondition storedDocumentFieldIsUid(const QString &pathTemplate, const QString &field);
// Another stored document's field holds value; a field the document lacks counts as
// whenMissing. A missing document fails.
RuleCondition storedDocumentFieldEquals(const QString &pathTemplate, const QString &field, const Json &value,
                                        const Json &whenMissing);
// The document after the write holds no top-level key outside these (reads and removals
// always pass): a record of named fields only.
RuleCondition keysOnly(const QStringList &fields);
// The field after the write is absent or a text of at most this many characters (Unicode code
// points, as the online cloud counts them); any other value fails. Reads and removals pass.
RuleCondition textAtMost(const QString &field, qint64 characters);
// textAtMost, a null (a record's "none"), or the field keeps its stored value: a text stored
// before its limit existed does not block the owner's other changes, while any new text must fit.
RuleCondition textKeptOrAtMost(const QString &field, qint64 characters);
// The same for several fields with one limit.
std::vector<RuleCondition> textsKeptOrAtMost(const QStringList &fields, qint64 characters);
// Whether a number condition lets a document without the field through.
enum class Absent { allowed, refused };
// The document's field (after the write, or as stored for reads and removals) is a number
// from low to high; a document without it passes only where absent is allowed. A file's
// "size" is its length in bytes.
RuleCondition numberInRange(const QString &field, qint64 low, qint64 high, Absent absent);
// The write's number field is at most its other number field (a score within its total); both
// must be numbers. Reads and removals pass.
RuleCondition numberAtMostField(const QString &field, const QString &otherField);
// The field is left as stored (absent, on a create) or written as the time of the write itself
// (the server's timestamp): no writer dates a record in the future or the past. Reads and
// removals pass.
RuleCondition storeTimeOrKept(const QString &field);
// The path segment bound to this name matches the whole of the regular expression (keep it to
// the plain syntax both backends share: classes, counts, alternatives): ids of a fixed form.
RuleCondition bindingMatches(const QString &binding, const QString &pattern);
// A write holds three whole numbers: the base field from 0 to most, the share field its percent
// rounded to the nearest whole number with halves away from zero (0 for a base below 1), and
// the sum field base plus share: a price, its fee and the total, none of them the writer's to
// choose apart from the base. Reads and removals pass.
RuleCondition shareAndSum(const QString &baseField, const QString &shareField, const QString &sumField, qint64 percent,
                          qint64 most);
RuleCondition allOf(std::vector<RuleCondition> parts);
RuleCondition anyOf(std::vector<RuleCondition> parts);

// The path templates of the conditions below name other documents; besides the matched
// pattern's "{name}" parts they may hold "{request.auth.uid}" (the signed-in uid; fails when
// nobody is signed in), "{field:name}" (a text field of this document, after the write or
// as stored) and "{form:name}" (that field's name form, rules_name_form.h). Any part may end in "|prefix": its value
// without that leading prefix, and none when it does not begin with it ("{key|tkey_}" of "tkey_mona" is "mona");
// "~suffix" likewise drops an end ("{file~.jpg}" of "BK-7QX2MD.jpg" is "BK-7QX2MD"). A part of the matched pattern
// written "{name@shard}" is the change-mark shard its value chooses (change_marks::shardId). Which moment of the other
// document they read:
enum class Moment { stored, afterBatch };

// A write moves this whole number by exactly delta (a missing value counts as 0; reads and
// removals always pass).
RuleCondition fieldMovesBy(const QString &field, qint64 delta);
// The document at pathTemplate exists (before this batch, or once it has committed): with
// isNot, a mark created or removed in the same batch as the counter it moves.
RuleCondition documentExists(const QString &pathTemplate, Moment moment);
// The other document's field holds value; a missing field, or a missing document, counts as
// whenMissing.
RuleCondition documentFieldIs(const QString &pathTemplate, const QString &field, const Json &value,
                              const Json &whenMissing, Moment moment);
// The same batch moves the other document's whole number by exactly delta (missing counts 0).
RuleCondition documentFieldMovesBy(const QString &pathTemplate, const QString &field, qint64 delta);
// The other document's field is the signed-in uid; a missing document fails.
RuleCondition documentFieldIsUid(const QString &pathTemplate, const QString &field, Moment moment);
// The other document's text field is the id the path bound to binding: a mark that names the
// one record it goes with. A missing document or field fails; lists are refused.
RuleCondition documentFieldIsBinding(const QString &pathTemplate, const QString &field, const QString &binding,
                                     Moment moment);
RuleCondition isNot(RuleCondition condition);
// Every write, a removal too, leaves the other document's field, once the batch has committed,
// holding the time of the write itself: the stamp a write must make in the same commit (a change
// mark's, change_marks.h). A missing document fails; reads pass.
RuleCondition documentFieldIsRequestTime(const QString &pathTemplate, const QString &field);
// The written text field, in the name form the rules compute (rules_name_form.h), matches no
// part of pattern (a regular expression of alternatives both backends read alike): a name that
// holds none of a list of words. A write that leaves the field out passes, as do reads and
// removals; a field that is not a text fails.
RuleCondition nameFormMatchesNone(const QString &field, const QString &pattern);
// The stored document's timestamp field is at least seconds before the write's own time: a
// window of time that has passed since the stored record began it. A missing document, field or
// a field that is not a timestamp fails; reads pass.
RuleCondition storedTimeBefore(const QString &field, qint64 seconds);
// The other stored document's timestamp field is earlier than this stored document's timestamp
// field ownField (the one began before the other). Anything missing or not a timestamp fails.
RuleCondition documentTimeBefore(const QString &pathTemplate, const QString &field, const QString &ownField);
// The written whole number field is at most the other document's whole number field (a missing
// one counts 0): a count told of that the other document's counter bounds. Reads and removals
// pass; a written field that is missing or not a whole number fails.
RuleCondition numberAtMostDocumentField(const QString &field, const QString &pathTemplate, const QString &otherField,
                                        Moment moment);
// A write moves its whole number field by exactly the other document's whole number field as it
// will be once the batch has committed (a count of stars moved by the review made with it). A
// missing value counts 0 on this document; the other document and its field must exist. Reads
// and removals pass.
RuleCondition fieldMovesByDocumentField(const QString &field, const QString &pathTemplate, const QString &otherField);
// The other document's list field holds the id the path bound to binding (a record that names
// this one among its own). A missing document or field fails.
RuleCondition documentListHoldsBinding(const QString &pathTemplate, const QString &listField, const QString &binding,
                                       Moment moment);
// What each document a write's list names must be once the batch has committed, checked by
// position as the online rules cannot loop: a payout's bookings, each its teacher's own and
// marked as requested by this very payout, and the payout's amount their sum.
struct ListedDocuments {
  QString listField;     // a list of 1 to mostItems distinct texts
  QString pathTemplate;  // the document each names, "{item}" standing for the text
  int mostItems = 0;
  // Each named document's field holds this value...
  std::vector<std::pair<QString, Json>> fieldsAre;
  // ... or the id this write's path bound to a name.
  std::vector<std::pair<QString, QString>> fieldsAreBindings;
  // When set, the write's number field totalField is the sum of the named documents' whole
  // number field summedField.
  QString totalField;
  QString summedField;
};
// A write holds the list as described; reads and removals pass.
RuleCondition listedDocumentsHold(const ListedDocuments &listed);
// The write's list field addresses one account, the owner of another document: it is exactly
// [prefix + owner], or [prefix + owner, a text that begins with otherPrefix of at most
// otherMaxChars characters], where owner is the text field ownerField of the document at
// pathTemplate as stored (which must exist). A notice so goes only to the owner of the post or
// page it is about. Reads and removals pass.
RuleCondition listNamesOnlyOwnerOf(const QString &listField, const QString &prefix, const QString &pathTemplate,
                                   const QString &ownerField, const QString &otherPrefix, qint64 otherMaxChars);
// The list field after the write holds at least this many items; any other value fails. Reads
// and removals pass.
RuleCondition listHoldsAtLeast(const QString &field, qint64 items);
// The document's field (after the write, or as stored) is present and equals the other
// document's field (a field that document lacks counts as null; a missing document fails).
RuleCondition fieldEqualsDocumentField(const QString &field, const QString &pathTemplate, const QString &otherField,
                                       Moment moment);
// The field after the write is the time of the write itself (the server's timestamp, which the
// writer asks for and cannot choose). Reads and removals pass.
RuleCondition fieldIsRequestTime(const QString &field);
// A write moves exactly one count of a list of items inside a map field by one: in the map
// field, the list at listKey keeps its length and every item all its keys but countKey; the
// item at the index that the other document's indexField holds once the batch has committed
// (a vote record made with this write) has countKey one more, every other item the same
// count; totalKey is one more; nothing else of the map changes. Counts are whole numbers (a
// missing one counts 0). A list of more than mostItems fails, as the online rules cannot loop
// over a list. Reads and removals pass; a creation fails.
RuleCondition itemCountMovesByOne(const QString &mapField, const QString &listKey, const QString &countKey,
                                  const QString &totalKey, const QString &indexTemplate, const QString &indexField,
                                  int mostItems);
// The write leaves the map field absent (or null), or holds in it a list at listKey of at most
// mostItems items (maps), each with countKey absent or 0, and totalKey absent or 0: counts that
// start from nothing, for a new or replaced list. Reads and removals pass.
RuleCondition itemCountsAreZero(const QString &mapField, const QString &listKey, const QString &countKey,
                                const QString &totalKey, int mostItems);
// A write keeps every count of a list of items inside a map field as stored: the list at listKey
// keeps its length (at most mostItems) and each item its countKey, and totalKey stays; what else
// the map and its items hold may change (a poll's texts moved apart from its counts). Counts are
// whole numbers (a missing one counts 0). Reads and removals pass; a creation fails.
RuleCondition itemCountsKept(const QString &mapField, const QString &listKey, const QString &countKey,
                             const QString &totalKey, int mostItems);
// The write leaves the map field absent (or null), or a map whose text at textKey is absent or
// of at most characters (code points): a text inside a map, as a poll's question. Reads and
// removals pass.
RuleCondition mapTextAtMost(const QString &mapField, const QString &textKey, qint64 characters);
// The write leaves the map field absent (or null), or a map whose list at listKey is absent or
// holds at most mostItems items, each a map whose text at textKey is absent or of at most
// characters: the texts of a list the online rules cannot loop over, as a poll's options.
// Reads and removals pass.
RuleCondition itemTextsAtMost(const QString &mapField, const QString &listKey, const QString &textKey,
                              qint64 characters, int mostItems);
// What each item of a list field may hold: texts of bounded size and lists of texts bounded in
// count and in their characters together. The online rules cannot loop, so each possible item is
// checked by its position, up to mostItems.
struct ItemLimits {
  int mostItems = 0;
  // A key of the item and the most characters its text may have (absent passes).
  std::vector<std::pair<QString, qint64>> texts;
  // A key of the item holding a list of texts (absent passes): at most listItems of them, of at
  // most listCharacters code points together.
  struct TextList {
    QString key;
    int listItems = 0;
    qint64 listCharacters = 0;
  };
  std::vector<TextList> textLists;
};
// The write leaves the field absent (or null), or holds in it a list (with ofMapValues, a map,
// whose values are taken as the list) of at most limits.mostItems maps, each within the limits.
// Reads and removals pass.
enum class ItemsOf { list, mapValues };
RuleCondition itemsFit(const QString &field, ItemsOf of, const ItemLimits &limits);
// The write leaves the field absent (or null), or holds in it a list of at most mostItems texts
// (ItemsOf::list), or a map of at most mostItems entries whose values are texts and whose keys
// have at most keyCharacters (ItemsOf::mapValues); each text of at most characters (code
// points). Reads and removals pass.
RuleCondition textItemsFit(const QString &field, ItemsOf of, int mostItems, qint64 characters,
                           qint64 keyCharacters = 0);
}  // namespace rule

using RuleOperations = std::vector<RuleRequest::Operation>;

namespace rule_ops {
using Op = RuleRequest::Operation;
inline const RuleOperations read{Op::get, Op::list};
inline const RuleOperations write{Op::create, Op::update, Op::remove};
inline const RuleOperations all{Op::get, Op::list, Op::create, Op::update, Op::remove};
}  // namespace rule_ops

// Reads of documents that do not exist, allowed per caller in a sliding window, and for all the
// callers of the installation together callersPerInstallation times as many: past either, the
// caller's reads of the pattern are refused until the oldest miss leaves the window. It slows
// down the guessing of document ids that act as keys (a student code), also from one fresh
// account after another.
struct MissLimit {
  static constexpr int callersPerInstallation = 3;
  int misses = 5;
  int windowMs = 60000;
};

class CloudAccessRule {
 public:
  CloudAccessRule(RuleRequest::Resource resource, const QString &pattern);

  // Adds a condition for these operations; several conditions of one operation are
  // alternatives.
  CloudAccessRule &allow(const RuleOperations &operations, const RuleCondition &condition);
  // The one condition of these operations from now on, in place of those added before.
  CloudAccessRule &replace(const RuleOperations &operations, const RuleCondition &condition);
  // What every grant of these operations needs besides: the request is allowed when one of the
  // operation's grants holds and so does each of its requirements.
  CloudAccessRule &require(const RuleOperations &operations, const RuleCondition &condition);
  const std::vector<std::pair<RuleRequest::Operation, RuleCondition>> &requirements() const { return requirements_; }
  // Gets of missing documents at this pattern count against the caller (see MissLimit).
  CloudAccessRule &limitMisses(MissLimit limit);
  const std::optional<MissLimit> &missLimit() const { return missLimit_; }

  RuleRequest::Resource resource() const { return resource_; }
  const QString &pattern() const { return pattern_; }
  const std::vector<std::pair<RuleRequest::Operation, RuleCondition>> &grants() const { return grants_; }

  // The bindings when the path matches the pattern.
  std::optional<RuleBindings> match(const QString &path) const;
  // The bindings when the pattern covers every document the query could return: the listed
  // collection's path matches, and the document's own id (any id) is left unbound.
  std::optional<RuleBindings> matchEveryDocumentOf(const QueryDefinition &query) const;
  bool allows(const RuleRequest &request) const;

 private:
  RuleRequest::Resource resource_;
  QString pattern_;
  QStringList segments_;
  std::vector<std::pair<RuleRequest::Operation, RuleCondition>> grants_;
  std::vector<std::pair<RuleRequest::Operation, RuleCondition>> requirements_;
  std::optional<MissLimit> missLimit_;
};

// Writes the app commits together, in one batch or transaction: a pattern and an operation,
// and how many such writes one commit holds at most. The online service caps the documents the
// rules of a whole commit read, so the rules' cost is measured over each of these.
struct RuleBatchWrite {
  QString pattern;
  RuleRequest::Operation operation = RuleRequest::Operation::create;
  int count = 1;
  // The app sets the document: the write is an update where it is stored and a creation where
  // it is missing (measured both ways).
  bool orCreate = false;
};
struct RuleBatch {
  QString name;
  std::vector<RuleBatchWrite> writes;
};

class CloudRuleSet {
 public:
  // A new rule for documents (or stored files) at this pattern; further calls of allow on
  // the returned rule add to it.
  CloudAccessRule &document(const QString &pattern);
  CloudAccessRule &file(const QString &pattern);

  bool allows(const RuleRequest &request) const;
  // The first rule that limits misses and matches the request's path, or null.
  const CloudAccessRule *missLimitFor(const RuleRequest &request) const;
  // In the order they were added; the order does not change any answer.
  const std::deque<CloudAccessRule> &rules() const { return rules_; }

  // Names a batch or transaction the app commits (see RuleBatch).
  void batch(const QString &name, std::vector<RuleBatchWrite> writes);
  const std::vector<RuleBatch> &batches() const { return batches_; }
  // The first named batch that holds these writes of one commit (each path matched by one of
  // its patterns with its operation, no more of each than it names), or null.
  const RuleBatch *batchHolding(const std::vector<std::pair<QString, RuleRequest::Operation>> &writes) const;

  // Declares a composite index the app's queries of this collection id need online (see
  // query_index.h), written to the project's "firestore.indexes.json" beside the rules.
  void index(const QString &collectionId, std::vector<QueryIndexField> fields);
  const std::vector<QueryIndex> &indexes() const { return indexes_; }
  // Declares the single-field index of a field across every collection of this id, which a
  // collection-group query that filters or orders on it needs online (query_index.h).
  void collectionGroupIndex(const QString &collectionId, const QueryIndexField &field);
  // Declares a time-to-live policy on a field of the documents of every collection of this id:
  // the online service removes a document some time after the time the field holds.
  void timeToLive(const QString &collectionId, const QString &field);
  // Both, one entry per field, as the index file's "fieldOverrides" holds them.
  const std::vector<QueryFieldOverride> &fieldOverrides() const { return fieldOverrides_; }

  // Marks the collections at this pattern ("teachers_posts", "online_exams/{examId}/submissions")
  // as kept in live lists (change_marks.h): every write into one must stamp its mark's shard in
  // the same commit (a requirement of each rule at the collection's documents, those added later
  // too), and anybody may stamp a declared mark's shard with the request's time and read one. A
  // rule whose last segment takes any depth ("{rest=**}", a test's open rules) asks for no stamp.
  void changeMarked(const QString &collectionPattern);
  const QStringList &changeMarkedCollections() const { return changeMarked_; }

 private:
  std::deque<CloudAccessRule> rules_;  // a deque keeps the references document() returned
  std::vector<RuleBatch> batches_;
  std::vector<QueryIndex> indexes_;
  std::vector<QueryFieldOverride> fieldOverrides_;
  QStringList changeMarked_;
  // Asks the writes of a rule for the stamps of the marked collections it covers.
  void requireStamps(CloudAccessRule &rule, const QString &collectionPattern);
};
