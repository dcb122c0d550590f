#include "Corv/BinaryData.h"

#include "kescore/Error.h"

#include <cstring>

namespace Corv {

BinaryData::BinaryData(const void* inData, std::size_t inSize)
{
    kescore::Require(inData == nullptr || inSize > 0, "(inData == NULL) || (inSize > 0)");
    if (!inData) return;
    const auto* bytes = static_cast<const std::uint8_t*>(inData);
    mBytes = std::make_shared<const std::vector<std::uint8_t>>(bytes, bytes + inSize);
}

BinaryData::BinaryData(std::string_view inBytes)
{
    if (inBytes.empty()) return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(inBytes.data());
    mBytes = std::make_shared<const std::vector<std::uint8_t>>(bytes, bytes + inBytes.size());
}

bool BinaryData::operator==(const BinaryData& inOther) const
{
    return GetSize() == inOther.GetSize() &&
           (GetSize() == 0 || std::memcmp(GetData(), inOther.GetData(), GetSize()) == 0);
}

} // namespace Corv
