#pragma once

#include "platform/os/text.h"

// A string the platform hands out and its receiver frees with SysFreeString.
using BSTR = char16_t*;

// A copy of text; null when memory runs out.
BSTR SysAllocString(const Text& text);
// Frees a string from SysAllocString; null is allowed.
void SysFreeString(BSTR string);
// The text of a string; null gives the empty text.
Text TextFromBstr(const char16_t* string);
