#include "MetadataTexts.h"

#include "kescore/String.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"

namespace OrvoUI::MetadataTexts {

std::u16string KindText(bool inExportTemplate, bool inCaps)
{
    if (inExportTemplate) return kescore::Localize(inCaps ? kKindExportCaps : kKindExport);
    return kescore::Localize(inCaps ? kKindRuleCaps : kKindRule);
}

void LocalizeNodes(kesui::ui::UI_Node& ioRoot, std::initializer_list<std::pair<const char*, const char*>> inTexts)
{
    for (const auto& [id, key] : inTexts) {
        auto* const node = ioRoot.FindNodeByID(id);
        if (auto* const label = dynamic_cast<kesui::controls::UI_StaticText*>(node))
            label->SetValue(kescore::Localize(key));
        else if (auto* const button = dynamic_cast<kesui::controls::UI_TextButton*>(node))
            button->SetText(kescore::Localize(key));
        else if (auto* const check = dynamic_cast<kesui::controls::UI_Checkbox*>(node))
            check->SetText(kescore::Localize(key));
    }
}

} // namespace OrvoUI::MetadataTexts
