#pragma once
// A hash of byte strings under a key drawn at random for each table, for the
// tools that look lines or fields up in a hash table: where a text lands
// cannot be known in advance, so texts crafted to share one slot in one run
// do not in the next. A table built on it still bounds its own probing,
// whatever the hash does.
#include <cstdint>
#include <string_view>

namespace wirko {

struct HashKey {
  std::uint64_t k0, k1;
};

// A fresh key from the system's random source.
HashKey RandomHashKey();

std::uint64_t HashBytes(std::string_view bytes, const HashKey& key);

}  // namespace wirko
