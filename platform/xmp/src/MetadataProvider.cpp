/*
 * Applies a list of changes to a shared XMP object, between a begin and an end step. If applying
 * raises, EndWriteChanges does not run.
 */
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

std::shared_ptr<TXMPMeta> TypicalProviderImpl::MetaDataAccess() const
{
    return mMeta;
}

void TypicalProviderImpl::DoWriteChanges(const ChangeList& inChanges)
{
    if (!mMeta) return;
    for (const auto& change : inChanges) {
        // A change without a value deletes the property, while an empty string is still passed to
        // SetValue. A refusal stops the list, and the changes before it stay applied.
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
    // A null or empty buffer is not parsed and leaves the object empty.
    if (inData && inLength) mMeta->ParseFromBuffer(inData, inLength);
}

BufferProviderImpl::~BufferProviderImpl() = default;

} // namespace kesmetadata
