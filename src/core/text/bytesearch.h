#pragma once
// Searches in raw bytes that stay linear in the worst case, for the tools
// that look through whole lines or whole files.
#include <cstddef>
#include <string_view>

namespace wirko {

// The first occurrence of `text` in `bytes`, or npos (an empty text is
// found at 0). Time linear in both lengths.
std::size_t FindBytes(std::string_view bytes, std::string_view text);

// The same for a text of at most kShortTextBytes, sixteen places at a time
// where the processor allows; FindBytes takes this way for such a text.
// Each place costs at most the text's length.
inline constexpr std::size_t kShortTextBytes = 32;
std::size_t FindShortBytes(std::string_view bytes, std::string_view text);

// The last `byte` in [begin, end), or null.
const char* FindLastByte(const char* begin, const char* end, char byte);

}  // namespace wirko
