// How a label laid along a radius of a turning wheel is drawn so that it reads upright wherever
// the wheel has turned it: on the right half it runs outwards from the centre; on the left half
// it is turned half a turn more and runs towards the centre, instead of standing on its head.
#pragma once

struct WheelLabelTurn {
  double degrees;      // the turn of the label's baseline, clockwise from three o'clock
  bool towardsCentre;  // the label is drawn on the other side of its turned baseline
};

// screenDegrees: where the label's radius points on screen, clockwise from three o'clock (the
// sector's middle plus the wheel's turn), any number of whole turns included.
WheelLabelTurn wheelLabelTurn(double screenDegrees);
