/*
 * Holds the texts of the metadata dialogs, each a localisation key and its English wording joined
 * by '=', and declares KindText, which supplies the words for the kind of template. Messages with
 * @0 serve both kinds: @0 stands for the kind and @1 for the template's name. The key prefixes are
 * not uniform, so a key has to be copied exactly as it stands.
 */
#pragma once

#include <string>

/// The localisation keys of the metadata dialogs.
namespace OrvoUI::MetadataTexts {

inline constexpr char kGeneralCaption[] = "$$$/OrvoParvel/GeneralCaption=Orvo";
inline constexpr char kCorruptTemplate[] = "$$$/Orvo/libraries/parvel/CorruptTemplateError=Unable to parse Template.";
inline constexpr char kDialogTitle[] = "$$$/Orvo/Parvel/MetadataDialogTitle=Metadata Export";
inline constexpr char kEditorTitleExport[] = "$$$/Orvo/Parvel/MetadataTemplateDialogTitle=Export Template Editor";
inline constexpr char kEditorTitleRule[] =
    "$$$/Orvo/Parvel/MetadataThinningTemplateDialogTitle=Preservation Rules Editor";
inline constexpr char kUntitled[] = "$$$/Orvo/libraries/parvel/TemplateDefault=Untitled";
inline constexpr char kKindExport[] = "$$$/Orvo/Parvel/ExportTemplate=export template";
inline constexpr char kKindRule[] = "$$$/Orvo/Parvel/PreservationRule=preservation rule";
inline constexpr char kKindExportCaps[] = "$$$/Orvo/Parvel/ExportTemplateCaps=Export Template";
inline constexpr char kKindRuleCaps[] = "$$$/Orvo/Parvel/PreservationRuleCaps=Preservation Rule";
inline constexpr char kNameRequired[] = "$$$/Orvo/Parvel/TemplateNameRequired=You must type a name for the @0.";
// The limit of 100 is part of the wording, so this text and the name check have to change
// together.
inline constexpr char kNameTooLong[] =
    "$$$/OrvoParvel/TemplateNameTooLong=The @0 name should not be more than 100 characters long.";
inline constexpr char kNameInvalid[] = "$$$/OrvoParvel/TemplateNameInvalid=The @0 name contains one of the "
                                       "following characters: ^L / : * ? \" < > |";
inline constexpr char kNameInvalidCaption[] = "$$$/Orvo/Parvel/TemplateNameInvalidCaption=Invalid @0 Name";
// For an export template called Web this reads: The export template 'Web' already exists. Do you
// want to overwrite it?
inline constexpr char kFileExists[] =
    "$$$/OrvoParvel/TemplateNameFileExists=The @0 '@1' already exists. Do you want to overwrite it?";
inline constexpr char kFileExistsCaption[] = "$$$/Orvo/Parvel/TemplateFileExistsCaption=@0 Already Exists";
// @2 follows a finished sentence, so what is put there has to be a sentence of its own or empty.
inline constexpr char kSaveFailed[] = "$$$/Orvo/Parvel/TemplateSaveFailed=The @0 '@1' could not be saved. @2";
inline constexpr char kSaveFailedCaption[] = "$$$/Orvo/Parvel/TemplateSaveFailedCaption=@0 Not Saved";
inline constexpr char kDeleteCaption[] = "$$$/Orvo/Parvel/TemplateDeleteCaption=Delete @0";
inline constexpr char kDeleteMessage[] =
    "$$$/Orvo/Parvel/TemplateDeleteMessage=Delete the @0 '@1'? This cannot be undone.";
inline constexpr char kDeleteFailed[] = "$$$/Orvo/Parvel/TemplateDeleteFailed=The @0 '@1' could not be deleted.";
inline constexpr char kAllMetadata[] = "$$$/Orvo/libraries/parvel/TemplateAllMetadata=All Metadata";
// The key does not follow the constant's name here or in the next line: TemplateAll stands for
// Preserve All, TemplateNone for Exclude All.
inline constexpr char kPreserveAll[] = "$$$/Orvo/libraries/parvel/TemplateAll=Preserve All";
inline constexpr char kExcludeAll[] = "$$$/Orvo/libraries/parvel/TemplateNone=Exclude All";

/// "export template" or "preservation rule"; capitalised for captions.
std::u16string KindText(bool inExportTemplate, bool inCaps);

} // namespace OrvoUI::MetadataTexts
