#pragma once

// The metadata dialogs: what XMP an export writes, and the templates it follows.

#include "parvel/Export.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Corv {
class BinaryData;
}
namespace kesui::ui {
class UI_Node;
}

namespace OrvoUI {

/// The metadata choices of an export, filled by the caller and written back by the Metadata Export dialog on OK.
class PARVEL_API MetadataDialogSettings
{
public:
    /// Export flags.
    static constexpr std::uint32_t kExport_Sidecar = 0x1;
    static constexpr std::uint32_t kExport_Embed = 0x2;
    static constexpr std::uint32_t kExport_ExcludeSource = 0x4;
    static constexpr std::uint32_t kExport_SequenceMarkers = 0x8;
    /// Restriction bit: the output format cannot embed metadata.
    static constexpr std::uint32_t kRestrict_CannotEmbed = 0x1;

    std::uint32_t mExportOptions = 0;
    std::uint32_t mRestrictions = 0;
    /// Empty for "All Metadata".
    std::u16string mExportTemplatePath;
    /// Empty for "Preserve All" and for "Exclude All".
    std::u16string mPreservationRulePath;

    std::u16string GetExportTemplatePath() const { return mExportTemplatePath; }
    std::u16string GetPreservationRulePath() const { return mPreservationRulePath; }
    /// Take the text and empty the argument.
    void SetExportTemplatePath(std::u16string& ioPath);
    void SetPreservationRulePath(std::u16string& ioPath);
};

namespace Dialogs {

/// The framework's dialog responses: 1 is OK (Save), 0 Cancel.
using Response = int;

/// Runs the Metadata Export dialog over the source XMP. On OK the settings take the choices; whatever the answer,
/// ioXMP then holds the source metadata as the user edited it, and settings that named a template or rule the user
/// deleted name none.
PARVEL_API Response DisplayMetadataDialog(kesui::ui::UI_Node* inParent, Corv::BinaryData& ioXMP,
                                          boost::shared_ptr<MetadataDialogSettings> inSettings);

/// Runs the template editor for an export template or a preservation rule; an empty path makes a new one.
/// outSavedPath is the written file after Save, else empty; a save that fails answers 0.
PARVEL_API Response DisplayMetadataTemplateExportDialog(kesui::ui::UI_Node* inParent, bool inExportTemplate,
                                                        const std::u16string& inTemplatePath,
                                                        std::u16string& outSavedPath);

} // namespace Dialogs
} // namespace OrvoUI
