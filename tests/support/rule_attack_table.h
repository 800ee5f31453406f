// A table of attacks on the access rules: who tries (an account, the owner, nobody signed in),
// which operation on which path, and the refusal the store must answer. Each attempt goes
// through the public cloud API after actAs(who) has signed that actor in (or out).
#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <vector>

#include "support/cloud_outcome.h"

struct RuleAttack {
  QString who;
  QString operation;
  QString path;
  std::function<QCoro::Task<>()> attempt;
  QString expected = QStringLiteral("permission-denied");
};

inline void expectRefused(const std::vector<RuleAttack> &attacks, const std::function<void(const QString &)> &actAs) {
  for (const RuleAttack &attack : attacks) {
    actAs(attack.who);
    EXPECT_EQ(failureCode(attack.attempt()), attack.expected)
        << attack.who.toStdString() << " / " << attack.operation.toStdString() << " / " << attack.path.toStdString();
  }
}
