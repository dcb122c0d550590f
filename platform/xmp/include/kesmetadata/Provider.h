#pragma once

// Providers: where a metadata view reads its XMP and writes its edits.

#include "kesmetadata/Schema.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TXMPMeta;

namespace kesmetadata {

/// One edit of a view: a new value for a path, or none to remove it.
struct Change {
    Path mPath;
    std::optional<std::string> mValue;
};
using ChangeList = std::vector<Change>;

class MetaDataProvider
{
public:
    virtual ~MetaDataProvider();

    /// The XMP object the provider works on; may be null.
    virtual std::shared_ptr<TXMPMeta> MetaDataAccess() const = 0;
    /// Called before DoWriteChanges.
    virtual void BeginWriteChanges() = 0;
    virtual void DoWriteChanges(const ChangeList& inChanges) = 0;
    /// Called after DoWriteChanges.
    virtual void EndWriteChanges() = 0;

    /// Begin, do and end, in that order.
    void WriteChanges(const ChangeList& inChanges);
};

/// A provider over an XMP object: changes go through kesmetadata's value access.
class TypicalProviderImpl : public MetaDataProvider
{
public:
    explicit TypicalProviderImpl(std::shared_ptr<TXMPMeta> inMeta);
    ~TypicalProviderImpl() override;

    std::shared_ptr<TXMPMeta> MetaDataAccess() const override;
    void DoWriteChanges(const ChangeList& inChanges) override;

protected:
    std::shared_ptr<TXMPMeta> mMeta;
};

/// A provider that owns the XMP object parsed from a packet in memory.
class BufferProviderImpl : public TypicalProviderImpl
{
public:
    /// An empty packet gives an empty object; a packet the toolkit refuses raises XMP_Error.
    BufferProviderImpl(const char* inData, std::size_t inLength);
    ~BufferProviderImpl() override;
};

} // namespace kesmetadata
