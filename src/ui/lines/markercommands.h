#pragma once
// Marker commands that work on the whole document, for the commands and the
// benchmarks alike.
class OpenDocument;

// Deletes the marked lines in one replacement, one undo step; the document
// counts as modified afterwards.
void DeleteMarkedLines(OpenDocument& document);
