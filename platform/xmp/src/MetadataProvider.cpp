#include "XMPNode.h"
#include "kesmetadata/Provider.h"

namespace kesmetadata {

MetaDataProvider::~MetaDataProvider() = default;

void MetaDataProvider::WriteChanges(const ChangeList& inChanges)
{
    BeginWriteChanges();
    DoWriteChanges(inChanges);
    EndWriteChanges();
}

TypicalProviderImpl::TypicalProviderImpl(std::shared_ptr<TXMPMeta> inMeta) : mMeta(std::move(inMeta)) {}

TypicalProviderImpl::~TypicalProviderImpl() = default;

PathStatus TypicalProviderImpl::QueryPathStatus(const Path& inPath) const
{
    try {
        if (!mMeta || !mMeta->DoesPropertyExist(inPath.Namespace, inPath.EntryName)) return PathStatus::kAbsent;
    } catch (const XMP_Error&) {
        return PathStatus::kAbsent;
    }
    return inPath.Internal ? PathStatus::kPresentInternal : PathStatus::kPresent;
}

bool TypicalProviderImpl::WritesOwnChangeList() const
{
    return false;
}

std::vector<Path> TypicalProviderImpl::GetAllPathsForDynamicSchema(const SchemaDefinition& inSchema) const
{
    std::vector<Path> paths;
    if (!mMeta || inSchema.Namespace.empty()) return paths;
    TXMPIterator iterator(*mMeta, inSchema.Namespace, {}, kXMPIterOmitQualifiers);
    std::string path;
    while (iterator.Next(nullptr, &path, nullptr, nullptr)) {
        if (path.find_first_of("/[") != std::string::npos) continue;
        const auto colon = path.find(':');
        paths.push_back({false, inSchema.Namespace, path, path.substr(colon + 1), {}});
    }
    return paths;
}

std::string TypicalProviderImpl::DebugSerializedXMP() const
{
    std::string packet;
    if (mMeta) mMeta->SerializeToBuffer(&packet, kXMPSerializeOmitPacketWrapper);
    return packet;
}

std::string TypicalProviderImpl::DebugDescription() const
{
    return "XMP object provider";
}

std::shared_ptr<TXMPMeta> TypicalProviderImpl::MetaDataAccess() const
{
    return mMeta;
}

void TypicalProviderImpl::DoWriteChanges(const ChangeList& inChanges)
{
    if (!mMeta) return;
    for (const auto& change : inChanges) {
        if (change.mValue) {
            if (!SetValue(*mMeta, change.mPath, *change.mValue))
                xmp::detail::Fail(kXMPErrBadValue, "The value of " + change.mPath.PathDescription + " was refused.");
        } else {
            mMeta->DeleteProperty(change.mPath.Namespace, change.mPath.EntryName);
        }
    }
}

BufferProviderImpl::BufferProviderImpl(const char* inData, std::size_t inLength)
    : TypicalProviderImpl(std::make_shared<TXMPMeta>())
{
    if (inData && inLength) mMeta->ParseFromBuffer(inData, inLength);
}

BufferProviderImpl::~BufferProviderImpl() = default;

std::string BufferProviderImpl::DebugDescription() const
{
    return "XMP packet provider";
}

} // namespace kesmetadata
