// The value a slider of the builder's sheets stands at, as a text ("115%", "6 سطر"): its tooltip,
// and shown beside the handle while it is dragged, so the teacher reads the value being chosen.
#pragma once
#include <QString>
#include <functional>

class QSlider;

namespace free_exam_slider_value {
// `text` gives the shown value at a position of the slider; it is read again at every move.
void show(QSlider *slider, std::function<QString(int)> text);
}  // namespace free_exam_slider_value
