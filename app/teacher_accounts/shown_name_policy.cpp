#include "teacher_accounts/shown_name_policy.h"

#include <QRegularExpression>

#include "platform/cloud/cloud_rule_set.h"
#include "platform/cloud/rules_name_form.h"
#include "platform/core/arabic_search_form.h"
#include "teacher_accounts/teacher_name_claims.h"

namespace shown_name_policy {

namespace {
const QString kClaimOfForm = QStringLiteral("teacher_names/{form:%1}");

// The claim ids a name could be found under: its teacher key and the form the rules compute.
QStringList claimIdsOf(const QString &name) {
  QStringList ids;
  for (const QString &id : {teacher_name_claims::nameClaimId(name), rules_name_form::of(name)})
    if (!id.isEmpty() && !ids.contains(id) && !teacher_name_claims::nameClaimPath(id).isEmpty()) ids << id;
  return ids;
}
}  // namespace

const QString &platformWordsPattern() {
  // After the name form: alef and ta marbuta unified, lower case, one space between words. The
  // verified marks too: a name that carries one would pass for a claimed name.
  static const QString pattern = QStringLiteral(
      u"admin|support|tarnavelo|ادمن|تا?رنافيلو|الدعم|اداره.*منصه|منصه.*اداره|[\\x{2611}\\x{2705}\\x{2713}\\x{2714}]");
  return pattern;
}

QString platformRefusal(const QString &name) {
  static const QRegularExpression words(
      QRegularExpression::anchoredPattern(QStringLiteral(".*(") + platformWordsPattern() + QStringLiteral(").*")));
  // The searchable form first (it also reads Arabic-Indic digits), then the rules' form of it.
  const QString form = rules_name_form::of(text::arabicSearchForm(name));
  if (!words.match(form).hasMatch()) return {};
  return QStringLiteral(
      u"لا يمكن استخدام هذا الاسم لأنه يوحي بأنه حساب رسمي أو موثّق للمنصة (مثل: إدارة المنصة، الدعم، admin، "
      u"علامة ✔)؛ اكتب اسمك الحقيقي.");
}

QString takenRefusal(const QString &name) {
  return QStringLiteral(u"الاسم \"") + name.trimmed() +
         QStringLiteral(u"\" محجوز لحساب آخر على المنصة؛ اختر اسماً مختلفاً (أضف اسم العائلة مثلاً).");
}

QCoro::Task<QString> refusalFor(QString name, QString uid) {
  if (const QString platform = platformRefusal(name); !platform.isEmpty()) co_return platform;
  for (const QString &id : claimIdsOf(name)) {
    const std::optional<QString> owner = co_await teacher_name_claims::ownerOfClaim(id);
    if (owner && *owner != uid) co_return takenRefusal(name);
  }
  co_return QString();
}

QCoro::Task<QString> firstFreeName(QStringList candidates, QString uid) {
  QString last;
  for (const QString &candidate : candidates) {
    if (candidate.trimmed().isEmpty()) continue;
    last = candidate.trimmed();
    if ((co_await refusalFor(last, uid)).isEmpty()) co_return last;
  }
  co_return last + QLatin1Char(' ') + uid.left(4);
}

RuleCondition isAFreeName(const QString &field) {
  const QString claim = kClaimOfForm.arg(field);
  return rule::allOf({rule::nameFormMatchesNone(field, platformWordsPattern()),
                      rule::anyOf({rule::isNot(rule::documentExists(claim, rule::Moment::afterBatch)),
                                   rule::documentFieldIsUid(claim, QStringLiteral("uid"), rule::Moment::afterBatch)})});
}

RuleCondition keptOrAFreeName(const QString &field) {
  return rule::anyOf({rule::fieldsUnchanged({field}), isAFreeName(field)});
}

}  // namespace shown_name_policy
