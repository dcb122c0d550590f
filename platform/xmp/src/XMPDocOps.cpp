/*
 * Stamps a packet before it is saved: identifiers and the creation date are filled in where
 * missing or empty, while the instance identifier and the other dates are renewed each time. The
 * original identifier depends on the document identifier, so that one is settled first.
 */
#include "XMPNode.h"
#include "kescore/Guid.h"

#include <ctime>

namespace {

// The time in UTC, which the final Z states; it is accurate to the second.
std::string Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts = {};
    gmtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::string NewID(std::string_view inKind)
{
    return std::string(inKind) + kescore::utility::Guid::CreateUnique().AsString();
}

} // namespace

void TXMPDocOps::PrepareForSave(TXMPMeta* ioMeta, std::string_view inCreatorTool)
{
    if (!ioMeta) xmp::detail::Fail(kXMPErrBadParam, "No XMP object.");
    constexpr std::string_view mm = xmp::ns::kXMPMM;
    constexpr std::string_view basic = xmp::ns::kXMP;
    std::string value;
    // An empty identifier is as good as none: a placeholder of a template may have left it.
    if (!ioMeta->GetProperty(mm, "DocumentID", &value, nullptr) || value.empty())
        ioMeta->SetProperty(mm, "DocumentID", NewID("xmp.did:"));
    // Read again, because value is stale when the identifier was just created.
    ioMeta->GetProperty(mm, "DocumentID", &value, nullptr);
    std::string original;
    if (!ioMeta->GetProperty(mm, "OriginalDocumentID", &original, nullptr) || original.empty())
        ioMeta->SetProperty(mm, "OriginalDocumentID", value);
    ioMeta->SetProperty(mm, "InstanceID", NewID("xmp.iid:"));
    // Taken once, so that the dates written here agree exactly.
    const std::string now = Now();
    if (!ioMeta->GetProperty(basic, "CreateDate", &value, nullptr) || value.empty())
        ioMeta->SetProperty(basic, "CreateDate", now);
    ioMeta->SetProperty(basic, "ModifyDate", now);
    ioMeta->SetProperty(basic, "MetadataDate", now);
    if (!inCreatorTool.empty()) ioMeta->SetProperty(basic, "CreatorTool", inCreatorTool);
}
