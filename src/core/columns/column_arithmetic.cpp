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

// The line with the result in place of field N or inserted before column R,
// given to `append` in pieces; `room` holds an inserted line's text.
template <typename Append>
bool ArithmeticLine(std::string_view line, const ColumnArithmeticOptions& options,
                    std::string& room, Append append) {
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
    LineWithFieldBefore(line, result,
                        options.resultColumn > 0 ? options.resultColumn : options.column, room);
    append(room);
  }
  return computed;
}

}  // namespace

bool ColumnArithmeticLineInto(std::string_view line, std::string& out,
                              const ColumnArithmeticOptions& options) {
  out.clear();
  std::string inserted;
  return ArithmeticLine(line, options, inserted, [&](std::string_view piece) { out.append(piece); });
}

bool ColumnArithmeticLinePieces(std::string_view line, TextSink& out,
                                const ColumnArithmeticOptions& options) {
  std::string inserted;
  return ArithmeticLine(line, options, inserted, [&](std::string_view piece) { out.Append(piece); });
}

}  // namespace wirko
