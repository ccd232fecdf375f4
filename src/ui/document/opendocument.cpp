#include "document/opendocument.h"

#include <QDir>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <new>
#include <variant>
#include <vector>

#include "base/filenames.h"
#include "base/waitcursor.h"
#include "core/rearrange/expand_tabs.h"
#include "core/search/textsearch.h"
#include "core/text/cp1250.h"
#include "core/text/hugepages.h"
#include "core/text/linelength.h"
#include "core/text/linereader.h"
#include "core/text/places.h"
#include "document/controlcalls.h"
#include "document/stepprogress.h"
#include "document/textrecords.h"
#include "document/viewplaces.h"

namespace {

using Sci = QsciScintillaBase;

std::intptr_t SendTo(QsciScintillaBase* editor, unsigned int msg, std::uintptr_t w = 0, std::intptr_t l = 0) {
  return ControlCalls(editor)(msg, w, l);
}

// Takes the out-of-memory state a Scintilla editor keeps and clears it.
bool RanOutOfMemory(QsciScintillaBase* editor) {
  const bool failed = SendTo(editor, Sci::SCI_GETSTATUS) == Sci::SC_STATUS_BADALLOC;
  SendTo(editor, Sci::SCI_SETSTATUS, 0);
  return failed;
}

// Each view's caret (line and column) and first line, to be put back after
// a change of the text or taken as they are after it.
struct KeptPlace {
  QPointer<QsciScintillaBase> view;
  wirko::TextPosition caret;
  ControlPosition top = 0;
};
using KeptPlaces = std::vector<KeptPlace>;

KeptPlaces PlacesOf(const QList<QsciScintillaBase*>& views) {
  KeptPlaces places;
  for (QsciScintillaBase* view : views) {
    const ViewPlaces placesOfView(view);
    places.push_back({view, placesOfView.PositionOf(placesOfView.Caret()), SendTo(view, Sci::SCI_GETFIRSTVISIBLELINE)});
  }
  return places;
}

// Each view back at its kept place, as far as the text allows; a view that
// has none keeps its caret where the text put it.
void PutPlaces(const QList<QsciScintillaBase*>& views, const KeptPlaces& places) {
  for (QsciScintillaBase* view : views) {
    const auto kept = std::find_if(places.begin(), places.end(), [view](const KeptPlace& p) { return p.view == view; });
    if (kept == places.end()) continue;
    SendTo(view, Sci::SCI_SETFIRSTVISIBLELINE, kept->top);
    ViewPlaces(view).PutCaret(kept->caret);
    SendTo(view, Sci::SCI_SETFIRSTVISIBLELINE, kept->top);
  }
}

// Painting of the views suspended while the text changes.
class PaintingSuspended {
 public:
  explicit PaintingSuspended(QList<QsciScintillaBase*> views) : views_(std::move(views)) {
    for (QsciScintillaBase* view : views_) view->setUpdatesEnabled(false);
  }
  ~PaintingSuspended() {
    for (QsciScintillaBase* view : views_) view->setUpdatesEnabled(true);
  }
  PaintingSuspended(const PaintingSuspended&) = delete;
  PaintingSuspended& operator=(const PaintingSuspended&) = delete;

 private:
  QList<QsciScintillaBase*> views_;
};

// A block of Windows-1250 bytes as UTF-8 in `buffer`, which is reused from
// block to block; as long as the block when it is plain ASCII.
std::string_view Utf8OfBlock(std::string_view block, std::string& buffer) {
  if (buffer.size() < 3 * block.size()) buffer.resize(3 * block.size());
  const char* end = wirko::WriteCp1250AsUtf8(buffer.data(), block);
  return std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

}  // namespace

// ---------------------------------------------------------------- new text

NewDocumentText::NewDocumentText(wirko::LineBreak lineBreak, std::size_t expectedBytes)
    : lineBreak_(wirko::LineBreakBytes(lineBreak)) {
  if (expectedBytes == 0) return;
  utf8_.reserve(expectedBytes);
  wirko::AdviseHugePages(utf8_.data(), utf8_.capacity());
}

// Tools write many small pieces: each goes straight into room made ahead,
// the buffer growing by half at a time.
char* NewDocumentText::Room(std::size_t bytes) {
  if (utf8_.size() - used_ < bytes) {
    const std::size_t wanted = std::max({used_ + bytes, utf8_.size() + utf8_.size() / 2, utf8_.capacity(),
                                         std::size_t{1} << 16});
    utf8_.resize(wanted);
  }
  return utf8_.data() + used_;
}

void NewDocumentText::StartLine() {
  if (started_) {
    char* at = Room(lineBreak_.size());
    std::copy(lineBreak_.begin(), lineBreak_.end(), at);
    used_ += lineBreak_.size();
  }
  started_ = true;
}

void NewDocumentText::Append(std::string_view windows1250) {
  char* at = Room(3 * windows1250.size());
  used_ = static_cast<std::size_t>(wirko::WriteCp1250AsUtf8(at, windows1250) - utf8_.data());
}

std::string& NewDocumentText::Utf8() {
  utf8_.resize(used_);
  return utf8_;
}


// ---------------------------------------------------------------- document

// How the document's own changes are undone. Each is one step of the
// control's undo history: a group of its own holding two marks (a blank put
// in at the start of the text and taken out again) and an undo action of
// ours (SCI_ADDUNDOACTION) whose token names the step's record. The text
// change itself is made with the history's collection off, so the control
// keeps none of its bytes.
//
// The control undoes a group last action first: the action of ours comes
// first, and the notification of it (SC_MOD_CONTAINER with
// SC_PERFORMED_UNDO) arrives while the control is inside its undo, where it
// refuses every change of the text. So the notification only marks the step
// pending and makes the text read-only; the marks are undone next (they
// change nothing, and stand where both texts reach), and as the control
// ends its undo it puts the caret where the last mark was, which it
// announces (QSCN_SELCHANGED) after it has left the undo: there, still
// inside the same undo command, the record is applied. Redo runs the group first action first, so the record is applied
// at the same place. Were anything to try to change the text or undo again
// before that, the read-only text makes the control ask first
// (SCN_MODIFYATTEMPTRO), and the step is applied then; each reader and
// writer of the document applies it first too, and a queued call does so
// at the latest. Since undo and redo run last-in, first-out, a record always
// meets the text its change left, and the history's other steps, which hold
// places in the text, stay exact.

struct OpenDocument::Private {
  OpenDocument* owner = nullptr;
  // The text's home: a hidden editor that holds the Scintilla document for
  // as long as this object lives and hears every change of it exactly once,
  // whichever view made it.
  std::unique_ptr<QsciScintillaBase> home;
  QList<QPointer<QsciScintillaBase>> views;
  QString fileName;
  QString untitledName;
  wirko::FileStamp stamp;
  bool modified = false;
  bool objectFile = false;
  wirko::LineBreak lineBreak = wirko::LineBreak::CrLf;
  wirko::LineBreakKinds loadedLineBreaks;
  wirko::ForeignTextSigns loadedTextSigns;
  wirko::MarkerStore markers;

  // The lines as the tools and the search read them (see LineViews()).
  wirko::LineViews lineViews;
  std::string convertedText;  // the Windows-1250 text they point into, beyond ASCII
  bool lineViewsStale = true;

  // The lines a block at a time (see LineBlocks()).
  class SearchBlocks final : public wirko::LineBlocks {
   public:
    explicit SearchBlocks(Private& d) : d_(d) {}
    std::size_t LineCount() const override {
      d_.ApplyPendingStep();
      return static_cast<std::size_t>(d_.Send(Sci::SCI_GETLINECOUNT));
    }
    std::size_t LineLength(std::size_t line) const override {
      d_.ApplyPendingStep();
      if (!d_.lineViewsStale && line < d_.lineViews.size()) return d_.lineViews[line].size();
      const int number = static_cast<int>(line) + 1;
      return static_cast<std::size_t>(d_.calls.Characters(d_.LineStart(number), d_.LineEnd(number)));
    }
    void VisitBlocks(std::size_t from, std::size_t to, wirko::SearchDirection direction,
                     const BlockVisit& visit) const override {
      // Some ten thousand lines a block: a block's conversion is small beside
      // the text, and each costs nothing beside its lines.
      constexpr std::size_t kBlockLines = std::size_t{1} << 16;
      d_.ApplyPendingStep();
      d_.FinishPendingEdit();
      // A plain ASCII text's views point into the text itself: they cost 16
      // bytes a line and no copy, and are kept for the searches to come.
      if (d_.lineViewsStale && wirko::IsAscii(d_.Text())) d_.owner->LineViews();
      if (!d_.lineViewsStale) {
        visit(0, d_.lineViews);
        return;
      }
      const std::string_view text = d_.Text();
      std::string converted;
      auto visitLines = [&](std::size_t first, std::size_t last) {
        const ControlPosition start = d_.LineStart(static_cast<int>(first) + 1);
        const ControlPosition end = d_.LineEnd(static_cast<int>(last) + 1);
        const wirko::LineViews block = wirko::Cp1250LineViews(
            text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)), converted);
        return visit(first, block);
      };
      if (direction == wirko::SearchDirection::Forward) {
        for (std::size_t first = from; first <= to; first += kBlockLines)
          if (!visitLines(first, std::min(to, first + kBlockLines - 1))) return;
      } else {
        for (std::size_t end = to + 1; end > from;) {
          const std::size_t first = end - std::min(end - from, kBlockLines);
          if (!visitLines(first, end - 1)) return;
          end = first;
        }
      }
    }

   private:
    Private& d_;
  };
  SearchBlocks searchBlocks{*this};

  // Text changes made by the document itself (loading, replacements) are
  // neither followed by the markers nor counted as the user's edits.
  int ownChange = 0;
  struct OwnChange {
    explicit OwnChange(Private& d) : d_(d) { ++d_.ownChange; }
    ~OwnChange() { --d_.ownChange; }
    OwnChange(const OwnChange&) = delete;
    OwnChange& operator=(const OwnChange&) = delete;
    Private& d_;
  };
  // Changes the undo history does not record.
  int uncollected = 0;
  struct Uncollected {
    explicit Uncollected(Private& d) : d_(d) {
      if (d_.uncollected++ == 0) d_.Send(Sci::SCI_SETUNDOCOLLECTION, 0);
    }
    ~Uncollected() {
      if (--d_.uncollected == 0) d_.Send(Sci::SCI_SETUNDOCOLLECTION, 1);
    }
    Uncollected(const Uncollected&) = delete;
    Uncollected& operator=(const Uncollected&) = delete;
    Private& d_;
  };

  // An edit announced by Scintilla and not yet accounted for in the markers:
  // the notice comes before the text changes, so the number of lines added
  // or removed is known only afterwards.
  bool pending = false;
  int pendingLine = 0;        // 0-based line where the change starts
  ControlPosition pendingLineCount = 0;  // line count before the change

  // The document's own undo steps, by the token of their undo action.
  struct UndoStep {
    std::variant<PieceRecord, LineOrderRecord> record;
    wirko::MarkerStore markersBefore, markersAfter;
    KeptPlaces placesBefore, placesAfter;
    std::size_t lengthBefore = 0;  // of the text, in bytes
    bool undone = false;           // on the redo side of the history
  };
  std::map<long, std::unique_ptr<UndoStep>> steps;
  long nextToken = 1;
  UndoStep* pendingStep = nullptr;  // undone or redone by the control, not yet applied

  // The text as the records read and change it: the home's, the undo
  // collection being the caller's.
  struct HomeText final : EditableText {
    explicit HomeText(Private& d) : d_(d) {}
    std::size_t Length() const override { return static_cast<std::size_t>(d_.calls.Length()); }
    std::string_view Range(std::size_t from, std::size_t length) override {
      return d_.calls.Range(static_cast<ControlPosition>(from), static_cast<ControlPosition>(length));
    }
    void Replace(std::size_t from, std::size_t length, std::string_view bytes) override {
      d_.Tick();
      if (!d_.Replace(static_cast<ControlPosition>(from), static_cast<ControlPosition>(from + length), bytes)) {
        damaged = true;
        throw std::bad_alloc();
      }
    }
    void Reserve(std::size_t length) override { d_.Reserve(static_cast<ControlPosition>(length)); }
    void Progress(double done) override { d_.Advance(done); }
    // A replacement ran out of memory on the way: what the text holds is
    // known no more.
    bool damaged = false;
    Private& d_;
  };
  HomeText homeText{*this};

  // The home's messages, positions of 64 bits on every system.
  ControlCalls calls;
  // Bytes the control's buffer is known to hold room for (it may hold more:
  // it grows by itself as the text does, and never shrinks).
  ControlPosition room = 0;
  std::intptr_t Send(unsigned int msg, std::uintptr_t w = 0, std::intptr_t l = 0) const { return calls(msg, w, l); }

  void FinishPendingEdit() {
    if (!pending) return;
    pending = false;
    const ControlPosition delta = calls.LineCount() - pendingLineCount;
    if (delta > 0) markers.LinesInserted(pendingLine + 1, static_cast<int>(delta));
    if (delta < 0) markers.LinesRemoved(pendingLine + 2, static_cast<int>(-delta));
  }

  // Set while the document rewrites itself piece by piece from its own line
  // views: they stay until it is done.
  bool holdLineViews = false;

  // Whoever shows how far a long step has come (none: nobody), and the
  // steps running, one inside another (a change made while loading): the
  // outermost is the one shown.
  StepProgress* progress = nullptr;
  int stepDepth = 0;
  unsigned ticks = 0;
  struct Step {
    Step(Private& d, StepKind kind) : d_(d) {
      if (d_.stepDepth++ == 0 && d_.progress != nullptr) d_.progress->Begin(kind);
    }
    ~Step() {
      if (--d_.stepDepth == 0 && d_.progress != nullptr) d_.progress->End();
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    Private& d_;
  };
  // How far the step has come (see StepProgress::Advance); false once the
  // user stopped it.
  bool Advance(double done) const { return stepDepth == 0 || progress == nullptr || progress->Advance(done); }
  // The same now and then, from a loop of unknown length (a record applied).
  void Tick() {
    if ((++ticks & 63) == 0) Advance(-1);
  }

  void ForgetLineViews() {
    if (lineViewsStale || holdLineViews) return;
    lineViewsStale = true;
    // Their memory goes at once: the next reader makes them again anyway.
    wirko::LineViews().swap(lineViews);
    std::string().swap(convertedText);
  }

  void BeforeChange(ControlPosition position, int type) {
    // The marks of a step being undone: nothing of the document's.
    if (pendingStep != nullptr) return;
    FinishPendingEdit();
    ForgetLineViews();
    // A new action ends what could be redone: the control drops those
    // steps from its history, and their records go with them.
    if (uncollected == 0 && (type & (Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO)) == 0) DropUndoneSteps();
    if (ownChange) return;
    pending = true;
    pendingLine = static_cast<int>(calls.LineOf(position));
    pendingLineCount = calls.LineCount();
    owner->SetModified(true);
  }

  void DropUndoneSteps() {
    std::erase_if(steps, [](const auto& entry) { return entry.second->undone; });
  }

  void ForgetSteps() {
    steps.clear();
    pendingStep = nullptr;
    Send(Sci::SCI_SETREADONLY, 0);
  }

  // The control undid or redid one of our steps (see the top of this part).
  void StepPerformed(long token, int type) {
    const auto step = steps.find(token);
    if (step == steps.end()) return;
    step->second->undone = (type & Sci::SC_PERFORMED_UNDO) != 0;
    pendingStep = step->second.get();
    Send(Sci::SCI_SETREADONLY, 1);
    QMetaObject::invokeMethod(owner, [this] { ApplyPendingStep(); }, Qt::QueuedConnection);
  }

  void ApplyPendingStep() {
    if (pendingStep == nullptr) return;
    UndoStep& step = *std::exchange(pendingStep, nullptr);
    Send(Sci::SCI_SETREADONLY, 0);
    FinishPendingEdit();
    const bool back = step.undone;
    const QList<QsciScintillaBase*> live = LiveViews();
    bool failed = false;
    {
      const Step shown(*this, back ? StepKind::Undo : StepKind::Redo);
      const PaintingSuspended paused(live);
      const Uncollected uncollected(*this);
      const OwnChange own(*this);
      try {
        if (auto* pieces = std::get_if<PieceRecord>(&step.record))
          *pieces = pieces->Apply(homeText);
        else
          std::get<LineOrderRecord>(step.record).Apply(homeText);
      } catch (const std::bad_alloc&) {
        failed = true;
      }
      if (!failed) {
        markers = back ? step.markersBefore : step.markersAfter;
        PutPlaces(live, back ? step.placesBefore : step.placesAfter);
      }
    }
    ForgetLineViews();
    if (failed) {
      // The text is as far as the record got: no step of the history can
      // be trusted to meet the text it expects any more.
      ForgetSteps();
      Send(Sci::SCI_EMPTYUNDOBUFFER);
      owner->SetModified(true);
    }
    emit owner->TextReplaced();
    emit owner->MarkersChanged();
    if (failed) emit owner->UndoFailed();
  }

  // Puts a change made with the collection off into the history as one
  // step (see the top of this part).
  void CommitStep(std::unique_ptr<UndoStep> step) {
    DropUndoneSteps();
    const long token = nextToken++;
    // The marks stand where both texts reach, for the control undoes and
    // redoes them before the record is applied, in either; as far on as
    // that, so that the control's gap is where a view of the whole text
    // wants it.
    const auto mark = static_cast<std::uintptr_t>(
        std::min(step->lengthBefore, static_cast<std::size_t>(calls.Length())));
    {
      const OwnChange own(*this);
      // The collection was off a moment ago, which closed any group left
      // open: this one stands on its own.
      Send(Sci::SCI_BEGINUNDOACTION);
      calls(Sci::SCI_INSERTTEXT, mark, " ");
      Send(Sci::SCI_DELETERANGE, mark, 1);
      Send(Sci::SCI_ADDUNDOACTION, static_cast<std::uintptr_t>(token), 0);
      Send(Sci::SCI_ENDUNDOACTION);
    }
    RanOutOfMemory(home.get());
    steps.emplace(token, std::move(step));
  }

  int EolMode() const {
    switch (lineBreak) {
      case wirko::LineBreak::Lf: return Sci::SC_EOL_LF;
      case wirko::LineBreak::Cr: return Sci::SC_EOL_CR;
      default: return Sci::SC_EOL_CRLF;
    }
  }

  std::string_view Text() const { return calls.Text(); }

  QList<QsciScintillaBase*> LiveViews() {
    QList<QsciScintillaBase*> live;
    views.removeAll(nullptr);
    for (const auto& view : views) live.append(view.data());
    return live;
  }

  // Makes a new, empty Scintilla document the home's (the old one is kept
  // by whoever else holds it) and sets what a document keeps of its own:
  // nothing styled, so no style byte beside each character; UTF-8; the
  // line break; the tab width, and spaces for the tabulator key. A `large`
  // text has the line index of 64-bit positions (see kLargeTextBytes).
  void MakeNewText(ControlPosition reserveBytes, bool large) {
    const std::intptr_t text =
        Send(Sci::SCI_CREATEDOCUMENT, 0,
             Sci::SC_DOCUMENTOPTION_STYLES_NONE | (large ? Sci::SC_DOCUMENTOPTION_TEXT_LARGE : 0));
    Send(Sci::SCI_SETDOCPOINTER, 0, text);
    Send(Sci::SCI_RELEASEDOCUMENT, 0, text);  // the home's reference is the one kept
    Send(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
    Send(Sci::SCI_SETEOLMODE, EolMode());
    Send(Sci::SCI_SETTABWIDTH, wirko::kEditorTabWidth);
    Send(Sci::SCI_SETUSETABS, 0);
    Send(Sci::SCI_SETTABINDENTS, 0);
    room = 0;
    if (reserveBytes > 0) Send(Sci::SCI_ALLOCATE, static_cast<std::uintptr_t>(reserveBytes));
    // A reservation that failed only costs time later.
    if (!RanOutOfMemory(home.get())) room = reserveBytes;
  }

  // Shows the home's text in every view: loading ends so.
  void ShowHomeTextInViews() {
    const std::intptr_t text = Send(Sci::SCI_GETDOCPOINTER);
    for (QsciScintillaBase* view : LiveViews()) {
      SendTo(view, Sci::SCI_SETDOCPOINTER, 0, text);
      SendTo(view, Sci::SCI_GOTOPOS, 0);
    }
    ForgetLineViews();
  }

  // Reads a text into a new Scintilla document, piece by piece through
  // `feed` (which calls back with each piece of UTF-8 and the size of what
  // it was made of; `reserveBytes` is about the size of the whole source), and puts it in place
  // of the old one only once it is complete. False, with the old text still
  // in place, when `feed` fails or memory runs out.
  template <typename Feed>
  bool LoadText(ControlPosition reserveBytes, Feed feed) {
    ApplyPendingStep();
    FinishPendingEdit();  // the markers follow the old text's last edit first
    const std::intptr_t oldText = Send(Sci::SCI_GETDOCPOINTER);
    Send(Sci::SCI_ADDREFDOCUMENT, 0, oldText);  // kept alive until the end
    const ControlPosition oldRoom = room;
    bool complete = false;
    try {
      const OwnChange own(*this);
      // The room is made after the first piece, which tells how much UTF-8
      // the source makes: room made beforehand is filled in at once, and a
      // second, bigger one would be made beside it.
      MakeNewText(0, reserveBytes >= kLargeTextBytes);
      const Uncollected noHistory(*this);
      ControlPosition reserved = 0;
      double read = 0, appended = 0;
      complete = feed([&](std::string_view utf8, std::size_t sourceBytes) {
        // A text beyond ASCII takes more room than its file: the room grows
        // as soon as the blocks read tell by how much, while little of the
        // text is in, rather than when the control runs out of it and copies
        // all it holds into a bigger buffer.
        read += static_cast<double>(sourceBytes);
        appended += static_cast<double>(utf8.size());
        if (read > 0 && reserveBytes > 0) {
          const auto projected =
              static_cast<ControlPosition>(static_cast<double>(reserveBytes) * appended / read);
          if (projected > reserved) {
            reserved = projected + projected / 32;
            Send(Sci::SCI_ALLOCATE, static_cast<std::uintptr_t>(reserved));
            if (!RanOutOfMemory(home.get())) room = reserved;  // else it only costs time later
          }
        }
        // A text past what the control's line index takes goes no further.
        if (!calls.TextMayGrowTo(calls.Length() + static_cast<ControlPosition>(utf8.size()))) return false;
        if (!utf8.empty()) calls(Sci::SCI_APPENDTEXT, utf8.size(), utf8.data());
        return !RanOutOfMemory(home.get());
      });
    } catch (const std::bad_alloc&) {
      complete = false;
    }
    if (complete) {
      ForgetSteps();  // they belong to the old text's history
      ShowHomeTextInViews();
    } else {
      Send(Sci::SCI_SETDOCPOINTER, 0, oldText);  // the new text goes
      room = oldRoom;
      RanOutOfMemory(home.get());
    }
    Send(Sci::SCI_RELEASEDOCUMENT, 0, oldText);
    return complete;
  }

  // Makes room for a text of `bytes`; std::bad_alloc, with nothing
  // changed, when memory runs out.
  // A text the control's line index cannot take (past 2^31 bytes outside
  // its large-document mode) is refused the same way.
  void Reserve(ControlPosition bytes) {
    if (!calls.TextMayGrowTo(bytes)) throw std::bad_alloc();
    Send(Sci::SCI_ALLOCATE, static_cast<std::uintptr_t>(bytes + 1));
    if (RanOutOfMemory(home.get())) throw std::bad_alloc();
    room = std::max(room, bytes + 1);
  }

  // The text's bytes from..to replaced by `utf8` (undo grouping is the
  // caller's). False when memory ran out on the way (the text may then be
  // changed in part).
  bool Replace(ControlPosition from, ControlPosition to, std::string_view utf8) {
    {
      const OwnChange own(*this);
      Send(Sci::SCI_SETTARGETRANGE, static_cast<std::uintptr_t>(from), to);
      // The control wants a text even for nothing.
      calls(Sci::SCI_REPLACETARGET, utf8.size(), utf8.data() != nullptr ? utf8.data() : "");
    }
    bool failed = RanOutOfMemory(home.get());
    for (QsciScintillaBase* view : LiveViews()) failed = RanOutOfMemory(view) || failed;
    return !failed;
  }

  // After a new text has taken the old one's place: its line-break kind, no
  // markers.
  void TookNewText(wirko::LineBreak kind) {
    lineBreak = kind;
    Send(Sci::SCI_SETEOLMODE, EolMode());
    markers.Clear();
  }

  ControlPosition LineStart(int line) const { return calls.LineStart(line - 1); }
  ControlPosition LineEnd(int line) const { return calls.LineEnd(line - 1); }

  // ------------------------------------------------ writing a change

  // A change of the document's own in progress: what its undo step gives
  // back, taken before the text changes.
  std::unique_ptr<UndoStep> StartChange() {
    auto step = std::make_unique<UndoStep>();
    step->lengthBefore = static_cast<std::size_t>(Send(Sci::SCI_GETLENGTH));
    step->markersBefore = markers;
    step->placesBefore = PlacesOf(LiveViews());
    return step;
  }

  // Ends a change: the markers and carets afterwards, and its undo step when
  // the text changed.
  void FinishChange(std::unique_ptr<UndoStep> step, std::optional<wirko::MarkerStore> newMarkers,
                    std::optional<wirko::TextPosition> caret) {
    if (newMarkers) markers = std::move(*newMarkers);
    step->markersAfter = markers;
    const QList<QsciScintillaBase*> live = LiveViews();
    if (caret) {
      for (QsciScintillaBase* view : live) {
        ViewPlaces(view).PutCaret(*caret);
        SendTo(view, Sci::SCI_SCROLLCARET);
      }
    } else {
      PutPlaces(live, step->placesBefore);
    }
    step->placesAfter = PlacesOf(live);
    const bool changed = std::visit([](const auto& record) { return !RecordIsEmpty(record); }, step->record);
    if (changed) CommitStep(std::move(step));
    owner->SetModified(true);
  }

  static bool RecordIsEmpty(const PieceRecord& record) { return record.empty(); }
  static bool RecordIsEmpty(const LineOrderRecord&) { return false; }

  // A change that stopped half way (memory ran out): what was done stays,
  // as one step when the text is known, else without any history.
  void AbandonChange(std::unique_ptr<UndoStep> step, PieceRecorder* recorder) {
    if (homeText.damaged) {
      homeText.damaged = false;
      ForgetSteps();
      Send(Sci::SCI_EMPTYUNDOBUFFER);
      owner->SetModified(true);
      return;
    }
    try {
      if (recorder) step->record = recorder->Finish();
      FinishChange(std::move(step), std::nullopt, std::nullopt);
    } catch (const std::bad_alloc&) {
      ForgetSteps();
      Send(Sci::SCI_EMPTYUNDOBUFFER);
      owner->SetModified(true);
    }
  }

  // The buffer of the control's text, as far as the views of the lines
  // before `line` are concerned (they lie before the point of change).
  const char* TextStart() const {
    return calls.Range(0, 1).data();
  }

  // The control moved its text to a bigger buffer: the views of the first
  // `count` lines that point into its first `bytes` move with it (the others
  // point into the conversion of lines beyond ASCII).
  void MoveLineViews(std::size_t count, const char* from, std::size_t bytes, const char* to) {
    const auto begin = reinterpret_cast<std::uintptr_t>(from);
    const auto shift = reinterpret_cast<std::uintptr_t>(to) - begin;
    for (std::size_t i = 0; i < count && i < lineViews.size(); ++i) {
      const auto at = reinterpret_cast<std::uintptr_t>(lineViews[i].data());
      if (at < begin || at > begin + bytes) continue;
      lineViews[i] = std::string_view(reinterpret_cast<const char*>(at + shift), lineViews[i].size());
    }
  }

  // Room for the text to grow by `growth` bytes, made before the line views
  // are (a bigger buffer is a copy of the text: it is not made with the
  // views beside it), then the views.
  // Nothing moves where the buffer has that room already.
  void MakeRoom(std::size_t growth) {
    if (growth > 0 && calls.Length() + static_cast<ControlPosition>(growth) + 1 >= room) {
      ForgetLineViews();
      Reserve(calls.Length() + static_cast<ControlPosition>(growth));
    }
    owner->LineViews();
  }

  // About how many bytes rewriting lines first..last adds: a few pieces of
  // them rewritten beforehand, spread over them.
  std::size_t EstimatedGrowth(int first, int last, const LineRewrite& rewrite) {
    constexpr int kSamples = 16, kSampleLines = 64;
    std::vector<std::pair<int, int>> samples;
    const int count = last - first + 1;
    if (count <= kSamples * kSampleLines) {
      samples.emplace_back(first, last);
    } else {
      for (int k = 0; k < kSamples; ++k) {
        const int from = first + static_cast<int>(static_cast<long long>(count) * k / kSamples);
        samples.emplace_back(from, from + kSampleLines - 1);
      }
    }
    std::size_t before = 0, after = 0;
    for (const auto& [from, to] : samples) {
      NewDocumentText text(lineBreak);
      rewrite(from, to, text);
      before += static_cast<std::size_t>(LineEnd(to) - LineStart(from));
      after += text.Utf8().size();
    }
    if (after <= before) return 0;
    const auto length = static_cast<double>(LineEnd(last) - LineStart(first));
    // A tenth more than the samples say, and a little room besides.
    return static_cast<std::size_t>(length * (static_cast<double>(after) / static_cast<double>(before + 1) - 1.0) * 1.1) +
           (std::size_t{1} << 16);
  }

  // Lines first..last rewritten a piece at a time, from the last piece to
  // the first: a piece changes only what lies after the pieces still to
  // come, so the views of their lines stay where they are (unless the
  // control needs a bigger buffer after all: they are moved with it).
  void RewritePieces(int first, int last, std::size_t growth, const LineRewrite& rewrite,
                     PieceRecorder& recorder, int pieceLines = 0) {
    // Some thousand lines a piece: small against the text, large enough
    // that the pieces cost nothing beside it.
    const int linesAPiece = pieceLines > 0 ? pieceLines : 4096;
    MakeRoom(growth);
    holdLineViews = true;
    const auto release = qScopeGuard([this] {
      holdLineViews = false;
      ForgetLineViews();
    });
    for (int to = last; to >= first; to -= linesAPiece) {
      Advance(static_cast<double>(last - to) / static_cast<double>(last - first + 1));
      const int from = std::max(first, to - linesAPiece + 1);
      NewDocumentText text(lineBreak);
      rewrite(from, to, text);
      const ControlPosition start = LineStart(from);
      const std::string_view before = homeText.Range(static_cast<std::size_t>(start),
                                                     static_cast<std::size_t>(LineEnd(to) - start));
      const std::string& after = text.Utf8();
      const char* buffer = from > 1 ? TextStart() : nullptr;
      if (const auto window = recorder.AddPiece(static_cast<std::size_t>(start), before, after))
        homeText.Replace(static_cast<std::size_t>(start) + window->offset, window->beforeLength,
                         std::string_view(after).substr(window->offset, window->afterLength));
      if (buffer != nullptr && TextStart() != buffer)
        MoveLineViews(static_cast<std::size_t>(from - 1), buffer, static_cast<std::size_t>(start), TextStart());
    }
  }

  // Only the lines `kept` names (0-based, ascending) stay: the others go
  // with their breaks (the lines after the last one that stays, with the
  // break before them), a piece of lines at a time from the last to the
  // first, so that the record keeps the deleted lines and nothing else.
  void KeepLines(const std::vector<std::uint32_t>& kept, PieceRecorder& recorder) {
    constexpr int kPieceLines = 4096;
    const int count = static_cast<int>(Send(Sci::SCI_GETLINECOUNT));
    const ControlPosition length = calls.Length();
    const int lastKept = kept.empty() ? 0 : static_cast<int>(kept.back()) + 1;
    auto next = kept.rbegin();  // the kept lines, walked down with the pieces
    std::vector<std::pair<ControlPosition, ControlPosition>> gone;  // the bytes a piece loses, ascending
    std::string after;
    for (int to = count; to >= 1; to -= kPieceLines) {
      Advance(static_cast<double>(count - to) / static_cast<double>(count));
      const int from = std::max(1, to - kPieceLines + 1);
      gone.clear();
      // The kept lines of this piece, ascending, from the walk down.
      while (next != kept.rend() && static_cast<int>(*next) + 1 > to) ++next;
      std::vector<int> stays;
      for (auto it = next; it != kept.rend() && static_cast<int>(*it) + 1 >= from; ++it)
        stays.push_back(static_cast<int>(*it) + 1);
      std::reverse(stays.begin(), stays.end());
      auto stay = stays.begin();
      for (int line = from; line <= to; ++line) {
        if (stay != stays.end() && *stay == line) {
          ++stay;
          continue;
        }
        ControlPosition start, end;
        if (lastKept > 0 && line > lastKept) {
          start = LineEnd(line - 1);
          end = LineEnd(line);
        } else {
          start = LineStart(line);
          end = line < count ? LineStart(line + 1) : length;
        }
        if (!gone.empty() && gone.back().second == start)
          gone.back().second = end;
        else
          gone.emplace_back(start, end);
      }
      if (gone.empty()) continue;
      const ControlPosition windowStart = gone.front().first;
      const std::string_view before = homeText.Range(static_cast<std::size_t>(windowStart),
                                                     static_cast<std::size_t>(gone.back().second - windowStart));
      after.clear();
      ControlPosition at = windowStart;
      for (const auto& [start, end] : gone) {
        after.append(before.substr(static_cast<std::size_t>(at - windowStart), static_cast<std::size_t>(start - at)));
        at = end;
      }
      if (const auto window = recorder.AddPiece(static_cast<std::size_t>(windowStart), before, after))
        homeText.Replace(static_cast<std::size_t>(windowStart) + window->offset, window->beforeLength,
                         std::string_view(after).substr(window->offset, window->afterLength));
    }
  }

  // The whole text replaced by `utf8`: only the part that differs is
  // replaced and recorded.
  void PutText(std::string_view utf8, PieceRecorder& recorder) {
    const std::string_view old = Text();
    const auto window = recorder.AddPiece(0, old, utf8);
    if (!window) return;
    Reserve(static_cast<ControlPosition>(old.size() - window->beforeLength + window->afterLength));
    homeText.Replace(window->offset, window->beforeLength, utf8.substr(window->offset, window->afterLength));
  }
};

OpenDocument::OpenDocument(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {
  d->owner = this;
  d->home = std::make_unique<QsciScintillaBase>();
  d->calls = ControlCalls(d->home.get());
  d->MakeNewText(0, false);
  // Only the "before" notifications and our own undo actions: QScintilla's
  // accessibility support counts characters from the start of the document
  // for every "after" notification it sees, which makes each edit of a big
  // file slow.
  d->Send(Sci::SCI_SETMODEVENTMASK, Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE | Sci::SC_MOD_CONTAINER);
  connect(d->home.get(), &Sci::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int, int, int, int, int, int token, int) {
            if (type & Sci::SC_MOD_CONTAINER)
              d->StepPerformed(token, type);
            else if (type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE))
              d->BeforeChange(d->calls.NotifiedPosition(position), type);
          });
  connect(d->home.get(), &Sci::SCN_MODIFYATTEMPTRO, this, [this] { d->ApplyPendingStep(); });
  connect(d->home.get(), &Sci::QSCN_SELCHANGED, this, [this](bool) { d->ApplyPendingStep(); });
  // Back at the text as it was saved or loaded, by undo or redo, the
  // document is unmodified again.
  connect(d->home.get(), &Sci::SCN_SAVEPOINTREACHED, this, [this] { SetModified(false); });
  connect(d->home.get(), &Sci::SCN_SAVEPOINTLEFT, this, [this] { SetModified(true); });
}

OpenDocument::~OpenDocument() {
  // The views keep their own references to the text; nothing of them may
  // call back into this object any more.
  for (QsciScintillaBase* view : d->LiveViews()) disconnect(view, nullptr, this, nullptr);
  disconnect(d->home.get(), nullptr, this, nullptr);
  d->Send(Sci::SCI_SETREADONLY, 0);
}

void OpenDocument::AttachView(QsciScintillaBase* view) {
  if (view == nullptr || d->views.contains(view)) return;
  SendTo(view, Sci::SCI_SETDOCPOINTER, 0, d->Send(Sci::SCI_GETDOCPOINTER));
  SendTo(view, Sci::SCI_SETMODEVENTMASK, Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE);
  d->views.append(view);
  // The markers catch up with an edit as soon as a view shows it.
  connect(view, &Sci::SCN_UPDATEUI, this, [this](int) { d->FinishPendingEdit(); });
  // A view that undoes or redoes one of the document's steps announces its
  // caret once it has left the undo: the step is applied there.
  connect(view, &Sci::QSCN_SELCHANGED, this, [this](bool) { d->ApplyPendingStep(); });
}

const QString& OpenDocument::FileName() const { return d->fileName; }

void OpenDocument::SetFileName(const QString& fileName) {
  // Kept as the system writes it (C:\dane\xy.sta on Windows), for every
  // caption, question and message that shows it.
  d->fileName = QDir::toNativeSeparators(fileName);
  emit FileNameChanged();
}

const wirko::FileStamp& OpenDocument::FileStamp() const { return d->stamp; }
void OpenDocument::SetFileStamp(const wirko::FileStamp& stamp) { d->stamp = stamp; }

void OpenDocument::SetUntitledName(const QString& name) {
  d->untitledName = name;
  if (d->fileName.isEmpty()) emit FileNameChanged();
}

QString OpenDocument::Caption() const { return d->fileName.isEmpty() ? d->untitledName : d->fileName; }

bool OpenDocument::IsModified() const { return d->modified; }
void OpenDocument::SetModified(bool modified) {
  if (d->modified == modified) return;
  d->modified = modified;
  emit ModifiedChanged(modified);
}

bool OpenDocument::IsObjectFile() const { return d->objectFile; }

void OpenDocument::MarkAsObjectFile() {
  d->objectFile = true;
  emit ObjectFileMarked();
}

wirko::LineBreak OpenDocument::LineBreak() const { return d->lineBreak; }

const wirko::LineViews& OpenDocument::LineViews() const {
  d->ApplyPendingStep();
  d->FinishPendingEdit();
  if (d->lineViewsStale) {
    d->lineViews = wirko::Cp1250LineViews(d->Text(), d->convertedText);
    d->lineViewsStale = false;
  }
  return d->lineViews;
}

const wirko::LineBlocks& OpenDocument::LineBlocks() const { return d->searchBlocks; }

wirko::Lines OpenDocument::Lines() const {
  const wirko::LineViews& views = LineViews();
  return wirko::Lines(views.begin(), views.end());
}

int OpenDocument::LineCount() const {
  d->ApplyPendingStep();
  return static_cast<int>(d->Send(Sci::SCI_GETLINECOUNT));
}

int OpenDocument::DataLineCount() const {
  const int count = LineCount();
  return d->LineStart(count) == d->LineEnd(count) ? count - 1 : count;
}

std::string OpenDocument::Line(int line) const {
  if (line < 1 || line > LineCount()) return std::string();
  const ControlPosition start = d->LineStart(line);
  return wirko::Utf8ToCp1250(d->calls.Range(start, d->LineEnd(line) - start));
}

namespace {

FileFailure LineTooLong(const QString& fileName, std::size_t line) {
  return FileFailure{QStringLiteral("Plik %1 nie został otwarty: wiersz %2 ma ponad %3 znaków, a edytor "
                                    "pokazuje wiersze do %3 znaków.")
                         .arg(fileName)
                         .arg(line)
                         .arg(wirko::kMaxShownLineLength),
                     true, true};
}

FileFailure ReadFailureOf(const wirko::FileError& error) {
  return FileFailure{QString::fromStdString(error.message), true, error.fault == wirko::FileFault::NotAFile};
}

}  // namespace

std::optional<FileFailure> OpenDocument::LoadFile(const QString& name) {
  const QString fileName = QDir::toNativeSeparators(name);
  const std::string path = SystemFileName(name);
  switch (wirko::KindOf(path)) {
    case wirko::PathKind::Missing: return FileFailure{QStringLiteral("Plik nie istnieje"), false};
    case wirko::PathKind::Folder:
      return FileFailure{QStringLiteral("Nie można otworzyć pliku %1: to jest folder").arg(fileName), true, true};
    case wirko::PathKind::Special:
      return FileFailure{QStringLiteral("Nie można otworzyć pliku %1: to nie jest zwykły plik").arg(fileName), true,
                         true};
    case wirko::PathKind::File: break;
  }
  // A change made while the file is read is a change after this stamp.
  const wirko::FileStamp before = wirko::StampOf(path);
  const Private::Step shown(*d, StepKind::Load);
  // The part of the load done after `bytes` of the file, of a reading that
  // makes `from` to `to` of the work; stopped when the user asks.
  const auto size = static_cast<double>(std::max<std::uint64_t>(before.size, 1));
  bool stopped = false;
  auto advance = [&](double bytes, double from, double to) {
    stopped = stopped || !d->Advance(from + (to - from) * std::min(1.0, bytes / size));
    return !stopped;
  };
  const FileFailure stoppedLoad{QStringLiteral("Wczytywanie pliku %1 przerwane").arg(fileName), false, true, false,
                                true};
  // The lengths alone are read far quicker than the text is made.
  constexpr double kLengthsPart = 0.15;
  // The room for the text is taken at once for the whole file. Where that
  // room would matter, the line lengths are read alone first, so that a file
  // that cannot be shown never gets that far; a smaller file costs no more
  // than its room when it is refused during the one reading below.
  constexpr std::uint64_t kLengthsFirstBytes = std::uint64_t{64} << 20;
  if (before.size > kLengthsFirstBytes) {
    wirko::OverlongLineScan lengths(wirko::kMaxShownLineLength);
    double scanned = 0;
    const wirko::FileError error = wirko::ReadFileBlocks(path, [&](std::string_view block) {
      lengths.Feed(block);
      scanned += static_cast<double>(block.size());
      return !lengths.Exceeded() && advance(scanned, 0, kLengthsPart);
    });
    if (error) return ReadFailureOf(error);
    if (stopped) return stoppedLoad;
    if (lengths.Exceeded()) return LineTooLong(fileName, lengths.ExceedingLine());
  }
  // Each block is checked again for a line the editor cannot show (the file
  // may have grown meanwhile), scanned for its line breaks, converted and
  // added to the new text: the file is never held whole beside it.
  wirko::LineBreakCensus breaks;
  wirko::ForeignTextCensus foreign;
  wirko::OverlongLineScan overlong(wirko::kMaxShownLineLength);
  wirko::FileError readError;
  std::string utf8;
  bool plainAscii = true;
  const double readFrom = before.size > kLengthsFirstBytes ? kLengthsPart : 0;
  double read = 0;
  const bool complete = d->LoadText(static_cast<ControlPosition>(before.size + before.size / 64), [&](auto append) {
    bool appended = true;
    readError = wirko::ReadFileBlocks(path, [&](std::string_view block) {
      overlong.Feed(block);
      if (overlong.Exceeded()) return false;
      breaks.Feed(block);
      foreign.Feed(block);
      const std::string_view converted = Utf8OfBlock(block, utf8);
      plainAscii = plainAscii && converted.size() == block.size();
      appended = append(converted, block.size());
      read += static_cast<double>(block.size());
      return appended && advance(read, readFrom, 1);
    });
    return appended && !stopped && !readError && !overlong.Exceeded();
  });
  if (readError) return ReadFailureOf(readError);
  if (stopped) return stoppedLoad;
  if (overlong.Exceeded()) return LineTooLong(fileName, overlong.ExceedingLine());
  if (!complete) return FileFailure{QStringLiteral("Za mało pamięci, aby wczytać plik ") + fileName};
  // The text keeps the file's own line breaks; saving rebuilds them from
  // the lines.
  d->loadedLineBreaks = breaks.Kinds();
  d->loadedTextSigns = foreign.Signs();
  d->TookNewText(d->loadedLineBreaks.Written());
  d->Send(Sci::SCI_SETSAVEPOINT);
  emit MarkersChanged();
  SetModified(false);
  d->stamp = before;
  SetFileName(fileName);
  emit TextReplaced();
  // A plain ASCII text (a coordinate list) is searched where it stands: its
  // lines' views cost 16 bytes a line and no copy, and are made now, so that
  // the first search is as quick as any other.
  if (plainAscii) LineViews();
  return std::nullopt;
}

const wirko::LineBreakKinds& OpenDocument::LoadedLineBreaks() const { return d->loadedLineBreaks; }

const wirko::ForeignTextSigns& OpenDocument::LoadedTextSigns() const { return d->loadedTextSigns; }

std::optional<FileFailure> OpenDocument::SaveFile(const QString& name, bool keepBackup) {
  const QString fileName = QDir::toNativeSeparators(name);
  const std::string path = SystemFileName(name);
  try {
    const Private::Step shown(*d, StepKind::Save);
    d->ApplyPendingStep();
    d->FinishPendingEdit();
    // Straight from the control's buffer into the file a few megabytes at
    // a time: no copy of the text on the way.
    constexpr std::size_t kPieceBytes = std::size_t{4} << 20;
    const std::string_view text = d->Text();
    wirko::AtomicFileWriter writer(path, keepBackup);
    wirko::FileError error = writer.Open();
    std::size_t written = 0;
    if (!error)
      wirko::WriteUtf8TextAsFileBytes(text, d->lineBreak, kPieceBytes, [&](std::string_view bytes) {
        error = writer.Write(bytes);
        written += kPieceBytes;
        d->Advance(static_cast<double>(written) / static_cast<double>(text.size() + 1));
        return !error;
      });
    if (!error) error = writer.Commit();
    if (error)
      return FileFailure{QString::fromStdString(error.message), true, false,
                         error.fault == wirko::FileFault::ReadOnly};
  } catch (const std::bad_alloc&) {
    return FileFailure{QStringLiteral("Za mało pamięci, aby zapisać plik ") + fileName};
  }
  d->Send(Sci::SCI_SETSAVEPOINT);
  SetModified(false);
  d->stamp = wirko::StampOf(path);
  if (fileName != d->fileName) SetFileName(fileName);
  return std::nullopt;
}

bool OpenDocument::LoadBytes(std::string_view bytes) {
  const bool complete = d->LoadText(static_cast<ControlPosition>(bytes.size()), [bytes](auto append) {
    // A megabyte at a time, so that no whole copy is made.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::string utf8;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
      const std::string_view piece = bytes.substr(at, kPiece);
      if (!append(Utf8OfBlock(piece, utf8), piece.size())) return false;
    }
    return true;
  });
  if (!complete) return false;
  d->loadedLineBreaks = wirko::LineBreakKindsOf(bytes);
  d->loadedTextSigns = wirko::ForeignTextSignsOf(bytes);
  d->TookNewText(d->loadedLineBreaks.Written());
  emit MarkersChanged();
  emit TextReplaced();
  return true;
}

std::string OpenDocument::Bytes() const {
  // Straight from Scintilla's own buffer into the file's bytes: no copy of
  // the text and no list of lines on the way.
  d->ApplyPendingStep();
  d->FinishPendingEdit();
  return wirko::Utf8TextToFileBytes(d->Text(), d->lineBreak);
}

wirko::MarkerStore& OpenDocument::Markers() {
  d->ApplyPendingStep();
  d->FinishPendingEdit();
  return d->markers;
}

const wirko::MarkerStore& OpenDocument::Markers() const {
  d->ApplyPendingStep();
  d->FinishPendingEdit();
  return d->markers;
}

std::string OpenDocument::DocumentText(const wirko::Lines& lines) const {
  NewDocumentText text(d->lineBreak);
  for (const std::string& line : lines) text.AddLine(line);
  return std::move(text.Utf8());
}

void OpenDocument::ReplaceLines(int first, int last, std::string_view utf8,
                                std::optional<wirko::MarkerStore> markers) {
  // A small replacement within lines (one found text replaced, the count's
  // own step) is the control's own undo step, as the user's edits are; any
  // other keeps only what changed, and its undo gives the markers back as
  // they were (the control's own would move them as an edit moves them).
  constexpr ControlPosition kOwnUndoBytes = 1 << 16;
  d->ApplyPendingStep();
  WaitCursor wait;
  const Private::Step shown(*d, StepKind::Change);
  d->FinishPendingEdit();
  const int count = LineCount();
  first = std::clamp(first, 1, count);
  last = std::clamp(last, first, count);
  const ControlPosition from = d->LineStart(first);
  const ControlPosition to = d->LineEnd(last);
  // Room for the new text first: when memory runs out, nothing has changed.
  d->Reserve(d->calls.Length() - (to - from) + static_cast<ControlPosition>(utf8.size()));
  const QList<QsciScintillaBase*> live = d->LiveViews();
  const char lineEnd = d->lineBreak == wirko::LineBreak::Cr ? '\r' : '\n';
  if (to - from + static_cast<ControlPosition>(utf8.size()) <= kOwnUndoBytes && !markers &&
      std::count(utf8.begin(), utf8.end(), lineEnd) == last - first) {
    bool complete = false;
    {
      const PaintingSuspended paused(live);
      const KeptPlaces places = PlacesOf(live);
      d->Send(Sci::SCI_BEGINUNDOACTION);
      complete = d->Replace(from, to, utf8);
      d->Send(Sci::SCI_ENDUNDOACTION);
      PutPlaces(live, places);
    }
    // The document's own change moves no marker: they stay on their line
    // numbers.
    SetModified(true);
    emit TextReplaced();
    emit MarkersChanged();
    if (!complete) throw std::bad_alloc();
    return;
  }
  std::unique_ptr<Private::UndoStep> step = d->StartChange();
  PieceRecorder recorder;
  try {
    const PaintingSuspended paused(live);
    const Private::Uncollected uncollected(*d);
    const std::string_view before = d->homeText.Range(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    if (const auto window = recorder.AddPiece(static_cast<std::size_t>(from), before, utf8))
      d->homeText.Replace(static_cast<std::size_t>(from) + window->offset, window->beforeLength,
                          utf8.substr(window->offset, window->afterLength));
  } catch (const std::bad_alloc&) {
    d->AbandonChange(std::move(step), &recorder);
    emit TextReplaced();
    emit MarkersChanged();
    throw;
  }
  step->record = recorder.Finish();
  d->FinishChange(std::move(step), std::move(markers), std::nullopt);
  emit TextReplaced();
  emit MarkersChanged();
}

void OpenDocument::RewriteLines(int first, int last, std::size_t growth, const LineRewrite& rewrite) {
  d->ApplyPendingStep();
  WaitCursor wait;
  const Private::Step shown(*d, StepKind::Change);
  d->FinishPendingEdit();
  const int count = LineCount();
  first = std::clamp(first, 1, count);
  last = std::clamp(last, first, count);
  std::unique_ptr<Private::UndoStep> step = d->StartChange();
  PieceRecorder recorder;
  try {
    const PaintingSuspended paused(d->LiveViews());
    const Private::Uncollected uncollected(*d);
    d->RewritePieces(first, last, growth, rewrite, recorder);
    step->record = recorder.Finish();
  } catch (const std::bad_alloc&) {
    // Whatever has been rewritten counts: it is one step of its own.
    d->AbandonChange(std::move(step), &recorder);
    emit TextReplaced();
    emit MarkersChanged();
    throw;
  }
  d->FinishChange(std::move(step), std::nullopt, std::nullopt);
  emit TextReplaced();
  emit MarkersChanged();
}

void OpenDocument::RunWholeDocumentTool(const WholeDocumentTool& tool) {
  d->ApplyPendingStep();
  WaitCursor wait;
  const Private::Step shown(*d, StepKind::Change);
  d->FinishPendingEdit();
  const auto textBytes = static_cast<std::size_t>(d->Send(Sci::SCI_GETLENGTH));
  LineViews();
  // The tool sees the lines of data only: the view of the file's end is held
  // back while it runs (and put back however it ends).
  const int dataLines = static_cast<int>(wirko::DataLineCount(d->lineViews));
  const bool hasEnd = dataLines < static_cast<int>(d->lineViews.size());
  WholeDocumentChange change;
  {
    std::optional<std::string_view> end;
    if (hasEnd) {
      end = d->lineViews.back();
      d->lineViews.pop_back();
    }
    const auto restore = qScopeGuard([this, &end] {
      if (end) d->lineViews.push_back(*end);
    });
    change = tool(ToolInput{d->lineViews, d->lineBreak, d->markers, textBytes});
  }
  d->Advance(-1);
  if (change.failed) return;
  if (!change.rewrite && !change.lineOrder && !change.lines && !change.text) {
    // Only markers: the text and its undo history stay as they are.
    if (change.markers) d->markers = std::move(*change.markers);
    SetModified(true);
    emit MarkersChanged();
    return;
  }
  const std::string_view lineBreak = wirko::LineBreakBytes(d->lineBreak);
  // Lines left out of an order that keeps the others as they were: deleted.
  // Any other new order of lines whose breaks are not all the document's own
  // (a file's mixed breaks, as loaded) cannot be rebuilt from the lines
  // alone: it goes in as a new text.
  const bool deletesLines = change.lineOrder && std::is_sorted(change.lineOrder->begin(), change.lineOrder->end()) &&
                            std::adjacent_find(change.lineOrder->begin(), change.lineOrder->end()) ==
                                change.lineOrder->end();
  if (change.lineOrder && !deletesLines && !LineOrderRecord::HasOnlyBreak(d->Text(), lineBreak)) {
    NewDocumentText& text = change.text.emplace(d->lineBreak, textBytes + textBytes / 8);
    for (std::uint32_t line : *change.lineOrder)
      if (line < static_cast<std::uint32_t>(dataLines)) text.AddLine(d->lineViews[line]);
    change.lineOrder.reset();
  }
  // The file's end follows the tool's new lines again: as the last line of a
  // new order, after a new text (unless it has no line at all, when the end
  // goes too and the text is empty); a rewrite of the lines of data leaves it
  // where it is.
  if (hasEnd && change.lineOrder) change.lineOrder->push_back(static_cast<std::uint32_t>(dataLines));
  const bool newText = !change.lineOrder && !change.rewrite;
  if (hasEnd && newText && (change.text ? change.text->HasLines() : !change.lines->empty())) {
    if (change.text)
      change.text->StartLine();
    else
      change.lines->emplace_back();
  }
  std::unique_ptr<Private::UndoStep> step = d->StartChange();
  PieceRecorder recorder;
  bool pieces = false;
  try {
    const PaintingSuspended paused(d->LiveViews());
    const Private::Uncollected uncollected(*d);
    if (change.rewrite) {
      pieces = true;
      if (dataLines > 0)
        d->RewritePieces(1, dataLines, d->EstimatedGrowth(1, dataLines, change.rewrite), change.rewrite, recorder,
                         change.rewritePieceLines);
      step->record = recorder.Finish();
    } else if (deletesLines) {
      // Lines deleted, the others in their order: the deleted lines go where
      // they stand, and the record keeps only them.
      pieces = true;
      if (!change.lineOrder->empty() && change.lineOrder->back() >= static_cast<std::uint32_t>(LineCount())) return;
      d->KeepLines(*change.lineOrder, recorder);
      change.lineOrder.reset();
      step->record = recorder.Finish();
    } else if (change.lineOrder) {
      // The order was read from the views: they go before the new text is
      // made, which the record makes from the control's own lines.
      d->ForgetLineViews();
      std::optional<LineOrderRecord> record = LineOrderRecord::ApplyOrder(d->homeText, lineBreak, *change.lineOrder);
      change.lineOrder.reset();
      if (!record) return;  // an order that does not fit the text: nothing changed
      step->record = std::move(*record);
    } else {
      pieces = true;
      std::string utf8 = change.text ? std::move(change.text->Utf8()) : DocumentText(*change.lines);
      change.lines.reset();
      change.text.reset();
      d->PutText(utf8, recorder);
      step->record = recorder.Finish();
    }
  } catch (const std::bad_alloc&) {
    d->AbandonChange(std::move(step), pieces ? &recorder : nullptr);
    emit TextReplaced();
    emit MarkersChanged();
    throw;
  }
  d->ForgetLineViews();
  d->FinishChange(std::move(step), std::move(change.markers), change.caret);
  emit TextReplaced();
  emit MarkersChanged();
}

void OpenDocument::SetProgress(StepProgress* progress) { d->progress = progress; }

bool OpenDocument::IsBusy() const { return d->stepDepth > 0; }

std::size_t OpenDocument::UndoRecordBytes() const {
  std::size_t bytes = 0;
  for (const auto& [token, step] : d->steps)
    bytes += std::visit([](const auto& record) { return record.HeldBytes(); }, step->record);
  return bytes;
}
