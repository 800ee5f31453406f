// Reading produced PDFs back, and asset folders holding only some of the real assets.
#pragma once
#include <QPdfDocument>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <memory>

// QPdfDocument loads synchronously from a file, so the bytes go to a temporary one first.
struct ReadBack {
  QTemporaryFile file;
  QPdfDocument doc;
  bool ok = false;
  QString text(int page) { return doc.getAllText(page).text(); }
};
std::unique_ptr<ReadBack> readBack(const QByteArray &pdfBytes);

// An asset root with copies of the named assets of the real bundle ("fonts/cairo.ttf");
// the bundle is pointed at it while the object lives.
class PartialAssets {
 public:
  explicit PartialAssets(const QStringList &names);
  ~PartialAssets();
  QString root() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};
