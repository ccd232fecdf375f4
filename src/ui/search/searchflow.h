#pragma once
// The search commands as the dialogs run them on a target: find with the
// end-of-document question, replace the selected occurrence, replace all,
// quick search and the character-list search. Messages go through the
// program's Prompter and open above `raiser`, the window that ran the
// command (a search dialog, the character-list window); without one, above
// the target's window.
#include <QString>
#include <string>

#include "core/search/charlist.h"
#include "core/search/quicksearch.h"
#include "core/search/textsearch.h"
#include "search/searchtarget.h"

// The options of the search and replace dialogs. Texts are as typed.
struct SearchRequest {
  QString text;
  QString replacement;
  bool matchCase = false;
  bool wholeWords = false;
  bool selectionOnly = false;
  bool up = false;  // "Do góry"
};

// Find: the next occurrence in the chosen direction from the caret; when
// there is none and the search did not start at the document's edge, asks
// "Koniec pliku. Szukać od początku?" and on OK searches once more from the
// edge. Returns whether an occurrence was selected.
bool FindNext(SearchTarget& target, const SearchRequest& request, QWidget* raiser = nullptr);

// Replace: when the selection is the search text, replaces it and finds the
// next occurrence; otherwise only finds one.
void ReplaceSelected(SearchTarget& target, const SearchRequest& request,
                     QWidget* raiser = nullptr);

// Replace all over the whole document (or the selection with selection
// only), as one change; the caret stays where it was. Tells the count.
void ReplaceAllOccurrences(SearchTarget& target, const SearchRequest& request,
                           QWidget* raiser = nullptr);

// The first occurrence of the text (Windows-1250), case ignored, selected;
// when there is none the view is put back and "Brak szukanego tekstu." shown.
void QuickSearchIn(SearchTarget& target, const std::string& text, QWidget* raiser = nullptr);

// The next character of the list (Windows-1250) or outside it, downwards or
// upwards from the selection, with the wrap-around question.
void SearchCharListIn(SearchTarget& target, const std::string& list, wirko::CharListMethod method,
                      bool down, QWidget* raiser = nullptr);

// A text typed by the user as Windows-1250 for searching; a character the
// code page lacks occurs in no document, so such a text finds nothing.
std::string SearchBytes(const QString& typed);
