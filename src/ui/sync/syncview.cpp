#include "sync/syncview.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>

#include "core/text/places.h"

namespace {

using Sci = QsciScintillaBase;

// The furthest column a caret may take in virtual space (past an empty line).
constexpr long kMaxVirtualColumn = wirko::kMaxVirtualSpace + 1;

long LineChars(QsciScintillaBase* editor, long line) {
  const long start = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
  const long end = editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
  return editor->SendScintilla(Sci::SCI_COUNTCHARACTERS, start, end);
}

}  // namespace

wirko::SyncView ReadSyncView(QsciScintillaBase* editor) {
  const long pos = editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
  const long line = editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, pos);
  const long start = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
  const long main = editor->SendScintilla(Sci::SCI_GETMAINSELECTION);
  const long virtualSpace = editor->SendScintilla(Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
  wirko::SyncView view;
  view.topLine = static_cast<int>(editor->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE)) + 1;
  view.caretLine = static_cast<int>(line) + 1;
  view.caretColumn =
      static_cast<int>(editor->SendScintilla(Sci::SCI_COUNTCHARACTERS, start, pos) + virtualSpace) + 1;
  return view;
}

wirko::SyncLimits ReadSyncLimits(QsciScintillaBase* editor, int line) {
  wirko::SyncLimits limits;
  limits.lineCount = static_cast<int>(editor->SendScintilla(Sci::SCI_GETLINECOUNT));
  // Without "end at last line" the last line may scroll up to the top.
  const long onScreen = editor->SendScintilla(Sci::SCI_LINESONSCREEN);
  limits.maxTopLine = editor->SendScintilla(Sci::SCI_GETENDATLASTLINE)
                          ? static_cast<int>(std::max(1L, limits.lineCount - onScreen + 1))
                          : limits.lineCount;
  const bool virtualSpace =
      editor->SendScintilla(Sci::SCI_GETVIRTUALSPACEOPTIONS) & Sci::SCVS_USERACCESSIBLE;
  const long docLine = std::clamp(line, 1, limits.lineCount) - 1;
  limits.maxColumn = static_cast<int>(virtualSpace ? kMaxVirtualColumn : LineChars(editor, docLine) + 1);
  return limits;
}

void ApplySyncView(QsciScintillaBase* editor, const wirko::SyncView& view) {
  editor->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, view.topLine - 1);
  const long line = view.caretLine - 1;
  const long start = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
  const long chars = LineChars(editor, line);
  const long wanted = std::max(0, view.caretColumn - 1);
  long pos = editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
  long virtualSpace = 0;
  if (wanted < chars)
    pos = editor->SendScintilla(Sci::SCI_POSITIONRELATIVE, start, wanted);
  else
    virtualSpace = wanted - chars;
  editor->SendScintilla(Sci::SCI_SETSELECTION, pos, pos);
  if (virtualSpace > 0) {
    editor->SendScintilla(Sci::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, virtualSpace);
    editor->SendScintilla(Sci::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, virtualSpace);
  }
  editor->SendScintilla(Sci::SCI_CHOOSECARETX);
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
