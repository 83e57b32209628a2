#include "platform/messaging/store/buffer_allocator.h"

#include <cstdlib>

namespace {

class CHeapAllocator final : public CBufferAllocator {
public:
    HRESULT Allocate(std::size_t size, void** buffer) override {
        if (!buffer)
            return E_INVALIDARG;
        *buffer = std::malloc(size ? size : 1);
        return *buffer ? S_OK : E_OUTOFMEMORY;
    }
    void Free(void* buffer) override { std::free(buffer); }
};

} // namespace

CBufferAllocator& DefaultBufferAllocator() {
    static CHeapAllocator heap;
    return heap;
}
