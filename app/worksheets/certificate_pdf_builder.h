// A batch of achievement certificates as one PDF: one A4 landscape page per recipient, every
// page the same framed design (header band with brand, institution and teacher, the title, the
// name and citation, three metric boxes, a seal, and a footer with serial, date, verification
// badge and signature). Metrics, rank and seal are worked out from the recipient's texts when
// the caller does not give them.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "platform/core/work_progress.h"
#include "worksheets/certificate_records.h"

class CertificatePdfBuilder {
 public:
  // Names and texts print as plain text, whatever characters they hold. Made off the window's
  // thread, each page told to `progress`; empty bytes when it was cancelled.
  static QCoro::Task<QByteArray> buildPdfBytes(CertificateBatchConfig config,
                                               std::shared_ptr<WorkProgress> progress = {});

  // The rank given above 0, else one found in the achievement and the reason.
  static std::optional<int> inferRank(const CertificateRecipient &recipient);

  struct Metrics {
    QString scoreLabel, performanceLabel, thirdLabel;
    QString score, performance, third;
    QString seal;
  };
  static Metrics resolveMetrics(const CertificateRecipient &recipient, bool english, std::optional<int> rank);
  static QString englishOrdinal(int n);

  // The eight date digits of the serial: the digits of the date text, padded with zeros.
  static QString dateKey(const QString &dateText);
  // "CERT-TN-" + date key + "-" + the code (or "S" and the position) + "-R" and the rank.
  static QString serialNumber(const QString &dateText, const CertificateRecipient &recipient, int index,
                              std::optional<int> rank);
};
