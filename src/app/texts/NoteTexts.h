#pragma once
// What the running Windows makes of a tweak, in words: the short notes of no effect and of
// risk, as the description panel, the preview and the result files show them.
#include <string>
#include <vector>

#include "tweaks/WindowsFacts.h"

// The note's text, beginning with "no effect" or "risk"; the empty text for Note::None.
const wchar_t* NoteText(Note note);

// The notes as one cell of the preview and the result files: their texts joined by a blank,
// each after the first beginning with a capital; empty for no note.
std::wstring NotesCell(const std::vector<Note>& notes);

// The panel's closing line for a box, "On this Windows: " and the cell, with its CR LF;
// empty for no note.
std::wstring OnThisWindowsLine(const std::vector<Note>& notes);
