#include "core/columns/rounding.h"

#include <algorithm>
#include <cmath>

#include "core/text/exactdecimal.h"
#include "core/text/fields.h"
#include "core/text/numbers.h"

namespace wirko {
namespace {

// The source rounded as it is written, digit for digit. Its binary value
// would round a written half by the error of its conversion: 209.95 to one
// decimal gives 209.9, 0.15 gives 0.2 but 0.35 gives 0.3. Empty where the
// precision cannot hold the integer part (the caller then rounds to d
// decimals alone).
std::optional<std::string> RoundedToPrecision(ExactDecimal number, int precision, int decimals,
                                              char decimalSeparator) {
  const std::size_t integerEnd = number.digits.size() - static_cast<std::size_t>(number.decimals);
  const std::size_t firstDigit = number.digits.find_first_not_of('0');
  int keep = decimals;
  if (firstDigit != std::string::npos && firstDigit < integerEnd) {
    const int integerDigits = static_cast<int>(integerEnd - firstDigit);
    if (integerDigits > precision) return std::nullopt;
    keep = std::min(decimals, precision - integerDigits);
  } else {
    // Below 1: the significant digits start after the fraction's zeros.
    const int leadingZeros = firstDigit == std::string::npos
                                 ? number.decimals
                                 : static_cast<int>(firstDigit - integerEnd);
    keep = std::min(decimals, precision + leadingZeros);
  }
  RoundToDecimals(number, keep);
  RoundToDecimals(number, decimals);  // zeros up to d decimals
  std::string text;
  AppendExactDecimal(text, number, decimalSeparator);
  return text;
}

}  // namespace

std::optional<std::string> RoundedText(std::string_view source, int decimals, char decimalSeparator) {
  const size_t period = source.find('.');
  const int k = period == std::string_view::npos ? 0 : static_cast<int>(period) + 1;
  const int precision = k + decimals - 1;
  if (std::optional<ExactDecimal> exact = ParseExactDecimal(source, decimalSeparator)) {
    std::optional<std::string> text;
    if (precision > 0)
      text = RoundedToPrecision(*exact, precision, decimals, decimalSeparator);
    if (!text) {
      RoundToDecimals(*exact, decimals);
      text.emplace();
      AppendExactDecimal(*text, *exact, decimalSeparator);
    }
    return text;
  }
  // An exponent beyond what is read exactly: the value as the type holds it.
  const std::optional<long double> value = ParseNumber(source, decimalSeparator);
  if (!value || !std::isfinite(*value)) return std::nullopt;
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
