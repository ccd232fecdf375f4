#pragma once
// The editor control's messages with positions, lengths and line numbers of
// 64 bits on every system. QScintilla's SendScintilla takes and returns
// `long`, which has 32 bits on Windows: a text past 2^31 bytes (a document
// opens in the control's large-document mode from a size on, see
// kLargeTextBytes) would have its positions and pointers cut there. The
// control's own direct function takes and returns integers as wide as a
// pointer; every message with a position, a length, a line number or a
// pointer goes through it.
#include <cstddef>
#include <cstdint>
#include <string_view>

class QsciScintillaBase;

// A byte position or length in a control's text, or a 0-based line number.
using ControlPosition = std::ptrdiff_t;

// A text from this size on is held in the control's large-document mode,
// whose line index takes positions of 64 bits (8 bytes a line instead of 4,
// 0.1 of a 40-byte line). Below it, only a change that makes the text eight
// times as long takes it past 2^31 bytes, where the 32-bit index ends and a
// change of the document's own is refused (TextMayGrowTo): a tool that
// widens every line of a big list, as arranging short fields into wide
// cells does, still fits.
inline constexpr ControlPosition kLargeTextBytes = ControlPosition{1} << 28;

class ControlCalls {
 public:
  explicit ControlCalls(const QsciScintillaBase* control);
  // Of no control yet: nothing may be sent until one is assigned.
  ControlCalls() = default;

  std::intptr_t operator()(unsigned int message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) const {
    return function_(pointer_, message, wParam, lParam);
  }
  std::intptr_t operator()(unsigned int message, std::uintptr_t wParam, const void* lParam) const {
    return function_(pointer_, message, wParam, reinterpret_cast<std::intptr_t>(lParam));
  }

  ControlPosition Length() const;
  ControlPosition LineCount() const;
  ControlPosition LineStart(ControlPosition line) const;  // 0-based
  ControlPosition LineEnd(ControlPosition line) const;    // before the line's break
  ControlPosition LineOf(ControlPosition position) const;
  // Characters (not bytes) between two positions.
  ControlPosition Characters(ControlPosition from, ControlPosition to) const;
  // The whole text where the control holds it (its gap moved out of the
  // way), and `length` bytes from `from`; valid until the next change.
  std::string_view Text() const;
  std::string_view Range(ControlPosition from, ControlPosition length) const;
  // A position as QScintilla's notifications give it, cut to 32 bits, made
  // whole again: the position of the text with those low bits (in a text
  // past 4 GiB, where several have them, the one nearest the caret).
  ControlPosition NotifiedPosition(int notified) const;
  // Whether the text's line index takes positions past 2^31.
  bool LargeText() const;
  // Whether the text may grow to `bytes` (beyond 2^31 only in large-document mode).
  bool TextMayGrowTo(ControlPosition bytes) const;

 private:
  using DirectFunction = std::intptr_t (*)(std::intptr_t, unsigned int, std::uintptr_t, std::intptr_t);
  DirectFunction function_ = nullptr;
  std::intptr_t pointer_ = 0;
};
