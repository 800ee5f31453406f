#include "platform/pdf/scanline_deflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pdf {
namespace {

constexpr size_t kWindow = 32768;  // the farthest a deflate match may reach back
constexpr size_t kMinMatch = 3, kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr size_t kBlockTokens = 60000;  // tokens per block, each block with its own codes

constexpr std::array<uint16_t, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                 33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block lists the code lengths of its code-length alphabet.
constexpr std::array<uint8_t, 19> kCodeLengthOrder{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The code of each match length and distance, looked up rather than searched.
struct CodeTables {
  std::array<uint8_t, kMaxMatch + 1> lengthCode{};
  std::array<uint8_t, 256> nearDistanceCode{}, farDistanceCode{};
  CodeTables() {
    const auto search = [](const auto &bases, uint32_t value) {
      int code = 0;
      while (code + 1 < int(bases.size()) && bases[code + 1] <= value) ++code;
      return uint8_t(code);
    };
    for (uint32_t length = kMinMatch; length <= kMaxMatch; ++length) lengthCode[length] = search(kLengthBase, length);
    for (uint32_t d = 1; d <= 256; ++d) nearDistanceCode[d - 1] = search(kDistanceBase, d);
    for (uint32_t k = 0; k < 256; ++k) farDistanceCode[k] = search(kDistanceBase, (k << 7) + 1);
  }
  int distanceCode(uint32_t d) const { return d <= 256 ? nearDistanceCode[d - 1] : farDistanceCode[(d - 1) >> 7]; }
};
const CodeTables &tables() {
  static const CodeTables t;
  return t;
}

// A literal byte, or a match: the top bit set, the distance above bit 9, the length below.
using Token = uint32_t;
constexpr Token kMatch = 0x80000000u;
Token matchToken(size_t length, size_t distance) { return kMatch | Token(distance) << 9 | Token(length); }

// Bits go out least significant first, as deflate wants them; whole words at a time.
class BitWriter {
 public:
  explicit BitWriter(QByteArray &out) : out_(out) {}
  void put(uint32_t bits, int count) {
    pending_ |= uint64_t(bits) << filled_;
    filled_ += count;
    if (filled_ >= 32) {
      const qsizetype at = out_.size();
      out_.resize(at + 4);
      const uint32_t word = uint32_t(pending_);
      uchar *to = reinterpret_cast<uchar *>(out_.data()) + at;
      for (int i = 0; i < 4; ++i) to[i] = uchar(word >> (8 * i));
      pending_ >>= 32;
      filled_ -= 32;
    }
  }
  void finishByte() {
    while (filled_ > 0) {
      out_.append(char(pending_ & 0xFF));
      pending_ >>= 8;
      filled_ -= 8;
    }
    pending_ = 0;
    filled_ = 0;
  }

 private:
  QByteArray &out_;
  uint64_t pending_ = 0;
  int filled_ = 0;
};

struct HuffmanCode {
  std::array<uint8_t, 288> length{};
  std::array<uint16_t, 288> bits{};  // bit-reversed, ready to put
};

// Code lengths of at most `maxBits` for the frequencies; every alphabet gets two codes at least,
// so that each code is complete (zlib refuses an incomplete code-length code).
void fitLengths(std::vector<uint32_t> frequency, int maxBits, HuffmanCode &code) {
  const int symbols = int(frequency.size());
  int used = int(std::count_if(frequency.begin(), frequency.end(), [](uint32_t f) { return f > 0; }));
  for (int s = 0; used < 2; ++s)
    if (frequency[s] == 0) frequency[s] = 1, ++used;
  struct Node {
    uint64_t weight;
    int left, right;  // children, or -1 and the symbol for a leaf
  };
  std::vector<Node> nodes;
  for (int s = 0; s < symbols; ++s)
    if (frequency[s] > 0) nodes.push_back({frequency[s], -1, s});
  const int leaves = int(nodes.size());
  std::vector<int> heap(leaves);
  for (int i = 0; i < leaves; ++i) heap[i] = i;
  const auto heavier = [&nodes](int a, int b) { return nodes[a].weight > nodes[b].weight; };
  std::make_heap(heap.begin(), heap.end(), heavier);
  while (heap.size() > 1) {
    std::pop_heap(heap.begin(), heap.end(), heavier);
    const int a = heap.back();
    heap.pop_back();
    std::pop_heap(heap.begin(), heap.end(), heavier);
    const int b = heap.back();
    heap.pop_back();
    nodes.push_back({nodes[a].weight + nodes[b].weight, a, b});
    heap.push_back(int(nodes.size()) - 1);
    std::push_heap(heap.begin(), heap.end(), heavier);
  }
  std::vector<int> depth(nodes.size(), 0);
  for (int i = int(nodes.size()) - 1; i >= leaves; --i) depth[nodes[i].left] = depth[nodes[i].right] = depth[i] + 1;
  // How many codes of each length; lengths past the limit are cut and the code made whole again
  // by moving codes one level down, from the longest allowed level up.
  std::array<int, 64> perLength{};
  for (int i = 0; i < leaves; ++i) ++perLength[std::min(depth[i], maxBits)];
  uint64_t kraft = 0;
  for (int l = 1; l <= maxBits; ++l) kraft += uint64_t(perLength[l]) << (maxBits - l);
  for (; kraft > (uint64_t(1) << maxBits); --kraft) {
    --perLength[maxBits];
    for (int l = maxBits - 1; l > 0; --l) {
      if (perLength[l] == 0) continue;
      --perLength[l];
      perLength[l + 1] += 2;
      break;
    }
  }
  // The shortest lengths go to the most frequent symbols.
  std::vector<int> byWeight(leaves);
  for (int i = 0; i < leaves; ++i) byWeight[i] = i;
  std::stable_sort(byWeight.begin(), byWeight.end(),
                   [&nodes](int a, int b) { return nodes[a].weight > nodes[b].weight; });
  code.length.fill(0);
  int next = 0;
  for (int l = 1; l <= maxBits; ++l)
    for (int k = 0; k < perLength[l]; ++k) code.length[nodes[byWeight[next++]].right] = uint8_t(l);
  // Canonical codes from the lengths, bit-reversed.
  std::array<uint16_t, 16> count{}, first{};
  for (int s = 0; s < symbols; ++s) ++count[code.length[s]];
  count[0] = 0;
  for (int l = 1, c = 0; l < 16; ++l) {
    c = (c + count[l - 1]) << 1;
    first[l] = uint16_t(c);
  }
  for (int s = 0; s < symbols; ++s) {
    const int l = code.length[s];
    if (l == 0) continue;
    uint32_t value = first[l]++, reversed = 0;
    for (int i = 0; i < l; ++i, value >>= 1) reversed = (reversed << 1) | (value & 1);
    code.bits[s] = uint16_t(reversed);
  }
}

// One block: its own codes for the tokens, written first, then the tokens and the block's end.
void writeBlock(BitWriter &out, const std::vector<Token> &tokens, bool last) {
  const CodeTables &t = tables();
  std::vector<uint32_t> literalFrequency(286, 0), distanceFrequency(30, 0);
  for (const Token token : tokens) {
    if (token & kMatch) {
      ++literalFrequency[257 + t.lengthCode[token & 0x1FF]];
      ++distanceFrequency[t.distanceCode((token >> 9) & 0xFFFF)];
    } else {
      ++literalFrequency[token];
    }
  }
  literalFrequency[256] = 1;
  HuffmanCode literals, distances;
  fitLengths(literalFrequency, 15, literals);
  fitLengths(distanceFrequency, 15, distances);
  int literalCount = 286, distanceCount = 30;
  while (literalCount > 257 && literals.length[literalCount - 1] == 0) --literalCount;
  while (distanceCount > 1 && distances.length[distanceCount - 1] == 0) --distanceCount;

  // The code lengths of both alphabets as one sequence, runs folded into repeat symbols:
  // 16 repeats the last length 3 to 6 times, 17 and 18 give 3 to 10 and 11 to 138 zeros.
  std::vector<uint8_t> lengths;
  lengths.insert(lengths.end(), literals.length.begin(), literals.length.begin() + literalCount);
  lengths.insert(lengths.end(), distances.length.begin(), distances.length.begin() + distanceCount);
  std::vector<uint32_t> steps;  // symbol, and its repeat count's extra bits above bit 8
  std::vector<uint32_t> stepFrequency(19, 0);
  for (size_t i = 0; i < lengths.size();) {
    const uint8_t value = lengths[i];
    size_t run = 1;
    while (i + run < lengths.size() && lengths[i + run] == value) ++run;
    if (value == 0 && run >= 3) {
      const size_t n = std::min<size_t>(run, 138);
      steps.push_back(n >= 11 ? 18u | uint32_t(n - 11) << 8 : 17u | uint32_t(n - 3) << 8);
      ++stepFrequency[n >= 11 ? 18 : 17];
      i += n;
    } else if (value != 0 && run >= 4) {
      const size_t n = std::min<size_t>(run - 1, 6);
      steps.push_back(value);
      steps.push_back(16u | uint32_t(n - 3) << 8);
      ++stepFrequency[value];
      ++stepFrequency[16];
      i += 1 + n;
    } else {
      steps.push_back(value);
      ++stepFrequency[value];
      ++i;
    }
  }
  HuffmanCode stepCode;
  fitLengths(stepFrequency, 7, stepCode);
  int stepCodeCount = 19;
  while (stepCodeCount > 4 && stepCode.length[kCodeLengthOrder[stepCodeCount - 1]] == 0) --stepCodeCount;

  out.put(last ? 1 : 0, 1);
  out.put(2, 2);  // Huffman codes of the block's own
  out.put(uint32_t(literalCount - 257), 5);
  out.put(uint32_t(distanceCount - 1), 5);
  out.put(uint32_t(stepCodeCount - 4), 4);
  for (int i = 0; i < stepCodeCount; ++i) out.put(stepCode.length[kCodeLengthOrder[i]], 3);
  for (const uint32_t step : steps) {
    const uint32_t symbol = step & 0xFF;
    out.put(stepCode.bits[symbol], stepCode.length[symbol]);
    if (symbol >= 16) out.put(step >> 8, symbol == 16 ? 2 : symbol == 17 ? 3 : 7);
  }

  for (const Token token : tokens) {
    if (!(token & kMatch)) {
      out.put(literals.bits[token], literals.length[token]);
      continue;
    }
    const uint32_t length = token & 0x1FF, distance = (token >> 9) & 0xFFFF;
    const int lengthCode = t.lengthCode[length];
    out.put(literals.bits[257 + lengthCode], literals.length[257 + lengthCode]);
    if (kLengthExtra[lengthCode]) out.put(length - kLengthBase[lengthCode], kLengthExtra[lengthCode]);
    const int distanceCode = t.distanceCode(distance);
    out.put(distances.bits[distanceCode], distances.length[distanceCode]);
    if (kDistanceExtra[distanceCode]) out.put(distance - kDistanceBase[distanceCode], kDistanceExtra[distanceCode]);
  }
  out.put(literals.bits[256], literals.length[256]);
}

size_t matchLength(const uchar *a, const uchar *b, size_t limit) {
  size_t length = 0;
  for (; length + 8 <= limit; length += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + length, 8);
    std::memcpy(&y, b + length, 8);
    if (const uint64_t differ = x ^ y) return length + size_t(__builtin_ctzll(differ) >> 3);
  }
  while (length < limit && a[length] == b[length]) ++length;
  return length;
}

// A long repeat as matches of at most 258 bytes, none left shorter than three.
void addMatch(std::vector<Token> &tokens, size_t length, size_t distance) {
  while (length > 0) {
    size_t piece = std::min(length, kMaxMatch);
    if (length - piece > 0 && length - piece < kMinMatch) piece = length - kMinMatch;
    tokens.push_back(matchToken(piece, distance));
    length -= piece;
  }
}

}  // namespace

void appendScanlineDeflate(const uchar *rows, size_t rowBytes, size_t rowCount, QByteArray &out) {
  out.append(char(0x78));  // deflate, 32 KiB window
  out.append(char(0x01));  // no dictionary, fastest compression; the check bits make 0x7801 a multiple of 31
  const size_t total = rowBytes * rowCount;
  const bool aboveInReach = rowBytes <= kWindow;
  std::vector<Token> tokens;
  tokens.reserve(kBlockTokens + rowBytes);
  std::vector<uint32_t> lastAt(size_t(1) << kHashBits, UINT32_MAX);
  BitWriter bits(out);
  size_t at = 0;
  for (size_t row = 0; row < rowCount; ++row) {
    const size_t rowEnd = (row + 1) * rowBytes;
    // A row that repeats the one above whole: one comparison, then matches of it.
    if (row > 0 && aboveInReach && at == row * rowBytes &&
        std::memcmp(rows + at, rows + at - rowBytes, rowBytes) == 0) {
      addMatch(tokens, rowBytes, rowBytes);
      at = rowEnd;
    }
    while (at < rowEnd) {
      const size_t limit = std::min(kMaxMatch, total - at);
      size_t best = 0, distance = 0;
      if (aboveInReach && at >= rowBytes) {
        best = matchLength(rows + at, rows + at - rowBytes, limit);
        distance = rowBytes;
      }
      if (best < limit && at >= 3) {  // the pixel before
        const size_t length = matchLength(rows + at, rows + at - 3, limit);
        if (length > best) best = length, distance = 3;
      }
      if (best < 8 && at + 4 <= total) {  // a shape seen before in the window
        uint32_t four;
        std::memcpy(&four, rows + at, 4);
        const uint32_t slot = (four * 2654435761u) >> (32 - kHashBits);
        const uint32_t seen = lastAt[slot];
        lastAt[slot] = uint32_t(at);
        if (seen != UINT32_MAX && at - seen <= kWindow) {
          const size_t length = matchLength(rows + at, rows + seen, limit);
          if (length > best) best = length, distance = at - seen;
        }
      }
      if (best >= kMinMatch) {
        addMatch(tokens, best, distance);
        at += best;
      } else {
        tokens.push_back(rows[at]);
        ++at;
      }
    }
    if (tokens.size() >= kBlockTokens) {
      writeBlock(bits, tokens, false);
      tokens.clear();
    }
  }
  writeBlock(bits, tokens, true);
  bits.finishByte();
  const uint32_t check = libdeflate_adler32(1, rows, total);
  for (int shift = 24; shift >= 0; shift -= 8) out.append(char(check >> shift));
}

}  // namespace pdf
