#pragma once
#include "model/AxisGroupSet.h"

// Axes 2 and 5 in group A, axis 1 in group B, axis 3 independent (0-based 1, 4, 0, 2).
inline CAxisGroupSet ExampleAxes() {
    CAxisGroupSet axes;
    axes.Add(1, 1);
    axes.Add(1, 4);
    axes.Add(2, 0);
    axes.Add(0, 2);
    return axes;
}
