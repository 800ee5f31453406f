// The people of the certificates studio: one list of certificate recipients and one of honour
// board rows, changed together by the studio's add, paste and delete actions.
#pragma once
#include <QList>
#include <QString>

#include "worksheets/certificate_records.h"

struct CertificatePeople {
  QList<CertificateRecipient> recipients;
  QList<HonorBoardEntry> entries;

  // One sample certificate and a three-row sample board headed by the same name.
  static CertificatePeople samples();

  // The same person on both documents: a certificate and the next board row ("متميز").
  void add(const QString &name, const QString &group, const QString &achievement, const QString &reason);
  // Replaces both lists with the pasted names, one per line, in order; blank lines dropped.
  // False (and nothing changes) when no name is left.
  bool replaceWithNames(const QString &pasted, const QString &group);
  // Removes a recipient and the board row at the same place; the board keeps its ranks. Only
  // while at least two recipients remain to choose from.
  bool removeAt(qsizetype index);
};
