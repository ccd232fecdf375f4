#include "core/settings/ust.h"

namespace wirko {

TUst& Ust() {
  static TUst settings;
  return settings;
}

}  // namespace wirko
