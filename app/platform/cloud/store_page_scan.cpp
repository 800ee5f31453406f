#include "platform/cloud/store_page_scan.h"

#include <QByteArrayView>
#include <cstring>
#include <optional>

namespace store_page_scan {
namespace {

constexpr qsizetype kFileHeaderBytes = 100;
constexpr qsizetype kDefaultPageSize = 4096;
constexpr qsizetype kLeastUsableBytes = 480;  // what SQLite itself requires of a page
constexpr qsizetype kLeafHeaderBytes = 8;
constexpr qsizetype kInteriorHeaderBytes = 12;  // a leaf's header and the right-most child's page number
constexpr qsizetype kChildPointerBytes = 4;
constexpr int kMostColumns = 2000;  // SQLite's own limit of a table's columns
constexpr uchar kTableLeaf = 13;
constexpr uchar kIndexLeaf = 10;
constexpr uchar kIndexInterior = 2;

struct Geometry {
  qsizetype pageSize = kDefaultPageSize;
  qsizetype usable = kDefaultPageSize;
  qsizetype pageCount = 0;
};

quint32 bigEndian(QByteArrayView bytes, qsizetype at, int width) {
  quint32 value = 0;
  for (int i = 0; i < width; ++i) value = (value << 8) | uchar(bytes[at + i]);
  return value;
}

Geometry geometryOf(QByteArrayView file) {
  Geometry geometry;
  if (file.size() >= kFileHeaderBytes && file.first(16) == QByteArrayView("SQLite format 3\0", 16)) {
    const quint32 raw = bigEndian(file, 16, 2);
    const qsizetype size = raw == 1 ? 65536 : qsizetype(raw);
    const qsizetype usable = size - uchar(file[20]);
    if (size >= 512 && size <= 65536 && (size & (size - 1)) == 0 && usable >= kLeastUsableBytes) {
      geometry.pageSize = size;
      geometry.usable = usable;
    }
  }
  geometry.pageCount = file.size() / geometry.pageSize;
  return geometry;
}

// A SQLite variable-length integer at `at`, which moves past it.
std::optional<quint64> varint(QByteArrayView bytes, qsizetype &at) {
  quint64 value = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= bytes.size()) return std::nullopt;
    const uchar byte = uchar(bytes[at++]);
    if (i == 8) return (value << 8) | byte;
    value = (value << 7) | (byte & 0x7f);
    if (!(byte & 0x80)) return value;
  }
  return std::nullopt;
}

class Pages {
 public:
  Pages(QByteArrayView file, Tree tree) : file_(file), geometry_(geometryOf(file)), tree_(tree) {}

  const Geometry &geometry() const { return geometry_; }
  // The usable bytes of page `number` (from 1).
  QByteArrayView page(qsizetype number) const {
    return file_.sliced((number - 1) * geometry_.pageSize, geometry_.usable);
  }

  // The payload of a cell whose first `local` bytes are at `at` on its page, followed by the
  // chain of overflow pages that holds the rest; none when the chain leaves the file or ends early.
  std::optional<QByteArray> payload(QByteArrayView onPage, qsizetype at, quint64 size) const {
    const qsizetype local = localSize(size);
    const bool overflows = quint64(local) < size;
    if (at + local + (overflows ? 4 : 0) > onPage.size()) return std::nullopt;
    QByteArray bytes = onPage.sliced(at, local).toByteArray();
    if (!overflows) return bytes;
    quint32 next = bigEndian(onPage, at + local, 4);
    // Each overflow page carries its usable bytes but the link to the next: the chain needs no
    // more pages than that, and the file holds no more than its page count.
    const qsizetype carried = geometry_.usable - 4;
    for (qsizetype hops = 0; quint64(bytes.size()) < size; ++hops) {
      if (next < 2 || qsizetype(next) > geometry_.pageCount || hops >= geometry_.pageCount) return std::nullopt;
      const QByteArrayView overflow = page(next);
      const qsizetype take = qsizetype(qMin(quint64(carried), size - quint64(bytes.size())));
      bytes.append(overflow.sliced(4, take));
      next = bigEndian(overflow, 0, 4);
    }
    return bytes;
  }

 private:
  // How much of a payload of `size` bytes its own page holds, as SQLite lays cells out.
  qsizetype localSize(quint64 size) const {
    const qsizetype usable = geometry_.usable;
    const qsizetype most = tree_ == Tree::table ? usable - 35 : (usable - 12) * 64 / 255 - 23;
    const qsizetype least = (usable - 12) * 32 / 255 - 23;
    if (size <= quint64(most)) return qsizetype(size);
    const qsizetype spread = least + qsizetype((size - quint64(least)) % quint64(usable - 4));
    return spread <= most ? spread : least;
  }

  QByteArrayView file_;
  Geometry geometry_;
  Tree tree_;
};

QVariant integerOf(QByteArrayView body, qsizetype at, int width) {
  quint64 value = 0;
  for (int i = 0; i < width; ++i) value = (value << 8) | uchar(body[at + i]);
  // Sign-extended from its width, as SQLite stores integers in two's complement.
  const int unused = 64 - 8 * width;
  return QVariant(qlonglong(qint64(value << unused) >> unused));
}

qsizetype lengthOf(quint64 type) {
  static constexpr qsizetype kWidths[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
  if (type < 10) return kWidths[type];
  if (type < 12) return -1;  // reserved, never written
  return qsizetype((type - 12) / 2);
}

// The values of a record that fills its payload exactly; none for anything else.
std::optional<QVariantList> recordOf(QByteArrayView payload) {
  qsizetype at = 0;
  const std::optional<quint64> headerSize = varint(payload, at);
  if (!headerSize || *headerSize > quint64(payload.size()) || qsizetype(*headerSize) < at) return std::nullopt;
  QList<quint64> types;
  while (at < qsizetype(*headerSize)) {
    const std::optional<quint64> type = varint(payload, at);
    if (!type || types.size() >= kMostColumns) return std::nullopt;
    types << *type;
  }
  if (at != qsizetype(*headerSize)) return std::nullopt;
  QVariantList values;
  for (const quint64 type : types) {
    const qsizetype length = lengthOf(type);
    if (length < 0 || length > payload.size() - at) return std::nullopt;
    if (type == 0) {
      values << QVariant();
    } else if (type <= 6) {
      values << integerOf(payload, at, int(length));
    } else if (type == 7) {
      const quint64 bits = (quint64(bigEndian(payload, at, 4)) << 32) | bigEndian(payload, at + 4, 4);
      double real = 0;
      std::memcpy(&real, &bits, sizeof real);
      values << QVariant(real);
    } else if (type <= 9) {
      values << QVariant(qlonglong(type - 8));
    } else if (type % 2 == 0) {
      values << QVariant(payload.sliced(at, length).toByteArray());
    } else {
      values << QVariant(QString::fromUtf8(payload.sliced(at, length)));
    }
    at += length;
  }
  if (at != payload.size()) return std::nullopt;
  return values;
}

// The records on page `number` when it is a page of that kind of tree that holds them: a table
// tree's leaves, an index tree's leaves and interior pages (its dividers are entries too).
void readPage(const Pages &pages, qsizetype number, Tree tree, QList<Record> &records) {
  const QByteArrayView page = pages.page(number);
  const qsizetype header = number == 1 ? kFileHeaderBytes : 0;
  const uchar type = uchar(page[header]);
  const bool interior = tree == Tree::index && type == kIndexInterior;
  if (!interior && type != (tree == Tree::table ? kTableLeaf : kIndexLeaf)) return;
  const qsizetype cells = bigEndian(page, header + 3, 2);
  const qsizetype pointers = header + (interior ? kInteriorHeaderBytes : kLeafHeaderBytes);
  if (pointers + 2 * cells > page.size()) return;
  for (qsizetype cell = 0; cell < cells; ++cell) {
    qsizetype at = bigEndian(page, pointers + 2 * cell, 2);
    if (at < pointers + 2 * cells || at >= page.size()) continue;
    if (interior) at += kChildPointerBytes;
    const std::optional<quint64> size = varint(page, at);
    Record record;
    if (tree == Tree::table) {
      const std::optional<quint64> rowid = varint(page, at);
      if (!rowid) continue;
      record.rowid = qint64(*rowid);
    }
    // No payload is larger than the file that holds it.
    if (!size || *size > quint64(pages.geometry().pageCount) * quint64(pages.geometry().usable)) continue;
    const std::optional<QByteArray> payload = pages.payload(page, at, *size);
    if (!payload) continue;
    std::optional<QVariantList> values = recordOf(*payload);
    if (!values) continue;
    record.values = std::move(*values);
    records << std::move(record);
  }
}
}  // namespace

QList<Record> records(const QByteArray &file, Tree tree) {
  const Pages pages(QByteArrayView(file), tree);
  QList<Record> found;
  for (qsizetype number = 1; number <= pages.geometry().pageCount; ++number) readPage(pages, number, tree, found);
  return found;
}

}  // namespace store_page_scan
