/*
 * Converts decimal text to long double through std::from_chars.
 */
#include "core/text/decimalconversion.h"

#include <charconv>

namespace wirko {

bool ConvertDecimal(std::string_view text, long double& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12x" returns false, though value already holds 12.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace wirko
