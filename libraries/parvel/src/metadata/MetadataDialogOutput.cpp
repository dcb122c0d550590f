// How the dialog builds the output metadata: the preview of a template over the source, and the merge of the
// user's edits back into the source.

#include "MetadataDialog.h"

#include "MessageBox.h"
#include "MetadataTemplates.h"
#include "MetadataTexts.h"
#include "kescore/String.h"
#include "xmp/XMP.h"
#include "xmp/XMPNamespaces.h"

namespace OrvoUI {

using namespace TemplateActions;

namespace {

TXMPMeta Parse(const std::string& inPacket)
{
    return TXMPMeta(inPacket.data(), inPacket.size(), 0);
}

} // namespace

TXMPMeta& GetPlaceholderXMP()
{
    static auto* const placeholder = new TXMPMeta;
    if (!placeholder->DoesStructFieldExist(xmp::ns::kXMPDM, "startTimecode", xmp::ns::kXMPDM, "timeValue"))
        AddPlaceholderValues(*placeholder, GetAutomaticPaths());
    return *placeholder;
}

bool MetadataDialog::LoadTemplate(const std::u16string& inTemplatePath)
{
    if (const auto found = mTemplateCache.find(inTemplatePath); found != mTemplateCache.end() && found->second)
        return true;
    try {
        TemplateCacheEntry entry;
        entry.mParsedTemplate = ReadTemplateFile(inTemplatePath, entry.mIncludedPaths);
        entry.mProvider = std::make_shared<MetadataBufferProvider>(entry.mParsedTemplate->mPacket);
        mTemplateCache[inTemplatePath] = std::move(entry);
        return true;
    } catch (const std::exception& inError) {
        if (IsTemplateFileNotFound(inError)) return false;
        // A box holds its parent counted; while this dialog is being built nothing holds it yet, and the box's
        // release would destroy it. The box then goes over the window the dialog opens over.
        Dialogs::ShowMessageBox(UI_GetDrawSupplier(), mBuilt ? static_cast<UI_Node*>(this) : GetParentNode(),
                                kescore::Localize(MetadataTexts::kGeneralCaption),
                                kescore::Localize(MetadataTexts::kCorruptTemplate), Dialogs::kButtons_OK,
                                Dialogs::kIcon_Error);
        return false;
    }
}

void MetadataDialog::UpdateOutputPreview(const std::u16string& inTemplatePath)
{
    const auto source = mTemplateCache.find(std::u16string());
    const std::string sourcePacket =
        source != mTemplateCache.end() && source->second ? source->second->mProvider->GetXMPString() : std::string();
    if (sourcePacket.empty()) return;
    TemplateCacheEntry& entry = *mTemplateCache.at(inTemplatePath);

    TXMPMeta output = Parse(sourcePacket);
    TXMPMeta automatic = output;
    TXMPMeta templ = Parse(entry.mParsedTemplate->mPacket);
    // The source restricted to what the template names, with the template's values.
    TXMPMeta::ApplyTemplate(&output, templ, kIncludeInternal | kReplaceExisting | kAddNew | kClearUnnamed);
    // The source's automatic properties alone.
    TXMPMeta::ApplyTemplate(&automatic, GetPlaceholderXMP(), kIncludeInternal | kClearUnnamed);
    TXMPMeta::AppendProperties(automatic, &templ, kAppendAll);
    const std::string templateWithAutomatic = SerializeXMP(templ);
    TXMPMeta::AppendProperties(output, &automatic, kAppendAll);
    const std::string preview = SerializeXMP(automatic);

    PathSet present;
    ParseTemplate(templateWithAutomatic, present);
    entry.mIncludedPaths = std::move(present);
    entry.mProvider = std::make_shared<MetadataBufferProvider>(preview);
}

bool MetadataDialog::UpdateOutputMetadata()
{
    if (mExportTemplatePath.empty()) return true;
    if (!LoadTemplate(mExportTemplatePath)) return false;
    const TemplateCacheEntry& entry = *mTemplateCache.at(mExportTemplatePath);
    TXMPMeta output = Parse(entry.mProvider->GetXMPString());
    TXMPMeta source = Parse(SourceEntry().mProvider->GetXMPString());
    // The template's own values are not merged: the result names the template, and the export applies it.
    RemoveTemplateValuedProperties(output, *entry.mParsedTemplate);
    TXMPMeta::ApplyTemplate(&source, output, kIncludeInternal | kReplaceExisting | kAddNew);
    TXMPMeta::ApplyTemplate(&source, output, kReplaceExisting | kReplaceWithDelete);
    SourceEntry().mProvider = std::make_shared<MetadataBufferProvider>(SerializeXMP(source));
    return true;
}

std::string MetadataDialog::GetOutputXMP()
{
    return SourceEntry().mProvider->GetXMPString();
}

} // namespace OrvoUI
