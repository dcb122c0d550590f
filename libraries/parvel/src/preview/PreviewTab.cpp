/*
 * Builds the Source and Output preview windows on one shared transcoder and hosts them as tabs.
 * The windows are made in BuildTabs, not in the constructor, so the window getters return null
 * until it has run. A tab choice goes to the callback and into the preferences, from which the
 * next BuildTabs picks the tab to open.
 */
#include "PreviewTab.h"

#include "Transcoder.h"
#include "parvel/DialogElements.h"

#include "Tov/Exception.h"
#include "foundation/Preferences.h"
#include "kescore/String.h"

namespace OrvoUI {

PreviewTab::PreviewTab(const boost::shared_ptr<Orvo::Transcoder>& inModel) : mModel(inModel)
{
    std::uint32_t aspect = 0;
    // A nonzero result leaves mAspect at its initial value, kAspectCorrected.
    if (mModel->GetUIPreferences().GetAspect(aspect) == 0) mAspect = std::int32_t(aspect);
}

PreviewTab::~PreviewTab() = default;

void PreviewTab::BuildTabs()
{
    mSource = kesui::ui::MakeNode<OrvoSourceWindow>(mModel);
    mSource->InitUI();
    AddTab(mSource, kescore::Localize("$$$/OrvoParvel/Source=Source"), kSourceTab, -1);
    mOutput = kesui::ui::MakeNode<OrvoOutputWindow>(mModel);
    mOutput->InitUI();
    AddTab(mOutput, kescore::Localize("$$$/OrvoParvel/Output=Output"), kOutputTab, -1);
    if (Orvo::HasDialogElement(mModel->GetVisibleDialogElements(), Orvo::kDialogElement_PreviewTabs))
        UpdateSourceTabTitle();
    mSource->SetAspectCorrection(mAspect);
    mOutput->SetAspectCorrection(mAspect);
    const std::uint32_t stored =
        Orvo::foundation::CPreferences::GetInstance().Get<std::uint32_t>(kSelectedTabKey).value_or(kOutputTab);
    // Any stored value other than kSourceTab, such as 0 or 7, opens Output, so an unknown id never
    // reaches SelectTab.
    SelectTab(stored == kSourceTab ? kSourceTab : kOutputTab);
}

std::int32_t PreviewTab::GetSelectedTabID() const
{
    const std::int32_t index = GetSelectedTabIndex();
    // Relies on BuildTabs adding Source first: index 0 gives id 1, index 1 gives id 2, and -1
    // gives 0.
    return index == 0 ? kSourceTab : index == 1 ? kOutputTab : 0;
}

void PreviewTab::OnTabSelected(std::int32_t inID)
{
    if (mSelected) mSelected(inID);
    Orvo::foundation::CPreferences::GetInstance().Set(kSelectedTabKey, std::uint32_t(inID));
}

void PreviewTab::UpdateSourceTabTitle()
{
    if (!Orvo::HasDialogElement(mModel->GetVisibleDialogElements(), Orvo::kDialogElement_PreviewTabs) ||
        mModel->GetSources().empty())
        return;
    const auto& sequence = mModel->GetSources().front().sequence;
    // No sources at all is a quiet return above, but a first source without a sequence throws.
    if (!sequence) throw Tov::NullInterfaceException();
    const std::u16string title = kescore::Localize("$$$/OrvoParvel/SequenceName=Source: @0", {sequence->GetName()});
    const auto font = kesui::skribo::GetDefaultSupplier().GetDefaultFont();
    SetTabName(kSourceTab, kesui::skribo::TruncateText(*font, title, 280, kesui::ui::kTruncate_Middle));
}

} // namespace OrvoUI
