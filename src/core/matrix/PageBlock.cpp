/*
 * Owns one private anonymous mapping: the constructor maps it, Release unmaps it, and a move takes
 * pointer and size out of the source, so the block is unmapped once.
 */
#include "core/matrix/PageBlock.h"

#include <sys/mman.h>

#include <utility>

CPageBlock::CPageBlock(std::size_t bytes) {
    if (bytes == 0) {
        return;
    }
    void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) {
        return;
    }
#if defined(MADV_HUGEPAGE)
    // Only a hint: the result is ignored because the mapping works with ordinary pages too.
    madvise(data, bytes, MADV_HUGEPAGE);
#endif
    data_ = data;
    bytes_ = bytes;
}

CPageBlock::~CPageBlock() {
    Release();
}

CPageBlock::CPageBlock(CPageBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

CPageBlock& CPageBlock::operator=(CPageBlock&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void CPageBlock::Release() {
    if (data_ != nullptr) {
        munmap(data_, bytes_);
        data_ = nullptr;
    }
}
