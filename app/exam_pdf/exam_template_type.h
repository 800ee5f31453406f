// The five exam paper designs. Their order is part of the contract: code that branches on a
// template, and every per-template table, is indexed by this position.
#pragma once
#include <array>

enum class ExamTemplateType {
  classicMinistry = 0,
  modernClean = 1,
  centerAcademy = 2,
  ecoPhotocopy = 3,
  juniorCreative = 4,
};

namespace ExamTemplateTypes {
// The design used wherever the teacher has not chosen one.
constexpr ExamTemplateType fallback = ExamTemplateType::modernClean;

constexpr std::array<ExamTemplateType, 5> all = {
    ExamTemplateType::classicMinistry, ExamTemplateType::modernClean,    ExamTemplateType::centerAcademy,
    ExamTemplateType::ecoPhotocopy,    ExamTemplateType::juniorCreative,
};

constexpr bool isPosition(int position) { return position >= 0 && position < static_cast<int>(all.size()); }

// The template at a position; the fallback for a position outside 0..4.
constexpr ExamTemplateType fromPosition(int position) {
  return isPosition(position) ? all[static_cast<size_t>(position)] : fallback;
}

// The position of a template, 0..4; a value cast from an out-of-range integer counts as the
// fallback, so per-template tables can be indexed with it safely.
constexpr int position(ExamTemplateType type) {
  const int raw = static_cast<int>(type);
  return isPosition(raw) ? raw : static_cast<int>(fallback);
}
}  // namespace ExamTemplateTypes
