// Which names an account may show as its own. A name others read as "from" someone is the
// writer's claimed name where it has one, and otherwise a display name that no other account
// holds and that does not speak as the platform ("إدارة المنصة", "الدعم", "admin", the app's own
// name in either script) nor carries a verified mark (✔). The rules refuse such a name as far as they can see it (its
// name form against the platform's words and against the claim of that form); the screens ask the same before they
// store a name, with the full teacher key, and say why in Arabic.
#pragma once
#include <QCoroTask>
#include <QString>

class RuleCondition;

namespace shown_name_policy {
// The platform's words as alternatives of a regular expression over a name's form as the rules
// compute it (rules_name_form.h).
const QString &platformWordsPattern();
// The Arabic sentence refusing a name that speaks as the platform; empty when it does not.
QString platformRefusal(const QString &name);
// The Arabic sentence refusing a name another account holds.
QString takenRefusal(const QString &name);
// Empty when the account uid may show this name: it speaks not as the platform and no other
// account has claimed it (by its teacher key or its rules' form). A claim that cannot be read
// is no refusal here (the store still refuses the write if the name is taken).
QCoro::Task<QString> refusalFor(QString name, QString uid);
// The first of the candidates the account may show (see refusalFor), else the last candidate
// with the account's own short mark after it, which no other account holds.
QCoro::Task<QString> firstFreeName(QStringList candidates, QString uid);

// The rules' side: a written name field that speaks not as the platform and names no claim of
// another account by its name form (checked once the batch has committed).
RuleCondition isAFreeName(const QString &field);
// The same only where the write changes the field: a name stored before the rule stays.
RuleCondition keptOrAFreeName(const QString &field);
}  // namespace shown_name_policy
