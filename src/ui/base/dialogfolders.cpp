/*
 * Keeps the installed directory provider in a function-local static and calls it afresh on each
 * query; without one the answer is empty.
 */
#include "base/dialogfolders.h"

static std::function<QString()>& Provider() {
  static std::function<QString()> provider;
  return provider;
}

QString ObjectDirectoryForDialogs() {
  if (!Provider()) return QString();
  try {
    return Provider()();
  } catch (...) {
    // The dialog then keeps its previous starting folder.
    return QString();
  }
}

void SetObjectDirectoryProvider(std::function<QString()> provider) {
  Provider() = std::move(provider);
}
