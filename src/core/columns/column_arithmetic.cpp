#include "core/columns/column_arithmetic.h"

#include "core/text/fields.h"

namespace wirko {
namespace {

std::optional<ExactDecimal> Result(std::string_view field, const ColumnArithmeticOptions& options) {
  std::optional<ExactDecimal> value = ParseExactDecimal(field, options.decimalSeparator);
  if (!value) return std::nullopt;
  const int ownDecimals = value->decimals;
  switch (options.operation) {
    case ColumnOperation::Add:
      *value = Sum(*value, options.operand);
      break;
    case ColumnOperation::Multiply:
      *value = Product(*value, options.operand);
      // Rounded once, from the exact product.
      if (!options.decimals) RoundToDecimals(*value, ownDecimals);
      break;
    case ColumnOperation::Negate:
      value->negative = !value->negative;
      break;
  }
  if (options.decimals) RoundToDecimals(*value, *options.decimals);
  return value;
}

}  // namespace

bool ColumnArithmeticLineInto(std::string_view line, std::string& out,
                              const ColumnArithmeticOptions& options) {
  const FieldLookup field = ExtractField(line, options.column);
  if (!field.found() && line.find_first_not_of(kBlanks) == std::string_view::npos) {
    out.assign(line);
    return false;
  }
  const std::optional<ExactDecimal> value =
      field.found() ? Result(field.text, options) : std::nullopt;
  auto appendResult = [&](std::string& text) {
    if (value)
      AppendExactDecimal(text, *value, options.decimalSeparator);
    else
      text.append(kFailedValue);
  };
  if (options.resultColumn == 0 && field.found()) {
    // In place, written straight into `out`: the line up to the field, the
    // result, the line after it.
    const std::size_t start = static_cast<std::size_t>(field.start - 1);
    out.assign(line.substr(0, start));
    appendResult(out);
    out.append(line.substr(start + field.text.size()));
    return value.has_value();
  }
  // Before the result column, or appended when the line lacks field N.
  std::string text;
  appendResult(text);
  LineWithFieldBefore(line, text, options.resultColumn > 0 ? options.resultColumn : options.column,
                      out);
  return value.has_value();
}

}  // namespace wirko
