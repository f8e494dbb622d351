#pragma once
// A caption too wide for its label is written in a smaller face, as the dive
// computer screens fit their legends: half a point smaller at a time, until
// the caption fits on its line or the face reaches the smallest size allowed.

class QLabel;

// For a label of one line (a window's title banner): false when the caption
// still does not fit at `smallestPoints`, the face then left at that size.
bool shrinkToFit(QLabel& label, double smallestPoints);
