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

enum class PathStatus {
    kAbsent,
    kPresent,
    /// Present and written by the creator application.
    kPresentInternal,
};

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

    virtual PathStatus QueryPathStatus(const Path& inPath) const = 0;
    /// True when the provider records its edits itself and the view keeps no change list.
    virtual bool WritesOwnChangeList() const = 0;
    /// The top-level paths present for a schema the common schemas do not describe.
    virtual std::vector<Path> GetAllPathsForDynamicSchema(const SchemaDefinition& inSchema) const = 0;
    virtual std::string DebugSerializedXMP() const = 0;
    virtual std::string DebugDescription() const = 0;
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

/// A provider over an XMP object: statuses and changes go through kesmetadata's value access.
class TypicalProviderImpl : public MetaDataProvider
{
public:
    explicit TypicalProviderImpl(std::shared_ptr<TXMPMeta> inMeta);
    ~TypicalProviderImpl() override;

    PathStatus QueryPathStatus(const Path& inPath) const override;
    bool WritesOwnChangeList() const override;
    std::vector<Path> GetAllPathsForDynamicSchema(const SchemaDefinition& inSchema) const override;
    std::string DebugSerializedXMP() const override;
    std::string DebugDescription() const override;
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

    std::string DebugDescription() const override;
};

} // namespace kesmetadata
