#pragma once
// Scroll synchronisation on the editor controls: reads the state a view
// shares with its partner, applies it, and runs the idle step.
#include <functional>

#include "core/view/scrollsync.h"

class QsciScintillaBase;

// Top line, caret line and caret column (1-based; the column counted in
// characters, virtual space included).
wirko::SyncView ReadSyncView(QsciScintillaBase* editor);

// How far the editor lets its top line and caret go; the column limit is
// that of the document line `line` (1-based).
wirko::SyncLimits ReadSyncLimits(QsciScintillaBase* editor, int line);

// Top line first, then the caret (column and line); the view does not scroll
// to the caret, so that both views show the same top line.
void ApplySyncView(QsciScintillaBase* editor, const wirko::SyncView& view);

// One idle step: when the window at `activeTabIndex` is one of the pair, its
// partner (found by `editorAt`) follows it. True when the partner moved.
bool RunSyncStep(const wirko::ScrollSync& sync, int activeTabIndex,
                 const std::function<QsciScintillaBase*(int tabIndex)>& editorAt);
