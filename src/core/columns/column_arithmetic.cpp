#include "core/columns/column_arithmetic.h"

#include <algorithm>

#include "core/text/fields.h"

namespace wirko {
namespace {

// The result in a machine word, when the field, V and the result all fit
// (a surveyor's coordinates always do): false sends the field the general
// way, which gives the same for any field that would fit.
bool SmallResult(std::string_view field, const ColumnArithmeticOptions& options, SmallDecimal& value) {
  if (!ParseSmallDecimal(field, options.decimalSeparator, value)) return false;
  const int ownDecimals = value.decimals;
  SmallDecimal operand;
  switch (options.operation) {
    case ColumnOperation::Add:
      if (!ToSmallDecimal(options.operand, operand) || !SmallSum(value, operand, value))
        return false;
      break;
    case ColumnOperation::Multiply:
      if (!ToSmallDecimal(options.operand, operand) || !SmallProduct(value, operand, value))
        return false;
      if (!options.decimals) RoundSmallDecimal(value, ownDecimals);
      break;
    case ColumnOperation::Negate:
      value.negative = !value.negative;
      break;
  }
  if (options.decimals) RoundSmallDecimal(value, *options.decimals);
  return true;
}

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

namespace {

// The line with the result in place of field N, given to `append` in
// pieces, or with it inserted before column n by `insert(result, n)`.
template <typename Append, typename Insert>
bool ArithmeticLine(std::string_view line, const ColumnArithmeticOptions& options, Append append,
                    Insert insert) {
  const FieldLookup field = ExtractField(line, options.column);
  if (!field.found() && line.find_first_not_of(kBlanks) == std::string_view::npos) {
    append(line);
    return false;
  }
  // The result's text: from a machine word on the stack where it fits, else
  // from the general number.
  char smallText[SmallDecimalTextSize(kMaxArithmeticDecimals)];
  std::string generalText;
  std::string_view result = kFailedValue;
  bool computed = false;
  SmallDecimal small;
  if (field.found() && SmallResult(field.text, options, small)) {
    const int extraZeros = options.decimals ? std::max(0, *options.decimals - small.decimals) : 0;
    const char* end = WriteSmallDecimal(smallText, small, options.decimalSeparator, extraZeros);
    result = std::string_view(smallText, static_cast<std::size_t>(end - smallText));
    computed = true;
  } else if (field.found()) {
    if (const std::optional<ExactDecimal> value = Result(field.text, options)) {
      AppendExactDecimal(generalText, *value, options.decimalSeparator);
      result = generalText;
      computed = true;
    }
  }
  if (options.resultColumn == 0 && field.found()) {
    const auto start = static_cast<std::size_t>(field.start - 1);
    append(line.substr(0, start));
    append(result);
    append(line.substr(start + field.text.size()));
  } else {  // before the result column, or appended when the line lacks field N
    insert(result, options.resultColumn > 0 ? options.resultColumn : options.column);
  }
  return computed;
}

}  // namespace

bool ColumnArithmeticLineInto(std::string_view line, std::string& out,
                              const ColumnArithmeticOptions& options) {
  out.clear();
  return ArithmeticLine(
      line, options, [&](std::string_view piece) { out.append(piece); },
      [&](std::string_view result, int n) { LineWithFieldBefore(line, result, n, out); });
}

bool ColumnArithmeticLinePieces(std::string_view line, TextSink& out,
                                const ColumnArithmeticOptions& options) {
  return ArithmeticLine(
      line, options, [&](std::string_view piece) { out.Append(piece); },
      [&](std::string_view result, int n) {
        // Where LineWithFieldBefore puts it: before field n, or after the line.
        const int position = ExtractField(line, n).start;
        const std::size_t before =
            position < 1 ? 0 : std::min(line.size(), static_cast<std::size_t>(position - 1));
        out.Append(line.substr(0, before));
        out.Append(" ");
        out.Append(result);
        out.Append(" ");
        out.Append(line.substr(before));
      });
}

}  // namespace wirko
