#pragma once

#include "platform/os/errors.h"

#include <cstddef>

// Where the recipient list takes its memory; tests replace it to make allocations fail.
class CBufferAllocator {
public:
    virtual ~CBufferAllocator() = default;
    virtual HRESULT Allocate(std::size_t size, void** buffer) = 0;
    virtual void Free(void* buffer) = 0;
};

// The process heap.
CBufferAllocator& DefaultBufferAllocator();
