/*
 * Picks one of four localisation keys by template kind and capitalisation, and returns the
 * localised text.
 */
#include "MetadataTexts.h"

#include "kescore/String.h"

namespace OrvoUI::MetadataTexts {

std::u16string KindText(bool inExportTemplate, bool inCaps)
{
    if (inExportTemplate) return kescore::Localize(inCaps ? kKindExportCaps : kKindExport);
    return kescore::Localize(inCaps ? kKindRuleCaps : kKindRule);
}

} // namespace OrvoUI::MetadataTexts
