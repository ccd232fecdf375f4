/*
 * Carries out the search commands on a SearchTarget and shows their messages and questions. For a
 * typed search, the request becomes a TextSearcher, caret and selection give the region, and a hit
 * becomes the new selection, from which the next search goes on. Replacing one occurrence ends in
 * FindNext, so both share its wrapping and messages. The searches for text run in normal selection
 * mode, which a scope guard sets and puts back.
 */
#include "search/searchflow.h"

#include <algorithm>
#include <optional>

#include "base/prompter.h"
#include "core/lines/linetools.h"
#include "core/text/cp1250.h"

using wirko::SearchDirection;
using wirko::TextPlace;
using wirko::TextSpan;

namespace {

const QString kNotFound = QStringLiteral("Tekstu nie znaleziono.");
const QString kWrapQuestion = QStringLiteral("Koniec pliku. Szukać od początku?");
const QString kWrapCaption = QStringLiteral("ORBETA Edytor");

// Prompts belong to the dialog that started the search or, when a command started it without one,
// to the editor's own widget.
QWidget* RaiserOr(QWidget* raiser, const SearchTarget& target) {
  return raiser != nullptr ? raiser : target.Widget();
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Normal selection mode for the length of one operation: the editor's own
// search works on stream selections, whatever the user had chosen.
class NormalSelectionMode {
 public:
  // The user's mode is read in the initializer list, before the body overwrites it.
  explicit NormalSelectionMode(SearchTarget& target)
      : target_(target), saved_(target.GetSelectionMode()) {
    target_.SetSelectionMode(SearchTarget::SelectionMode::Normal);
  }
  // Running in the destructor puts the mode back on every way out, early returns included. The
  // target must outlive the guard, which holds only a reference.
  ~NormalSelectionMode() { target_.SetSelectionMode(saved_); }
  NormalSelectionMode(const NormalSelectionMode&) = delete;
  NormalSelectionMode& operator=(const NormalSelectionMode&) = delete;

 private:
  SearchTarget& target_;
  SearchTarget::SelectionMode saved_;
};

wirko::TextSearcher SearcherFor(const SearchRequest& request) {
  return wirko::TextSearcher(SearchBytes(request.text),
                             wirko::SearchOptions{request.matchCase, request.wholeWords});
}

SearchDirection DirectionOf(const SearchRequest& request) {
  return request.up ? SearchDirection::Backward : SearchDirection::Forward;
}

// One search from the caret; a found occurrence becomes the selection.
bool SearchFromCaret(SearchTarget& target, const wirko::TextSearcher& searcher,
                     const SearchRequest& request) {
  NormalSelectionMode normal(target);
  const wirko::LineBlocks& lines = target.DocumentLineBlocks();
  const SearchDirection direction = DirectionOf(request);
  // The region is worked out from the present caret and selection at each call, so a caller that
  // wants to search from elsewhere only has to move the caret first, as FindNext does to wrap.
  const TextSpan region = wirko::SearchRegion(lines, target.Caret(), target.Selection(),
                                              {request.selectionOnly, false}, direction);
  const std::optional<TextSpan> found = wirko::FindOccurrence(lines, searcher, region, direction);
  // The caret goes to the far end of the hit in the direction of the search, ready for the next
  // one: a hit at columns 4 to 6 leaves it at 6 downwards and at 4 upwards.
  if (found) target.SelectSpan(*found, direction == SearchDirection::Forward);
  return found.has_value();
}

// Where a search starts again after wrapping, and where it cannot wrap:
// the end of the text upwards, its start downwards.
TextPlace EdgeFor(const wirko::LineBlocks& lines, bool up) {
  const TextSpan whole = wirko::WholeDocument(lines);
  return up ? whole.end : whole.start;
}

// The selected text when it lies within one line; a selection across lines
// can never equal a search text.
std::optional<std::string> SelectedText(const wirko::LineViews& lines, TextSpan selection) {
  // The line test also keeps `lines[...]` within bounds. Columns beyond the line's end are cut
  // back to it: in a line of 5 characters, a selection from 3 to 9 gives the 2 characters from
  // column 3. The result is a copy, so it does not depend on the views afterwards.
  if (selection.start.line != selection.end.line || selection.start.line >= lines.size())
    return std::nullopt;
  const std::string_view line = lines[selection.start.line];
  const std::size_t from = std::min(selection.start.column, line.size());
  const std::size_t to = std::min(selection.end.column, line.size());
  return std::string(line.substr(from, to - from));
}

}  // namespace

std::string SearchBytes(const QString& typed) {
  return wirko::SearchTextFromUtf8(typed.toStdString());
}

bool FindNext(SearchTarget& target, const SearchRequest& request, QWidget* raiser) {
  const wirko::TextSearcher searcher = SearcherFor(request);
  const wirko::LineBlocks& lines = target.DocumentLineBlocks();
  const TextPlace caret = target.Caret();
  // Noted for the case of a miss: a downward search that began at the start of the text, or an
  // upward one from its end, has nothing to gain from wrapping, so the user gets the message and
  // not the question.
  const bool atEdge = wirko::ClampPlace(lines, caret) == EdgeFor(lines, request.up);
  if (SearchFromCaret(target, searcher, request)) return true;
  QWidget* parent = RaiserOr(raiser, target);
  if (atEdge) {
    Prompts().Notice(parent, kNotFound);
    return false;
  }
  if (Prompts().Ask(parent, kWrapQuestion, QMessageBox::Ok | QMessageBox::Cancel, kWrapCaption) !=
      QMessageBox::Ok)
    return false;
  // The second search starts at the edge and can reach text on the other side of the old caret. If
  // it misses as well, the caret stays at the edge.
  target.SetCaret(EdgeFor(target.DocumentLineBlocks(), request.up));
  if (SearchFromCaret(target, searcher, request)) return true;
  Prompts().Notice(parent, kNotFound);
  return false;
}

// Replaces the selection only if it already is an occurrence, then looks for the next one. With
// nothing suitable selected, the first press just finds; the second replaces that hit and moves
// on. An empty search text never replaces.
void ReplaceSelected(SearchTarget& target, const SearchRequest& request, QWidget* raiser) {
  const std::string text = SearchBytes(request.text);
  const std::optional<std::string> selected =
      SelectedText(target.DocumentLineViews(), target.Selection());
  if (!text.empty() && selected &&
      wirko::SelectionMatchesText(*selected, text, request.matchCase)) {
    NormalSelectionMode normal(target);
    // The selected text is replaced when it is an occurrence by the search
    // rules (a whole word, when asked for), whichever end the caret is at.
    const SearchDirection against =
        request.up ? SearchDirection::Forward : SearchDirection::Backward;
    const wirko::LineViews& lines = target.DocumentLineViews();
    const TextSpan region = target.Selection();
    // SelectionMatchesText is told only about letter case; the whole-words option comes in here,
    // through the searcher. When this finds nothing, the text stays as it is and the search below
    // still runs.
    if (auto found = wirko::FindOccurrence(lines, SearcherFor(request), region, against)) {
      target.ReplaceSpan(*found, wirko::Utf8ToCp1250(request.replacement.toStdString()));
      // The next search starts beyond the new text, so it never finds
      // the replacement itself.
      if (request.up) target.SetCaret(found->start);
    }
  }
  FindNext(target, request, raiser);
}

// Replaces in one pass and then reports the count, even when it is zero. The request's direction
// is not used: the region is always taken forward.
void ReplaceAllOccurrences(SearchTarget& target, const SearchRequest& request,
                           QWidget* raiser) {
  // Read before anything changes, as it both sets the region and is the place to return to.
  const TextPlace caret = target.Caret();
  std::size_t count = 0;
  {
    NormalSelectionMode normal(target);
    const wirko::LineViews& lines = target.DocumentLineViews();
    const TextSpan region = wirko::SearchRegion(lines, caret, target.Selection(),
                                                {request.selectionOnly, true},
                                                SearchDirection::Forward);
    count = target.ReplaceAll(SearcherFor(request), region,
                              wirko::Utf8ToCp1250(request.replacement.toStdString()));
    // Replacing can shorten the text: a caret at column 10 has no place in a line cut to 7
    // characters. It is therefore fitted to the line views asked for after the change.
    target.SetCaret(wirko::ClampPlace(target.DocumentLineViews(), caret));
  }
  Prompts().Notice(RaiserOr(raiser, target), FromUtf8(wirko::ReplacedCountMessage(count)));
}

// QuickSearch receives no starting place, so the same text leads to the same occurrence at each
// press until the document changes. Caret and first visible line must be read before the caret
// moves to the start, as a miss puts both back.
void QuickSearchIn(SearchTarget& target, const std::string& text, QWidget* raiser) {
  const TextPlace caret = target.Caret();
  const int firstVisible = target.FirstVisibleLine();
  {
    NormalSelectionMode normal(target);
    target.SetCaret({0, 0});
    if (auto found = wirko::QuickSearch(target.DocumentLineBlocks(), text)) {
      target.SelectSpan(*found, true);
      return;
    }
    target.SetCaret(caret);
    // Set after the caret, so that any scrolling caused by moving the caret is undone. The inner
    // block ends here, which restores the selection mode before the message appears.
    target.SetFirstVisibleLine(firstVisible);
  }
  Prompts().Notice(RaiserOr(raiser, target), FromUtf8(wirko::kQuickSearchNotFound));
}

void SearchCharListIn(SearchTarget& target, const std::string& list, wirko::CharListMethod method,
                      bool down, QWidget* raiser) {
  const wirko::LineViews& lines = target.DocumentLineViews();
  const wirko::CharListMatcher matcher(list, method);
  const TextSpan selection = target.Selection();
  const TextPlace a = selection.start;
  auto scan = [&](TextPlace from) {
    return down ? wirko::FindListedCharDown(lines, matcher, from)
                : wirko::FindListedCharUp(lines, matcher, from);
  };
  // One character selected, the caret after it; a line end (CR or LF of the
  // line break) selects the break.
  auto select = [&](TextPlace at) {
    const std::size_t length = lines[at.line].size();
    TextSpan span{at, {at.line, at.column + 1}};
    // In a line of 5 characters, a hit at column 2 selects columns 2 to 3. Columns 5 and 6, the CR
    // and LF, both select from column 5 to the start of the next line. The last line has no next
    // one, so the span there is empty, at its end.
    if (at.column >= length)
      span = {{at.line, length}, at.line + 1 < lines.size() ? TextPlace{at.line + 1, 0}
                                                            : TextPlace{at.line, length}};
    // The caret may go to the end for upward searches too, because the next one starts from the
    // selection's start and not from the caret.
    target.SelectSpan(span, true);
  };
  // Starting beyond the selection in the chosen direction passes over the character found last;
  // otherwise each press would find it again.
  const TextPlace from = down ? selection.end : a;
  if (auto found = scan(from)) {
    select(*found);
    return;
  }
  target.SetCaret(a);
  QWidget* parent = RaiserOr(raiser, target);
  const TextPlace edge = down ? wirko::DocumentStart() : wirko::LastLineEnd(lines);
  // The scan has already covered the whole text when it began at the edge, so no wrap is offered.
  // What counts is where the scan began: with the first character selected, a downward scan begins
  // after it and the question is still asked.
  if (from == edge) {
    Prompts().Notice(parent, FromUtf8(wirko::kNoListedCharsInFile), QString(),
                     Prompter::Kind::Information);
    return;
  }
  if (Prompts().Ask(parent, FromUtf8(wirko::kListedCharsNotFoundAskWrap),
                    QMessageBox::Yes | QMessageBox::No, QString(),
                    Prompter::Kind::Information) != QMessageBox::Yes)
    return;
  // After wrapping, the scan covers the text from the edge on, including the part searched before.
  // If it misses again, the caret returns to where the selection began, unlike in FindNext.
  target.SetCaret(edge);
  if (auto found = scan(edge))
    select(*found);
  else
    target.SetCaret(a);
}
