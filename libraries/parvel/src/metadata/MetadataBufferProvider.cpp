/*
 * Holds an XMP packet as an editable provider and turns XMP objects back into packets through a
 * single serialising function.
 */
#include "MetadataBufferProvider.h"

#include "xmp/XMP.h"

namespace OrvoUI {

MetadataBufferProvider::MetadataBufferProvider(const std::string& inPacket)
    : kesmetadata::BufferProviderImpl(inPacket.data(), inPacket.size())
{
}

MetadataBufferProvider::~MetadataBufferProvider()
{
    mPacket.clear();
}

const std::string& MetadataBufferProvider::GetXMPString()
{
    // Serialised anew at each call, so that the view's latest edits are in the packet.
    const std::shared_ptr<TXMPMeta> meta = MetaDataAccess();
    mPacket = meta ? SerializeXMP(*meta) : std::string();
    return mPacket;
}

std::string SerializeXMP(const TXMPMeta& inMeta)
{
    std::string packet;
    inMeta.SerializeToBuffer(&packet, 0, 0, "", "", 0);
    return packet;
}

std::string SerializeEmptyXMP()
{
    return SerializeXMP(TXMPMeta());
}

} // namespace OrvoUI
