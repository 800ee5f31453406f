#include "free_exam/free_exam_slider_value.h"

#include <QCursor>
#include <QSlider>
#include <QToolTip>

namespace free_exam_slider_value {

void show(QSlider *slider, std::function<QString(int)> text) {
  slider->setToolTip(text(slider->value()));
  QObject::connect(slider, &QSlider::valueChanged, slider,
                   [slider, text](int position) { slider->setToolTip(text(position)); });
  QObject::connect(slider, &QSlider::sliderMoved, slider,
                   [slider, text](int position) { QToolTip::showText(QCursor::pos(), text(position), slider); });
}

}  // namespace free_exam_slider_value
