#include "worksheets/certificate_people.h"

#include <QStringList>

CertificatePeople CertificatePeople::samples() {
  const QString first = QStringLiteral(u"يوسف أحمد محمود");
  CertificatePeople people;
  CertificateRecipient sample;
  sample.name = first;
  sample.achievement = QString::fromUtf8("المركز الأول • 98%");
  sample.group = QStringLiteral(u"الصف الثالث الإعدادي");
  people.recipients << sample;
  people.entries << HonorBoardEntry{1, first, QStringLiteral("30 / 30 (100%)"), QStringLiteral(u"امتياز")}
                 << HonorBoardEntry{2, QStringLiteral(u"مريم خالد حسن"), QStringLiteral("29 / 30 (97%)"),
                                    QStringLiteral(u"امتياز")}
                 << HonorBoardEntry{3, QStringLiteral(u"عمر طارق سعيد"), QStringLiteral("28 / 30 (93%)"),
                                    QStringLiteral(u"امتياز")};
  return people;
}

void CertificatePeople::add(const QString &name, const QString &group, const QString &achievement,
                            const QString &reason) {
  CertificateRecipient recipient;
  recipient.name = name.trimmed();
  recipient.group = group.trimmed();
  recipient.achievement = achievement.trimmed();
  recipient.reason = reason.trimmed();
  recipients << recipient;
  entries << HonorBoardEntry{static_cast<int>(entries.size()) + 1, recipient.name, recipient.achievement,
                             QStringLiteral(u"متميز")};
}

bool CertificatePeople::replaceWithNames(const QString &pasted, const QString &group) {
  QStringList names;
  for (const QString &line : pasted.split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) names << line.trimmed();
  if (names.isEmpty()) return false;
  const QString sharedGroup = group.trimmed();
  recipients.clear();
  entries.clear();
  for (int n = 1; n <= names.size(); ++n) {
    CertificateRecipient recipient;
    recipient.name = names[n - 1];
    recipient.achievement = QStringLiteral(u"متفوق #") + QString::number(n);
    recipient.group = sharedGroup;
    recipients << recipient;
    entries << HonorBoardEntry{n, names[n - 1], sharedGroup.isEmpty() ? QStringLiteral(u"درجة التميز") : sharedGroup,
                               QStringLiteral(u"امتياز")};
  }
  return true;
}

bool CertificatePeople::removeAt(qsizetype index) {
  if (recipients.size() < 2 || index < 0 || index >= recipients.size()) return false;
  recipients.removeAt(index);
  if (index < entries.size()) entries.removeAt(index);
  return true;
}
