// The privacy policy in seven sections, with the way to its full text on the maker's site.
#pragma once
#include <QCoroTask>
#include <QWidget>

class PrivacyPolicyPage : public QWidget {
  Q_OBJECT
 public:
  explicit PrivacyPolicyPage(QWidget *parent = nullptr);

  QCoro::Task<> openWebVersion();

 private:
  QWidget *policySection(const QString &heading, const QString &body, const QString &icon);
};
