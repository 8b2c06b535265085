#pragma once

// The offscreen platform has no window manager: when the active window
// closes, no window is given the keyboard, where a desktop hands it to the
// window that was active before (the main window after its dialog, the dialog
// after the one it opened). Whether a test met the one or the other depended on whether
// a dialog closed before or after its own activation arrived. Installed for
// every test, this hands the activation on as a desktop does, from the event
// loop as the desktop's would arrive.
void InstallWindowManager();
