#pragma once

#include <string_view>

namespace engine {

// Reads a plain decimal number as people type one: an optional minus, digits with an optional point
// (at least one digit), an optional exponent (e or E, an optional sign, digits). No plus sign in front,
// no spaces, no inf, nan or hexadecimal, nothing after it. True, with out set, when the whole text is
// such a number and its value is finite and representable (not rounded to zero from a non-zero
// literal); otherwise false and out is left alone. The same on every standard library.
bool parseDecimal(std::string_view text, double& out);

}  // namespace engine
