#pragma once
// Telling the user something outside the game's window: an error box, and notes on
// standard error. Texts are UTF-8.

#include <functional>
#include <string>

// Shows a modal error box with an OK button and no owner window, and writes the same
// text to standard error. Without a display (no DISPLAY or WAYLAND_DISPLAY, or SDL's
// dummy or offscreen video driver) only standard error gets it, so nothing waits.
void ShowErrorMessage(const std::string& title, const std::string& text);
// Writes one line to standard error.
void PrintNotice(const std::string& text);

using MessageBoxHandler = std::function<void(const std::string& title, const std::string& text)>;
// Replaces how ShowErrorMessage shows the box (tests record it); an empty handler restores
// the real one. Returns the previous handler.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
