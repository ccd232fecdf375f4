#include "core/text/bytesearch.h"

#include <cstring>

namespace wirko {

// A longer text: glibc's memmem (two-way matching beyond 256 bytes); its
// memrchr is vectorised.
std::size_t FindBytes(std::string_view bytes, std::string_view text) {
  if (text.size() <= kShortTextBytes) return FindShortBytes(bytes, text);
  const void* at = ::memmem(bytes.data(), bytes.size(), text.data(), text.size());
  return at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data()) : std::string_view::npos;
}

const char* FindLastByte(const char* begin, const char* end, char byte) {
  return static_cast<const char*>(::memrchr(begin, byte, static_cast<std::size_t>(end - begin)));
}

}  // namespace wirko
