// The embedded polynomial tables equal the CSV files they are generated from.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/transform/correction1965.h"

namespace wirko {
namespace {

struct Row {
  int p, q;
  long double a, b;
};

// A file that cannot be opened or a wrong header is recorded as a failure without stopping; the
// caller's size assertions then end the test when rows are lacking.
std::vector<Row> ReadCsv(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::vector<Row> rows;
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "p,q,a,b");
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::stringstream fields(line);
    std::string p, q, a, b;
    std::getline(fields, p, ',');
    std::getline(fields, q, ',');
    std::getline(fields, a, ',');
    std::getline(fields, b, ',');
    // Parsing straight to long double keeps the digits that the exact comparisons with the table
    // need; going through double would round them away.
    rows.push_back({std::stoi(p), std::stoi(q), std::strtold(a.c_str(), nullptr),
                    std::strtold(b.c_str(), nullptr)});
  }
  return rows;
}

TEST(Poly1965Tables, EqualTheCsvFiles) {
  size_t total = 0;
  for (int zone = 1; zone <= 5; ++zone)
    for (int direction = 0; direction < 2; ++direction) {
      const std::string path = std::string(WIRKO_SOURCE_DIR) + "/src/core/transform/data/poly1965/zone" +
                               std::to_string(zone) + (direction == 0 ? "_apply" : "_remove") + ".csv";
      SCOPED_TRACE(path);
      const auto rows = ReadCsv(path);
      const auto table = kPoly1965Coefficients[zone - 1][direction];
      const int n = Polynomial1965(zone, direction == 0).n;
      EXPECT_EQ(n, zone == 5 ? 12 : 16);
      ASSERT_EQ(table.size(), rows.size());
      // A full polynomial of degree n has one term for each p and q with p + q at most n: 153 for
      // degree 16, 91 for degree 12.
      ASSERT_EQ(table.size(), static_cast<size_t>((n + 1) * (n + 2) / 2));
      for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(table[i].p, rows[i].p) << i;
        EXPECT_EQ(table[i].q, rows[i].q) << i;
        EXPECT_EQ(table[i].a, rows[i].a) << i;
        EXPECT_EQ(table[i].b, rows[i].b) << i;
      }
      // Each row holds two coefficients. Four zones of 153 rows and one of 91 make 703 rows per
      // direction, 1406 for both, hence 2812 numbers.
      total += 2 * rows.size();
    }
  EXPECT_EQ(total, 2812u);
}

TEST(Poly1965Tables, KnownEntriesOfZone1Apply) {
  const auto table = kPoly1965Coefficients[0][0];
  // Searches by exponents, so these checks do not depend on the row order. A missing pair records
  // a failure and yields a zero entry, letting the remaining checks run.
  auto at = [&](int p, int q) {
    for (const auto& c : table)
      if (c.p == p && c.q == q) return c;
    ADD_FAILURE() << p << "," << q;
    return PolynomialCoefficient{};
  };
  EXPECT_EQ(at(0, 0).a, 0.0193539931273024L);
  EXPECT_EQ(at(1, 0).a, 315754.537279187L);
  EXPECT_EQ(at(0, 1).b, 315754.558771577L);
  EXPECT_EQ(at(16, 0).b, -26370.3995541193L);
  EXPECT_EQ(at(8, 8).a, 11746.877344355L);
  EXPECT_EQ(at(0, 16).b, -4266.07358481396L);
}

}  // namespace
}  // namespace wirko
