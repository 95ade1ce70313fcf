#pragma once
// A borderless picture box that shows one of our pictures, alpha-blended over the
// background its parent gives for static controls (WM_CTLCOLORSTATIC). The low four
// style bits choose the picture (a PictureKind); kPictureHandCursor shows the hand
// pointer over it; kPictureNotify sends the parent WM_COMMAND with STN_CLICKED and the
// control identifier when the picture is clicked (button down and up on it).
#include <windows.h>

#include "PictureArt.h"

constexpr wchar_t kPictureClass[] = L"VelotunePicture";

constexpr DWORD kPictureKindMask = 0x000F;
constexpr DWORD kPictureHandCursor = 0x0100;
constexpr DWORD kPictureNotify = 0x0200;

// Registers the class once per process; true when it is registered afterwards.
bool RegisterPictureControl(HINSTANCE instance);

// Creates a visible child picture box. place is in the parent's client pixels; flags
// are kPictureHandCursor and kPictureNotify.
HWND CreatePictureControl(HWND parent, int id, PictureKind kind, const RECT& place, DWORD flags = 0);
