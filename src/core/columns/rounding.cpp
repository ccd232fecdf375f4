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
  const FieldLookup source = ExtractField(line, options.sourceColumn);
  const std::optional<std::string> text =
      RoundedText(source.text, options.decimals, options.decimalSeparator);
  const std::string_view result = text ? std::string_view(*text) : kFailedValue;
  if (!options.replaceSource)
    LineWithFieldBefore(line, result, options.resultColumn, out);
  else if (source.found())
    LineWithFieldReplaced(line, source, result, out);
  else
    LineWithFieldBefore(line, result, options.sourceColumn, out);
  return text.has_value();
}

}  // namespace wirko
