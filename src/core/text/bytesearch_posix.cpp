#include "core/text/bytesearch.h"

#include <cstring>

namespace wirko {

// glibc's memmem is linear (two-way matching) and its memrchr vectorised.
std::size_t FindBytes(std::string_view bytes, std::string_view text) {
  if (text.empty()) return 0;
  const void* at = ::memmem(bytes.data(), bytes.size(), text.data(), text.size());
  return at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data()) : std::string_view::npos;
}

const char* FindLastByte(const char* begin, const char* end, char byte) {
  return static_cast<const char*>(::memrchr(begin, byte, static_cast<std::size_t>(end - begin)));
}

}  // namespace wirko
