// The claims that lead to an account: a teacher key (the normalised form of a name) in
// "teacher_names/{key}" and an app slug in "teacher_slugs/{slug}", each a create-only document
// holding its owner's uid. The first account to claim one owns it; the teacher page, the
// parent's look-up and the rules on posts, testimonials and profiles go by the claim, so
// another account cannot take a teacher's name or slug by writing it into its own profile.
#pragma once
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/cloud/timestamp.h"
#include "platform/core/json.h"

namespace teacher_name_claims {
// The claim id of a name (its teacher key), or empty when it has none that can be an id.
QString nameClaimId(const QString &name);
// Claims, for the signed-in account uid, each of these names that nobody has claimed yet.
// Never fails to the caller: a name another account holds stays theirs.
QCoro::Task<> claimNames(QString uid, QStringList names);
// The account that owns the name's claim; none when unclaimed or unreadable.
QCoro::Task<std::optional<QString>> ownerOfName(QString name);
// The document of the claim id ("teacher_names/<id>"), or empty for an id that cannot be one.
QString nameClaimPath(const QString &id);
// The account that owns the claim of this id; none when unclaimed, unreadable or no id.
QCoro::Task<std::optional<QString>> ownerOfClaim(QString id);
// The name as stored in the claim of this teacher key when the account uid owns it; none when
// the key is unclaimed, another account's or unreadable. What the account writes under its
// own key carries this name, which the store compares.
QCoro::Task<std::optional<QString>> nameClaimedBy(QString uid, QString key);
// A slug's claim as stored. A slug a profile carried from before slugs were claimed can have
// been claimed since by another account, in the same batch that put it into that account's own
// profile (no rule can tell such a slug from a new one); the first carrier takes the claim back
// once, and the claim then says so: it leads to its owner, whoever else carries the slug.
struct SlugClaim {
  QString uid;
  bool takenBack = false;
  std::optional<Timestamp> claimedAt;  // the store's time of the claim
};
// Whether a profile (its stored fields) that carries the claim's slug carried it first: the
// store dated it before the claim. A claim the store did not date is none the app made, and any
// carrier comes before it; a profile without its store's date comes before no dated claim.
bool madeBefore(const Json &profile, const SlugClaim &claim);
// The slug's claim; none when unclaimed or unreadable.
QCoro::Task<std::optional<SlugClaim>> slugClaimOf(QString slug);
// The signed-in account uid claims the slug its profile carries from before slugs were claimed:
// when nobody has claimed it yet, or takes it back from the account that claimed it since, once
// its profile (made at profileCreatedAt) carried it first (see madeBefore). Never fails to the caller: a
// claim already taken back stays its taker's, and a claim older than the profile stays its
// holder's.
QCoro::Task<> claimStoredSlug(QString uid, QString slug, std::optional<Timestamp> profileCreatedAt);
// The name of the slug's claim document ("teacher_slugs/<slug>"), or empty for a slug that
// cannot be an id.
QString slugClaimPath(const QString &slug);
// What a slug's claim holds: its owner and the store's time of the claim.
Json slugClaimFields(const QString &uid);
// What the first carrier's claim taken back holds: the same, marked as taken back.
Json slugTakenBackFields(const QString &uid);
// The field that marks a claim taken back by the slug's first carrier.
inline constexpr const char *slugTakenBackField = "carriedBeforeClaims";
}  // namespace teacher_name_claims
