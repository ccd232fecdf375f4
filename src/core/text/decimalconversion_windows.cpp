#include "core/text/decimalconversion.h"

#include <cerrno>
#include <string>

// MinGW-w64's own conversion (gdtoa): correctly rounded to the full 64-bit
// mantissa. std::from_chars and strtold of the Windows C library stop at
// double precision.
extern "C" long double __mingw_strtold(const char*, char**);

namespace wirko {

bool ConvertDecimal(std::string_view text, long double& value) {
  const std::string terminated(text);
  char* end = nullptr;
  errno = 0;
  const long double converted = __mingw_strtold(terminated.c_str(), &end);
  if (end != terminated.c_str() + terminated.size() || terminated.empty()) return false;
  if (errno == ERANGE) return false;  // out of range either way, as std::from_chars says
  value = converted;
  return true;
}

}  // namespace wirko
