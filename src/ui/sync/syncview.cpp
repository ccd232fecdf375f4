/*
 * Makes the partner of the active editor window follow its top line and caret. RunSyncStep() finds
 * the partner, reads both views and the partner's limits, and applies what wirko::SyncStep
 * returns, if anything. Nothing is remembered here between steps; each one starts from the present
 * state of the controls.
 */
#include "sync/syncview.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>

#include "core/text/places.h"
#include "document/controlcalls.h"
#include "document/viewplaces.h"

namespace {

using Sci = QsciScintillaBase;

// The furthest column a caret may take in virtual space (past an empty line).
constexpr ControlPosition kMaxVirtualColumn = wirko::kMaxVirtualSpace + 1;

}  // namespace

wirko::SyncView ReadSyncView(QsciScintillaBase* editor) {
  const ViewPlaces places(editor);
  const wirko::TextPosition caret = places.PositionOf(places.Caret());
  wirko::SyncView view;
  // The control counts lines from 0 and SyncView from 1; ApplySyncView() takes the 1 off again.
  view.topLine = static_cast<int>(ControlCalls(editor)(Sci::SCI_GETFIRSTVISIBLELINE)) + 1;
  view.caretLine = caret.line;
  view.caretColumn = caret.column;
  return view;
}

wirko::SyncLimits ReadSyncLimits(QsciScintillaBase* editor, int line) {
  const ControlCalls calls(editor);
  wirko::SyncLimits limits;
  limits.lineCount = static_cast<int>(calls.LineCount());
  // Without "end at last line" the last line may scroll up to the top.
  const ControlPosition onScreen = calls(Sci::SCI_LINESONSCREEN);
  // With 100 lines and 30 on screen the top line stops at 71; a document shorter than the screen
  // gives 1.
  limits.maxTopLine = calls(Sci::SCI_GETENDATLASTLINE)
                          ? static_cast<int>(std::max<ControlPosition>(1, limits.lineCount - onScreen + 1))
                          : limits.lineCount;
  const bool virtualSpace = calls(Sci::SCI_GETVIRTUALSPACEOPTIONS) & Sci::SCVS_USERACCESSIBLE;
  // The line comes from the other window and may lie past this document's end, hence the clamp. A
  // line of 10 characters gives column 11, the place after the last one.
  limits.maxColumn = static_cast<int>(
      virtualSpace ? kMaxVirtualColumn : ViewPlaces(editor).LineLength(std::clamp(line, 1, limits.lineCount)) + 1);
  return limits;
}

void ApplySyncView(QsciScintillaBase* editor, const wirko::SyncView& view) {
  // The argument is unsigned, so a negative line would turn into a huge one; max() stops at 0.
  ControlCalls{editor}(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<std::uintptr_t>(std::max(0, view.topLine - 1)));
  ViewPlaces(editor).PutCaret(wirko::TextPosition{view.caretLine, view.caretColumn});
}

bool RunSyncStep(const wirko::ScrollSync& sync, int activeTabIndex,
                 const std::function<QsciScintillaBase*(int tabIndex)>& editorAt) {
  const std::optional<int> partnerIndex = sync.PartnerOf(activeTabIndex);
  if (!partnerIndex) return false;
  QsciScintillaBase* active = editorAt(activeTabIndex);
  QsciScintillaBase* partner = editorAt(*partnerIndex);
  if (active == nullptr || partner == nullptr || active == partner) return false;
  const wirko::SyncView lead = ReadSyncView(active);
  const auto next = wirko::SyncStep(lead, ReadSyncView(partner), ReadSyncLimits(partner, lead.caretLine));
  if (!next) return false;
  ApplySyncView(partner, *next);
  return true;
}
