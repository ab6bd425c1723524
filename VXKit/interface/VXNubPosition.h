#pragma once

// The side of a nub window that carries the nub. Any other value (a negative one too) means no
// nub.
enum VXNubPosition : int {
    VXNubPositionBottom = 0,  // the box stands above the point
    VXNubPositionRight = 1,
    VXNubPositionTop = 2,  // the box hangs below the point
    VXNubPositionLeft = 3,
};
