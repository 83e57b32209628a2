/*
 * Copies texts into zero-terminated BSTR buffers made with new[], which is why they must go back
 * through SysFreeString and its delete[].
 */
#include "platform/pim/bstr.h"

#include <cstring>
#include <new>

BSTR SysAllocString(const Text& text) {
    const auto size = static_cast<std::size_t>(text.size());
    // One unit more for the terminating zero.
    auto* out = new (std::nothrow) char16_t[size + 1];
    if (!out)
        return nullptr;
    if (size)
        std::memcpy(out, text.utf16(), size * sizeof(char16_t));
    out[size] = 0;
    return out;
}

void SysFreeString(BSTR string) {
    delete[] string;
}

Text TextFromBstr(const char16_t* string) {
    return string ? Text::fromUtf16(string) : Text(QLatin1String(""));
}
