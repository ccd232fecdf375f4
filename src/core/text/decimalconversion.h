#pragma once
// The correctly rounding conversion of a plain decimal text ("-123e-4": sign,
// digits, exponent; the period as separator) to long double, independent of
// the process's locale.
#include <string_view>

namespace wirko {

// False when the text is not such a number in full.
bool ConvertDecimal(std::string_view text, long double& value);

}  // namespace wirko
