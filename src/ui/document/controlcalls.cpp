/*
 * Wraps a Scintilla control's direct function so that positions, lengths and pointers keep their
 * full width. The constructor fetches the function and its instance pointer once, and the other
 * methods send their messages through operator(). No text is cached here, so each answer reflects
 * the control's current document.
 */
#include "document/controlcalls.h"

#include <Qsci/qsciscintillabase.h>

#include <cstdlib>
#include <limits>

using Sci = QsciScintillaBase;

// The control must be non-null and outlive this object; the pair names the control, not its
// document, so it survives a change of document.
ControlCalls::ControlCalls(const QsciScintillaBase* control)
    // Both come back whole as pointers (SendScintilla's `long` would cut
    // them on Windows).
    : function_(reinterpret_cast<DirectFunction>(control->SendScintillaPtrResult(Sci::SCI_GETDIRECTFUNCTION))),
      pointer_(reinterpret_cast<std::intptr_t>(control->SendScintillaPtrResult(Sci::SCI_GETDIRECTPOINTER))) {}

ControlPosition ControlCalls::Length() const { return (*this)(Sci::SCI_GETLENGTH); }

ControlPosition ControlCalls::LineCount() const { return (*this)(Sci::SCI_GETLINECOUNT); }

ControlPosition ControlCalls::LineStart(ControlPosition line) const {
  return (*this)(Sci::SCI_POSITIONFROMLINE, static_cast<std::uintptr_t>(line));
}

ControlPosition ControlCalls::LineEnd(ControlPosition line) const {
  return (*this)(Sci::SCI_GETLINEENDPOSITION, static_cast<std::uintptr_t>(line));
}

ControlPosition ControlCalls::LineOf(ControlPosition position) const {
  return (*this)(Sci::SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(position));
}

ControlPosition ControlCalls::Characters(ControlPosition from, ControlPosition to) const {
  return (*this)(Sci::SCI_COUNTCHARACTERS, static_cast<std::uintptr_t>(from), to);
}

std::string_view ControlCalls::Text() const {
  const ControlPosition length = Length();
  const auto* text = reinterpret_cast<const char*>((*this)(Sci::SCI_GETCHARACTERPOINTER));
  return text != nullptr ? std::string_view(text, static_cast<std::size_t>(length)) : std::string_view();
}

// Leaves the control's gap in place unless it falls inside the range, so reading piece by piece
// avoids the moves Text() can cause.
std::string_view ControlCalls::Range(ControlPosition from, ControlPosition length) const {
  if (length <= 0) return std::string_view();
  const auto* text =
      reinterpret_cast<const char*>((*this)(Sci::SCI_GETRANGEPOINTER, static_cast<std::uintptr_t>(from), length));
  return text != nullptr ? std::string_view(text, static_cast<std::size_t>(length)) : std::string_view();
}

bool ControlCalls::LargeText() const {
  return ((*this)(Sci::SCI_GETDOCUMENTOPTIONS) & Sci::SC_DOCUMENTOPTION_TEXT_LARGE) != 0;
}

bool ControlCalls::TextMayGrowTo(ControlPosition bytes) const {
  // The bound is strict: outside large-document mode 2147483646 bytes pass and 2147483647 are
  // refused.
  return LargeText() || bytes < std::numeric_limits<std::int32_t>::max();
}

ControlPosition ControlCalls::NotifiedPosition(int notified) const {
  constexpr ControlPosition kWrap = ControlPosition{1} << 32;
  // Going through uint32_t stops sign extension: a notified -2147483648 becomes 2147483648.
  const auto low = static_cast<ControlPosition>(static_cast<std::uint32_t>(notified));
  const ControlPosition length = Length();
  if (length < kWrap) return low;
  const ControlPosition caret = (*this)(Sci::SCI_GETCURRENTPOS);
  ControlPosition best = low;
  // With a length of 5000000000, notified 100 and the caret at 4294967300, the candidates are 100
  // and 4294967396; the second wins, 96 bytes away. A tie keeps the lower one.
  for (ControlPosition candidate = low; candidate <= length; candidate += kWrap)
    if (std::abs(candidate - caret) < std::abs(best - caret)) best = candidate;
  return best;
}
