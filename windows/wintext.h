#pragma once

#include <string>

// The game keeps its texts in UTF-8; Windows wants UTF-16.
std::wstring widen(const std::string &text);
std::string narrow(const std::wstring &text);
// The game separates the lines of a box's text with a carriage return alone;
// a message box breaks lines at a carriage return and line feed.
std::wstring boxText(const std::string &text);
