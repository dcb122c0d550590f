#include "kescore/Guid.h"

#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <bit>

namespace kescore::utility {

std::optional<Guid> Guid::Parse(std::string_view inText)
{
    try {
        return std::bit_cast<Guid>(boost::uuids::string_generator()(inText.begin(), inText.end()));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

Guid Guid::CreateUnique()
{
    return std::bit_cast<Guid>(boost::uuids::random_generator()());
}

Guid Guid::FromName(std::string_view inName)
{
    return std::bit_cast<Guid>(
        boost::uuids::name_generator_sha1(boost::uuids::ns::oid())(inName.data(), inName.size()));
}

std::string Guid::AsString() const
{
    return boost::uuids::to_string(std::bit_cast<boost::uuids::uuid>(mBytes));
}

} // namespace kescore::utility
