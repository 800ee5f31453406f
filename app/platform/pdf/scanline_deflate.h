// A zlib stream of picture rows, made for pages: most rows repeat the row above or run one
// colour, and the rest is type. Long repeats are found by comparing with the row above and the
// pixel before, not by hashing every byte as a general compressor does (which spent most of
// its time on the white paper); short repeats of letter shapes by a one-probe hash where no
// such match is found. The codes are Huffman codes fitted to each block. On printed pages it
// compresses about as well as libdeflate's fastest level, in about a third of its work.
#pragma once
#include <QByteArray>
#include <cstddef>

namespace pdf {

// The zlib stream of `rowCount` rows of `rowBytes` bytes each (PNG scanlines, filter byte
// first), appended to `out`.
void appendScanlineDeflate(const uchar *rows, size_t rowBytes, size_t rowCount, QByteArray &out);

}  // namespace pdf
