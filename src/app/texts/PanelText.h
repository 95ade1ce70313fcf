#pragma once
// What the description panel shows for the box under the mouse, put together from its
// parts: the box's description, what the running Windows makes of the tweak, and who set
// the box. Each part after the first follows an empty line.
#include <string>

// The panel's text. The note is added only to a description; a box without a description
// shows only "Set by your administrator." when the policy sets it. False when there is
// nothing to show (no description, not set by the policy): the panel keeps its text.
bool PanelText(const wchar_t* description, const std::wstring& onThisWindows, bool setByAdministrator,
               std::wstring& text);
