#pragma once
// Every line of a list as a line-local tool rewrites it, for the tests that
// compare a frame's output (or a document) with the tool's own result.
#include <string_view>

#include "core/text/document.h"
#include "core/text/linetool.h"

template <typename Tool, typename Options>
wirko::Lines RewrittenLines(Tool tool, const wirko::Lines& lines, const Options& options) {
  wirko::Lines result;
  for (std::string_view line : lines) result.push_back(wirko::RewrittenLine(tool, line, options));
  return result;
}
