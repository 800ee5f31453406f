#include "pdf_readback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/asset_bundle.h"

std::unique_ptr<ReadBack> readBack(const QByteArray &pdfBytes) {
  auto r = std::make_unique<ReadBack>();
  if (!r->file.open() || r->file.write(pdfBytes) != pdfBytes.size() || !r->file.flush()) return r;
  r->ok = r->doc.load(r->file.fileName()) == QPdfDocument::Error::None;
  // For a look by eye: every read-back PDF is kept in the folder named here.
  if (const QString dump = qEnvironmentVariable("TARNAVELO_PDF_DUMP"); !dump.isEmpty()) {
    static int counter = 0;
    QFile copy(QStringLiteral("%1/readback-%2.pdf").arg(dump).arg(++counter));
    if (copy.open(QIODevice::WriteOnly)) copy.write(pdfBytes);
  }
  return r;
}

PartialAssets::PartialAssets(const QStringList &names) {
  AssetBundle::resetForTesting();
  for (const QString &name : names) {
    const QString target = dir_.path() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(AssetBundle::path(name), target);
  }
  AssetBundle::setRootForTesting(dir_.path());
}

PartialAssets::~PartialAssets() { AssetBundle::resetForTesting(); }
