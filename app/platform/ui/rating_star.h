// One star of a rating the user gives (a review, a testimonial): "★" once it is counted, "☆"
// otherwise, in the gold of ratings at its own size, on a button without fill or border that is
// tinted under the pointer. Calling it again (a new rating) replaces the look.
#pragma once

class QAbstractButton;

void setRatingStar(QAbstractButton *star, bool counted, int pixels = 28);
