#pragma once

#include "kesmetadata/Provider.h"

#include <memory>
#include <string>

class TXMPMeta;

namespace OrvoUI {

/// A provider over one XMP packet held in memory: the metadata views of both metadata dialogs read and edit it,
/// and the dialogs take the edited packet back out. Shared by the dialog, its template cache and the view.
class MetadataBufferProvider : public kesmetadata::BufferProviderImpl
{
public:
    /// An empty packet gives an empty XMP object; a packet the toolkit refuses raises XMP_Error.
    explicit MetadataBufferProvider(const std::string& inPacket);
    ~MetadataBufferProvider() override;

    /// The current metadata as a packet; valid until the next call. Empty when there is no XMP object.
    const std::string& GetXMPString();

protected:
    // The view's edits need no bracket around them.
    void BeginWriteChanges() override {}
    void EndWriteChanges() override {}

private:
    std::string mPacket;
};

using MetadataBufferProviderP = std::shared_ptr<MetadataBufferProvider>;

/// Serialises with the options every packet of the metadata dialogs is written with.
std::string SerializeXMP(const TXMPMeta& inMeta);
/// The packet of a new, empty XMP object.
std::string SerializeEmptyXMP();

} // namespace OrvoUI
