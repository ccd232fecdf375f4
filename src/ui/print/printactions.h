#pragma once
// The print component of each editor window, made when the window first
// prints or previews and kept as long as the window: its printer remembers
// the copies the window's print dialog set last.
class DocumentPrint;
class EditorWindow;

DocumentPrint& PrintComponentOf(EditorWindow* editor);
