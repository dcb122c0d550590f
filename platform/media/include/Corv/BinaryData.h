#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Corv {

/// An immutable block of bytes. Copies share the block.
class BinaryData
{
public:
    BinaryData() = default;
    /// Copies the bytes. Null data gives an empty object; data with a size of 0 breaks the input contract.
    BinaryData(const void* inData, std::size_t inSize);
    explicit BinaryData(std::string_view inBytes);

    const std::uint8_t* GetData() const { return mBytes ? mBytes->data() : nullptr; }
    std::size_t GetSize() const { return mBytes ? mBytes->size() : 0; }
    bool IsEmpty() const { return GetSize() == 0; }
    std::string_view AsStringView() const { return {reinterpret_cast<const char*>(GetData()), GetSize()}; }

    /// Equal bytes.
    bool operator==(const BinaryData& inOther) const;

private:
    std::shared_ptr<const std::vector<std::uint8_t>> mBytes;
};

} // namespace Corv
