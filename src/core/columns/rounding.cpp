#include "core/columns/rounding.h"

#include <cmath>

#include "core/text/fields.h"
#include "core/text/numbers.h"

namespace wirko {

std::optional<std::string> RoundedText(std::string_view source, int decimals, char decimalSeparator) {
  const std::optional<long double> value = ParseNumber(source, decimalSeparator);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  const size_t period = source.find('.');
  const int k = period == std::string_view::npos ? 0 : static_cast<int>(period) + 1;
  const int precision = k + decimals - 1;
  if (precision > 0) {
    std::string text = FormatFixed(*value, precision, decimals, decimalSeparator);
    // Scientific notation never goes into a coordinate column.
    if (text.find_first_of("eE") == std::string::npos) return text;
  }
  return FormatDecimals(*value, decimals, decimalSeparator);
}

bool RoundLineInto(std::string_view line, std::string& out, const RoundOptions& options) {
  const std::optional<std::string> text = RoundedText(
      ExtractField(line, options.sourceColumn).text, options.decimals, options.decimalSeparator);
  LineWithFieldBefore(line, text ? *text : std::string(kFailedValue), options.resultColumn, out);
  return text.has_value();
}

}  // namespace wirko
