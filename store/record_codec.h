#pragma once

#include "platform/os/text.h"

#include <cstddef>
#include <cstdint>

// Little-endian integers and zero-terminated UTF-16LE text fields of the record layouts.
// Readers never look past the field they are given.

std::int32_t ReadInt32Le(const std::byte* at);
std::uint32_t ReadUInt32Le(const std::byte* at);
void WriteInt32Le(std::byte* at, std::int32_t value);
void WriteUInt32Le(std::byte* at, std::uint32_t value);

// The text up to the first 0 unit of a field of `units` UTF-16 units (all of it when there is
// none); units are taken as they stand, unpaired surrogates included.
Text ReadTextField(const std::byte* field, std::size_t units);

// Fills the field of `units` units with the text up to its first 0 unit, if any, and zeros
// behind it. False, and the field untouched, when that and its terminating 0 unit do not fit.
bool WriteTextField(std::byte* field, std::size_t units, const Text& text);
