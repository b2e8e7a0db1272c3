#pragma once
// The range of the numbers a stored file may give the drawing. Lengths and
// positions are inches, scales and pivots ratios, angles degrees: none of
// them is ever near this bound in a file the program wrote. A number outside
// it, or one that is not finite, marks a damaged file. Beyond the bound the
// drawing's conversions to device units saturate (TruncateToInt).
//
// A stored number must also be usable: the drawing never magnifies a page
// more than kLargestZoom times on a device finer than kFinestResolution, so
// a length shorter than one device unit there (a denormal, 1e-300) is drawn
// as nothing. Such a number is read as 0, and a page, frame or shape of that
// size is empty: no division by it can make a scale of astronomic size.

constexpr double kLargestLoadedValue = 1.0e6;

// The largest magnification of a page in any view, preview or thumbnail.
constexpr double kLargestZoom = 64.0;
// The finest device resolution the drawing serves, in units per inch.
constexpr double kFinestResolution = 4800.0;
// One device unit at the largest zoom on the finest device, in inches.
constexpr double kSmallestUsableValue = 1.0 / (kLargestZoom * kFinestResolution);

// Throws the archive's bad-format exception unless the value read is finite
// and within the bound; a value nearer 0 than the smallest usable one is
// made 0.
void CheckLoadedValue(double& value);

// The value as the drawing can take it: not finite or beyond the bound
// gives 0 (an import field read as empty), nearer 0 than the smallest usable
// value gives 0; otherwise the value itself.
[[nodiscard]] double UsableValue(double value);

// A magnification as the drawing can take it: between 0 and kLargestZoom
// (a division by an empty size gives the largest); NaN gives 1.
[[nodiscard]] double UsableZoom(double zoom);
