/*
 * Lists the system targets of a transcoder with a check box on each row, and on OK adds the ticked
 * ones to its target list. Each row owns a check box node that lives in the list's content view,
 * so rows must place their boxes themselves and take them out when they go. One shared controller
 * handles the Space key and moves the boxes when a column is resized. Setup fills the list before
 * the dialog runs, and OnPostClose reads the ticks back.
 */
#include "OrvoSystemAudienceDialogImpl.h"

#include "DialogSupport.h"
#include "Exceptions.h"
#include "MessageBox.h"
#include "Transcoder.h"
#include "WaitCursorScope.h"

#include "kescore/String.h"
#include "kesui/utility/Resources.h"

namespace OrvoUI {

using kescore::Localize;
using kesui::controls::UI_ChangeMessage;
using kesui::controls::UI_Checkbox;
using kesui::controls::UI_TextButton;

namespace {
constexpr float kHeaderSizeValue = 15;
constexpr float kCheckBoxLeft = 4;
/// Room for the check box before a row's name.
constexpr char16_t kCheckBoxIndent[] = u"      ";
} // namespace

OrvoSystemAudiencesDialog::~OrvoSystemAudiencesDialog() = default;

// The box takes no keyboard focus, so that keys stay with the list and Space reaches the
// controller. Its change handler captures this row, which is why the destructor has to remove it.
SysAudienceListData::SysAudienceListData(olm::UIMultiTreeList& inList, std::uint32_t inNumber,
                                         Orvo::Targets::ParamRef inTarget, std::u16string inName,
                                         std::u16string inBitRate)
    : UIMultiTreeListNode(inNumber), mTarget(std::move(inTarget)), mName(std::move(inName)),
      mBitRate(std::move(inBitRate)), mList(&inList), mCheckBox(kesui::ui::MakeNode<UI_Checkbox>())
{
    mCheckBox->UI_Show(true);
    mCheckBox->SetValue(UI_Checkbox::kUnchecked);
    mCheckBox->SetWantsKeyboardFocus(false);
    mCheckBox->NotifyWhenChanged([this](const UI_ChangeMessage&) { OnCheckBoxChanged(); });
}

// The content view also refers to the box, so it could outlive the row. Its handlers go first, as
// they point to this row, and then the box leaves its parent.
SysAudienceListData::~SysAudienceListData()
{
    mCheckBox->RemoveChangeHandlers();
    if (auto* const parent = mCheckBox->GetParent()) parent->ChildRemove(mCheckBox.get());
}

// The name is indented to clear the box that lies over column 0. For a column other than 0 and 1,
// outText is left as it came.
void SysAudienceListData::GetColumnText(std::size_t inColumn, std::u16string& outText) const
{
    if (inColumn == 0) outText = kCheckBoxIndent + mName;
    if (inColumn == 1) outText = mBitRate;
}

void SysAudienceListData::SetTicked(bool inTicked)
{
    mTicked = inTicked;
    mCheckBox->SetValue(inTicked ? UI_Checkbox::kChecked : UI_Checkbox::kUnchecked);
}

// Centres the box vertically in the row. In a row with top 40 and height 20, a box of size 12
// would start at 40 + (20 - 12) / 2 = 44. The position is not tied to the row, so this must run
// again when the layout changes.
void SysAudienceListData::PlaceCheckBox()
{
    const kesui::ui::RectF row = mList->GetRowRect(this);
    const float size = kesui::ui::kCheckBoxSize;
    mCheckBox->UI_SetLocalRectF({row.left + kCheckBoxLeft, row.top + (row.height - size) / 2, size, size});
}

// A click on the box goes to the box and not to the row, so the row is selected here; Space then
// acts on the row last clicked.
void SysAudienceListData::OnCheckBoxChanged()
{
    mTicked = mCheckBox->GetValue() == UI_Checkbox::kChecked;
    mList->SelectRow(this, false);
}

SysAudienceController& SysAudienceController::Get()
{
    // Never destroyed: it leaves no station at the end of the process.
    static SysAudienceController* const controller = new SysAudienceController;
    return *controller;
}

// Space counts as handled even when no row is selected; other keys, and Space with a modifier, are
// left to the list.
bool SysAudienceController::OnKeyEvent(olm::UIMultiTreeList& inList, const kesui::ui::KeyboardEvent& inEvent)
{
    if (!inEvent.CompareShortcut(kesui::ui::kKey_Space, kesui::ui::kModifier_None)) return false;
    const auto selected = inList.GetSelectedRows();
    if (!selected.empty())
        if (auto* const row = dynamic_cast<SysAudienceListData*>(selected.front())) row->SetTicked(!row->IsTicked());
    return true;
}

void SysAudienceController::DoRowOperation(olm::UIMultiTreeList&, olm::UIMultiTreeListNode&) {}

// Listens to the list's station. Messages other than a column resize are ignored, and so is a
// resize while no dialog has its list registered in mList.
void SysAudienceController::HandleMessage(const Tov::Message& inMessage)
{
    const auto* const change = inMessage.As<olm::hierarchyview::ColumnStateChangeMessage>();
    if (!change || change->mType != olm::hierarchyview::ColumnStateChangeMessage::kType_Resized || !mList) return;
    for (std::size_t i = 0; i < mList->GetRowCount(); ++i)
        if (auto* const row = dynamic_cast<SysAudienceListData*>(mList->GetRow(i))) row->PlaceCheckBox();
}

OrvoSystemAudienceDialogImpl::OrvoSystemAudienceDialogImpl(boost::shared_ptr<Orvo::Transcoder> inModel,
                                                           kesui::ui::UI_Node* inParent)
    : UI_ArchivedDialog("SystemAudiences", u"System Audience Dialog", SupplierOf(inParent), *GetResourceManager(),
                        inParent, true, false, kesui::ui::PointF{0, 0}, nullptr),
      mModel(std::move(inModel)), mParent(inParent)
{
    const auto targets = mModel ? mModel->GetTargets() : nullptr;
    SetTitle(Localize("$$$/OrvoParvel/SystemAudienceDlgCaption=System @0",
                      {targets ? targets->GetTargetName() : std::u16string()}));
    mOK = GetNodeForID<UI_TextButton>("OK");
    mOK->SetText(Localize("$$$/OrvoParvel/OK=OK"));
    mOK->SetWantsKeyboardFocus(true);
    auto* const cancel = GetNodeForID<UI_TextButton>("Cancel");
    cancel->SetText(Localize("$$$/OrvoParvel/Cancel=Cancel"));
    cancel->SetWantsKeyboardFocus(true);
    SetButtons(mOK.get(), cancel);
    SetPostCloseCallback([this](int inResponse) { return OnPostClose(inResponse); });

    mList = GetNodeForID<olm::UIMultiTreeList>("SysAudienceView");
    auto& controller = SysAudienceController::Get();
    mList->SetSingleSelection(true);
    mList->SetController(&controller);
    // The controller is shared, so mList is the list of the dialog built last. The listener added
    // below must be removed in the destructor, because the controller outlives the dialog.
    controller.mList = mList.get();
    Tov::StationUtils::AddListener(mList->GetStationID(), &controller);
}

// The controller is unhooked while the list still exists, since its station ID is needed for that.
// mList is cleared only if it is still this dialog's list, so that a dialog opened later keeps its
// own. The rows go last, while the list they point to is alive.
OrvoSystemAudienceDialogImpl::~OrvoSystemAudienceDialogImpl()
{
    auto& controller = SysAudienceController::Get();
    Tov::StationUtils::RemoveListener(mList->GetStationID(), &controller);
    if (controller.mList == mList.get()) controller.mList = nullptr;
    mList->SetController(nullptr);
    mList->RemoveAllRows();
}

// Throws without a model. The list returned may itself be null, which FillList checks for.
boost::shared_ptr<Orvo::Targets> OrvoSystemAudienceDialogImpl::TargetList() const
{
    if (!mModel) throw Orvo::OrvoNullArgumentException();
    return mModel->GetTargets();
}

std::uint32_t OrvoSystemAudienceDialogImpl::RunModal()
{
    return std::uint32_t(UI_ArchivedDialog::RunModal());
}

void OrvoSystemAudienceDialogImpl::Setup()
{
    const WaitCursorScope busy(kCursor_Busy, kCursor_Normal);
    mOK->UI_GainKeyboardFocus(kesui::ui::kFocus_Program);
    Center();
    // The list starts again from nothing, so that a second setup lists each system target once.
    mList->RemoveAllRows();
    SetColumnHeaders();
    FillList();
}

void OrvoSystemAudienceDialogImpl::SetColumnHeaders()
{
    SetTargetColumns(*mList, TargetList(), kHeaderSizeValue);
}

// The dialog stays empty unless the target list is in audience mode. The selection is cleared at
// the end, so no row starts out selected.
void OrvoSystemAudienceDialogImpl::FillList()
{
    const auto targets = TargetList();
    if (!targets || !targets->IsAudienceMode()) return;
    for (std::uint32_t i = 0; i < targets->GetSystemTargetCount(); ++i)
        AddTargetRow(targets->GetSystemTargets(std::int32_t(i)));
    mList->ClearSelection();
}

// The bit rate column stays empty when the target list does not show bit rates; otherwise a rate
// of 128 reads "128 Kbps", with the unit localized.
void OrvoSystemAudienceDialogImpl::AddTargetRow(const Orvo::Targets::ParamRef& inTarget)
{
    if (!inTarget) throw Orvo::OrvoNullArgumentException();
    const auto targets = TargetList();
    std::u16string name;
    std::uint32_t number = 0;
    std::uint32_t bitRate = 0;
    targets->DescribeTarget(inTarget, name, number, bitRate);
    const std::u16string bitRateText = targets->ShowsBitRates()
                                           ? kescore::NumberToString(std::int32_t(bitRate)) + u" " +
                                                 Localize("$$$/OrvoParvel/AudienceBitrateUnit=Kbps")
                                           : std::u16string();
    const auto row = kescore::utility::MakeCounted<SysAudienceListData>(*mList, number, inTarget, name, bitRateText);
    // The row has to be in the list before PlaceCheckBox, which asks the list for the row's
    // rectangle.
    mList->AppendRow(row);
    mList->GetContentView().ChildPushBack(kesui::ui::UI_NodeRef(&row->GetCheckBox()));
    row->PlaceCheckBox();
}

// Cancel closes without touching the model. An OrvoException is shown to the user and keeps the
// dialog open with its ticks, so the choice can be changed.
bool OrvoSystemAudienceDialogImpl::OnPostClose(int inResponse)
{
    if (inResponse == kesui::ui::UI_DialogViewContainer::kResponse_Cancel) return false;
    const WaitCursorScope busy(kCursor_Busy, kCursor_Normal);
    try {
        const auto targets = TargetList();
        std::vector<SysAudienceListData*> ticked;
        for (std::size_t i = 0; i < mList->GetRowCount(); ++i)
            if (auto* const row = dynamic_cast<SysAudienceListData*>(mList->GetRow(i)); row && row->IsTicked())
                ticked.push_back(row);
        // The total is checked before the first target is added, so a selection that is too large
        // adds none. With a maximum of 10 and 8 targets present, 2 ticked rows pass and 3 throw,
        // as 11 is over 10. A maximum of -1 means no limit.
        const std::int32_t maximum = targets->GetMaximumCount();
        if (maximum != -1 && targets->GetTargetCount() + std::int32_t(ticked.size()) > maximum)
            throw Orvo::MaxTargetExceeded(std::uint32_t(maximum), targets->GetTargetName());
        for (auto* const row : ticked) {
            Orvo::Targets::ParamRef added;
            targets->AddTargets(added, row->GetTarget());
        }
        return false;
    } catch (const Orvo::OrvoException&) {
        ShowCaughtException(*UI_GetRootNode(), std::current_exception());
        return true;
    }
}

bool OrvoSystemAudienceDialogImpl::UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent)
{
    if (!mParent) return true;
    return FocusContentOnBackgroundPress(*this, inEvent);
}

void CreateSystemAudiencesDialog(boost::intrusive_ptr<kesui::ui::UI_Node>& outDialog,
                                 boost::shared_ptr<Orvo::Transcoder> inModel, kesui::ui::UI_Node* inParent)
{
    CreateSetUpDialog<OrvoSystemAudienceDialogImpl>(outDialog, std::move(inModel), inParent);
}

} // namespace OrvoUI
