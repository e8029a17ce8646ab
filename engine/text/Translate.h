#pragma once
#include <string>
#include <string_view>

// The game's texts in the player's language, from the "brickleap" catalogue. The English text is the
// key; without a catalogue for the language it comes back as it is. Save keys and analytics events
// stay English: never pass them through here.
const char* Tr(const char* english);
// The form for n ("1 coin", "5 coins"), by the language's plural rule.
std::string TrN(const char* singular, const char* plural, unsigned long n);

// The text with "{name}" replaced by value: translations may move a number or name anywhere.
std::string Fill(std::string text, std::string_view name, std::string_view value);

#define _(text) Tr(text)
// Marks a text for the catalogue where it is translated later, at the place it is shown.
#define N_(text) text
