/*
 * The three defaults feed one another, strings to views to blocks, and the last two rebuild their
 * mutable member on every call.
 */
#include "search/searchtarget.h"

const wirko::LineViews& SearchTarget::DocumentLineViews() const {
  const wirko::Lines& lines = DocumentLines();
  ownLineViews_.assign(lines.begin(), lines.end());
  return ownLineViews_;
}

const wirko::Lines& SearchTarget::DocumentLines() const {
  static const wirko::Lines none;
  return none;
}

const wirko::LineBlocks& SearchTarget::DocumentLineBlocks() const {
  return ownLineBlocks_.emplace(DocumentLineViews());
}
