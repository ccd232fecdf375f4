/*
 * Hashes bytes eight at a time into a state seeded from key and length, then mixes its high bits
 * down into the low ones.
 */
#include "core/text/keyedhash.h"

#include <bit>
#include <cstring>
#include <random>

namespace wirko {

HashKey RandomHashKey() {
  std::random_device source;
  auto word = [&] { return (static_cast<std::uint64_t>(source()) << 32) ^ source(); };
  const std::uint64_t k0 = word();
  // The low bit is forced on, so k1 is never zero.
  return HashKey{k0, word() | 1};
}

std::uint64_t HashBytes(std::string_view s, const HashKey& key) {
  constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15ull, k2 = 0xC2B2AE3D27D4EB4Full;
  std::uint64_t h = key.k0 ^ (s.size() * k2);
  const char* p = s.data();
  std::size_t n = s.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = std::rotl(h ^ ((w ^ key.k1) * k2), 31) * k1;
  }
  // The last 0 to 7 bytes, zero-padded; "a" and "a\0" give the same word here and differ by the
  // length in the seed.
  std::uint64_t w = 0;
  std::memcpy(&w, p, n);
  h = std::rotl(h ^ ((w ^ key.k1) * k2), 31) * k1;
  h ^= h >> 33;  // final avalanche (MurmurHash3's)
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

}  // namespace wirko
