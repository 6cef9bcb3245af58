#pragma once
// Delimited tokens and small text edits, for version strings and for lists of codes kept in
// one text ("A1;B2;C3"). Texts are UTF-8: delimiter sets, widths and positions count
// characters, not bytes.
#include <string>
#include <string_view>

namespace dvk {

// 0 for an empty text; otherwise 1 + the number of characters of text found in delimiters.
int TokenCount(std::string_view text, std::string_view delimiters);
// The n-th token (from 1) between delimiter characters; empty for n <= 0 or beyond the last.
// With trim, blanks and control characters around it are removed.
std::string GetToken(std::string_view text, int n, std::string_view delimiters, bool trim);
// Some token of text equals token exactly (case-sensitive).
bool HasToken(std::string_view text, std::string_view token, std::string_view delimiters);
// list := token when list is empty, else list + delimiter + token; with unique, a token that
// is already one of list's tokens is not added again.
void AppendToken(std::string& list, std::string_view token, std::string_view delimiter,
                 bool unique);

// Replaces occurrences of from by to, left to right, going on after each replaced occurrence
// (so a replacement is never searched again). ignoreCase matches Latin and Cyrillic letters in
// either case; the parts not replaced keep theirs. firstOnly stops after one replacement.
// An empty from leaves the text as it is.
std::string ReplaceText(std::string_view text, std::string_view from, std::string_view to,
                        bool ignoreCase, bool firstOnly);

// Optionally trims, pads with fill on the left (right) to width characters, then keeps the
// rightmost (leftmost) width characters. Returns text, changed in place.
std::string& PadLeftTo(std::string& text, int width, bool trim, char fill = ' ');
std::string& PadRightTo(std::string& text, int width, bool trim, char fill = ' ');

}  // namespace dvk
