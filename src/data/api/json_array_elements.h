#pragma once

#include <cstddef>
#include <functional>

// Finds, without parsing them, the elements of a JSON text that is one array of objects or arrays, as a
// list answer is: each element's span goes to found(begin, end) in order, end just past its closing
// bracket. Returns false, having stopped, when found() returns false or the text is not such an array:
// another root, an element that is no object or array, a missing or stray comma, anything but whitespace
// around the array, an unclosed string or bracket.
//
// Only what lies between the elements is checked here: whitespace and single commas. Each span must
// still be parsed on its own, which checks everything inside it (its UTF-8, its values, the kinds of its
// brackets); when every span parses, the whole text is valid JSON whose root array has exactly those
// elements.
//
// The bytes are scanned 32 at a time where the processor allows it; `narrow` scans 16 at a time anyway.
bool findArrayElements(const char* text, std::size_t length,
                       const std::function<bool(std::size_t begin, std::size_t end)>& found, bool narrow = false);
