#include "core/columns/rounding.h"

#include <cmath>

#include "core/text/fields.h"
#include "core/text/numbers.h"

namespace wirko {

std::optional<std::string> RoundedText(std::string_view source, int decimals, char decimalSeparator) {
  const std::optional<long double> value = ParseNumber(source, decimalSeparator);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  // The precision of the source's writing, k + d - 1 significant digits (k
  // the position of its first period), rounds a source written with a
  // period and no exponent to exactly d decimals. Written otherwise it would
  // cut decimals the value has (",97" to 2 decimals "1,00", "194,67" to 4
  // "195,0000", "1234e-2" to 4 "12.3000"): every value is rounded to d
  // decimals, which is what the precision gives where it holds.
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
