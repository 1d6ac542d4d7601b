#pragma once

#include <cstddef>

// A large zero-filled block of memory taken straight from the system in large pages where
// the system offers them: the distance store is read along its columns, and with small
// pages almost every such read would also miss the address translation cache.
class CPageBlock {
public:
    CPageBlock() = default;
    // Empty when the system cannot give that many bytes.
    explicit CPageBlock(std::size_t bytes);
    ~CPageBlock();
    CPageBlock(CPageBlock&& other) noexcept;
    CPageBlock& operator=(CPageBlock&& other) noexcept;
    CPageBlock(const CPageBlock&) = delete;
    CPageBlock& operator=(const CPageBlock&) = delete;

    explicit operator bool() const { return data_ != nullptr; }
    void* Data() const { return data_; }

private:
    void Release();

    void* data_ = nullptr;
    std::size_t bytes_ = 0;
};
