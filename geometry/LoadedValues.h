#pragma once
// The range of the numbers a stored file may give the drawing. Lengths and
// positions are inches, scales and pivots ratios, angles degrees: none of
// them is ever near this bound in a file the program wrote, and everything
// within it stays inside the integer range of the devices once multiplied by
// a resolution and a zoom. A number outside it, or one that is not finite,
// marks a damaged file.

constexpr double kLargestLoadedValue = 1.0e6;

// Throws the archive's bad-format exception unless the value read is finite
// and within the bound.
void CheckLoadedValue(double value);
