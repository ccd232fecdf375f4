#include "core/columns/rounding.h"

#include <cmath>

#include "core/text/exactdecimal.h"
#include "core/text/fields.h"
#include "core/text/numbers.h"

namespace wirko {

std::optional<std::string> RoundedText(std::string_view source, int decimals, char decimalSeparator) {
  // Every source is rounded to exactly d decimals, as it is written, digit
  // for digit. The precision of the source's writing (k + d - 1 significant
  // digits, k the position of its first period) gives that for a source with
  // a period and no exponent, and cut decimals the value has otherwise
  // (",97" to 2 decimals "1,00", "194,67" to 4 "195,0000"); a binary value
  // would round a written half by the error of its conversion (209.95 to one
  // decimal gave 209.9, 0.35 gave 0.3).
  if (std::optional<ExactDecimal> exact = ParseExactDecimal(source, decimalSeparator)) {
    RoundToDecimals(*exact, decimals);
    std::string text;
    AppendExactDecimal(text, *exact, decimalSeparator);
    return text;
  }
  // An exponent beyond what is read exactly: the value as the type holds it.
  const std::optional<long double> value = ParseNumber(source, decimalSeparator);
  if (!value || !std::isfinite(*value)) return std::nullopt;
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
