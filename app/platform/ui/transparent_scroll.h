// A scroll area that shows what is behind it: the area, its viewport and its content take no
// background of their own, so a list scrolls over the card or page it sits on.
#pragma once

class QScrollArea;

void makeScrollTransparent(QScrollArea *area);
