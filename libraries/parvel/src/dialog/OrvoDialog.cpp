/*
 * Builds and runs the export settings window around the shared transcoder model. RunModal places
 * the window, then builds its content, then enters the modal loop. The full layout nests two
 * splitters, with the preview above the cue points on one side and the settings on the other;
 * compact and ingest windows hold the settings alone. Messages from the model and changes of size
 * lead back to UpdateCuePointsPane, which shows, hides and sizes the cue-point lists. The
 * destructor stores the window's place for the next PlaceWindow.
 */
#include "OrvoDialog.h"

#include "AdvancedSettingsPaneView.h"
#include "CuePointsView.h"
#include "DebugSwitch.h"
#include "MessageBox.h"
#include "Messages.h"
#include "OrvoSplitterView.h"
#include "PreviewGeometry.h"
#include "ResourceScope.h"
#include "SmallDialogs.h"
#include "SuperSettingsView.h"
#include "Transcoder.h"
#include "parvel/DialogElements.h"

#include "Brn/Media.h"
#include "Tov/PathUtils.h"
#include "Vantry/EncoderUtils.h"
#include "foundation/Preferences.h"
#include "kescore/DebugDatabase.h"
#include "kescore/Error.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kesui/controls/Views.h"
#include "kesui/dialogs/FileDialogs.h"
#include "kesui/ui/ArrangementView.h"
#include "kesui/ui/NodeManager.h"

#include <cmath>

namespace Orvo {

using kesui::ui::RectF;

namespace {

constexpr float kDefaultWidth = 1145;
constexpr float kDefaultHeight = 825;
// Serves twice: as the height of the strip that must be on a monitor for a stored place to be
// used, and, doubled, as the room left free on a low screen.
constexpr float kTitleStrip = 32;
constexpr float kTallMonitorCap = 860;
constexpr float kMonitorMargin = 20;
/// Room around the cue-point lists: above the first and below the last.
constexpr float kCuePaneMargin = 15;
constexpr float kCuePaneGap = 8;
constexpr float kPaneFrame = 10;

// True only for a real overlap. Rectangles that merely share an edge don't meet: if one ends at
// 100 and the next starts at 100, right equals left and the test fails.
bool Meets(const RectF& inFirst, const RectF& inSecond)
{
    const float left = std::max(inFirst.left, inSecond.left);
    const float top = std::max(inFirst.top, inSecond.top);
    const float right = std::min(inFirst.left + inFirst.width, inSecond.left + inSecond.width);
    const float bottom = std::min(inFirst.top + inFirst.height, inSecond.top + inSecond.height);
    return right > left && bottom > top;
}

// Shared edges are allowed, so a window exactly as large as its monitor is contained.
bool Contains(const RectF& inOuter, const RectF& inInner)
{
    return inInner.left >= inOuter.left && inInner.top >= inOuter.top &&
           inInner.left + inInner.width <= inOuter.left + inOuter.width &&
           inInner.top + inInner.height <= inOuter.top + inOuter.height;
}

} // namespace

// The base class is initialized before mModel, so the title is read from inModel before the
// pointer is moved away. What the body registers or pushes is taken back in the destructor.
OrvoDialog::OrvoDialog(const kesui::skribo::SupplierInterface* inSupplier, kesui::ui::UI_Node* inParent,
                       boost::shared_ptr<Transcoder> inModel)
    : UI_Dialog(inModel->GetDialogTitle(), inSupplier, inParent), mModel(std::move(inModel))
{
    SetID("ExportSettingsWindow");
    Tov::StationUtils::AddListener(mModel->GetStationID(), this);
    OrvoUI::EnterResourceScope();
    OrvoUI::Dialogs::RecordStopMessageRoot(inParent ? inParent->UI_GetRootNode() : this);
    // A font is pushed even without a supplier, an empty one, so that the pop in the destructor
    // always has its match.
    OrvoUI::PushDefaultFont(inSupplier ? OrvoUI::MakeUserInterfaceFont() : kesui::skribo::FontP());
    // Both callbacks capture this dialog and are kept outside it, so they must not outlive it; the
    // destructor replaces them with empty ones.
    Vantry::StandardFilterUtils::SetChooseSingleStillImageFileCallback([this] { return ChooseSingleStillImage(); });
    Vantry::StandardFilterUtils::SetChooseFolderCallback(
        [this](const std::u16string& inFolder) { return ChooseFolder(inFolder); });
}

OrvoDialog::~OrvoDialog()
{
    Vantry::StandardFilterUtils::SetChooseSingleStillImageFileCallback({});
    Vantry::StandardFilterUtils::SetChooseFolderCallback({});
    OrvoUI::LeaveResourceScope();
    OrvoUI::PopDefaultFont();
    Tov::StationUtils::RemoveListener(mModel->GetStationID(), this);
    const RectF rect = UI_GetGlobalStructureRect();
    // What counts is the mode RunModal noted before building. Storing the full width lets both
    // kinds of window share one preference, and PlaceWindow takes the extra width off again for a
    // compact window.
    float width = rect.width;
    // The compact window is stored as wide as the full one would be.
    if (mCompactWhenBuilt) width = std::trunc(rect.left + rect.width + kCompactExtraWidth) - rect.left;
    mModel->GetUIPreferences().SetSettingsWindowPos(std::int32_t(rect.left), std::int32_t(rect.top),
                                                    std::int32_t(rect.left + width),
                                                    std::int32_t(rect.top + rect.height));
}

bool OrvoDialog::IsCompact() const
{
    return (mModel->GetModeFlags() & kDialogMode_Compact) != 0;
}

int OrvoDialog::RunModal()
{
    // Cancel takes back this run's steps only: what an earlier run handed to the host stays.
    if (const auto undoer = mModel->GetUndoer()) undoer->Clear();
    // Noted before the window is placed and built, for the destructor. Placing comes before
    // building because BuildContent fits the content to the container's size.
    mCompactWhenBuilt = IsCompact();
    PlaceWindow();
    BuildContent();
    return OS_Dialog::RunModal();
}

// Uses the stored place if the window could still be reached there; otherwise it centres a default
// size, adapted to the monitor.
void OrvoDialog::PlaceWindow()
{
    const bool compact = IsCompact();
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    // The place is stored as four edges. A failed read, or a height of no more than the title
    // strip, counts as nothing stored.
    const bool stored =
        mModel->GetUIPreferences().GetSettingsWindowPos(left, top, right, bottom) == 0 && bottom - top > kTitleStrip;
    bool usable = false;
    if (stored) {
        // Only the top strip is tested, since a window is moved by its title. With a single
        // monitor starting at 0, a stored top of -100 gives a strip from -100 to -68, and the
        // place is dropped even if the rest would show.
        const RectF strip{float(left), float(top), float(right - left), kTitleStrip};
        for (const RectF& monitor : kesui::utility::OS_MonitorInfo::GetMonitorRects())
            if (Meets(strip, monitor)) {
                usable = true;
                break;
            }
    }
    if (usable) {
        // Takes off the width that the destructor added, but never goes below the compact width.
        if (compact) {
            right -= std::int32_t(kCompactExtraWidth);
            if (right - left < kCompactWidth) right = left + std::int32_t(kCompactWidth);
        }
        RectF rect{float(left), float(top), float(right - left), float(bottom - top)};
        // Looked up before the rectangle is moved into view. If the moved window still doesn't fit
        // wholly inside that monitor, or the monitor has no size, it is centred.
        const RectF monitor = kesui::utility::OS_MonitorInfo::GetMonitorRectFromRect(rect);
        rect = kesui::utility::OS_MonitorInfo::EnsureRectIsVisible(rect, false);
        UI_SetGlobalStructureRect(rect);
        if (monitor.width <= 0 || monitor.height <= 0 || !Contains(monitor, rect)) Center();
        return;
    }
    float width = compact ? kCompactWidth : kDefaultWidth;
    float height = kDefaultHeight;
    // The default size is applied first, because the loop below needs the real window rectangle to
    // find the monitor that contains it.
    SetContentSize({width, height});
    Center();
    const RectF window = UI_GetGlobalStructureRect();
    for (const RectF& monitor : kesui::utility::OS_MonitorInfo::GetMonitorRects()) {
        if (monitor.width <= 0 || monitor.height <= 0 || !Contains(monitor, window)) continue;
        // A monitor 1440 high gives 960, capped to 860; that is more than 825, so the window grows
        // to 860 and a full one to about 1194 wide, if the monitor allows. At 1080 the result is
        // 720 and the default height stays.
        const float twoThirds = std::floor(2 * monitor.height / 3);
        if (std::min(kTallMonitorCap, twoThirds) > kDefaultHeight) {
            height = std::min(kTallMonitorCap, twoThirds);
            if (!compact)
                width = std::min(height * kDefaultWidth / kDefaultHeight, std::trunc(monitor.width) - kMonitorMargin);
        }
        break;
    }
    // A screen lower than the window: the window keeps to the screen, above the settings' least height.
    if (const RectF monitor = kesui::utility::OS_MonitorInfo::GetMonitorRectFromRect(window); monitor.height > 0)
        height = std::max(kMinimumHeight, std::min(height, monitor.height - 2 * kTitleStrip));
    // On a monitor 768 high the height becomes 768 - 64 = 704, unless the minimum height is
    // larger.
    SetContentSize({width, height});
    Center();
}

// Chooses between the pane layout and the bare settings body, then initializes the views and fits
// them to the window. Without a preset the window is not treated as an ingest one.
void OrvoDialog::BuildContent()
{
    const auto preset = mModel->GetCurrentPreset().GetIPreset();
    const bool ingest = preset && preset->IsIngest();
    const auto body = kesui::ui::MakeNode<OrvoUI::SuperSettingsView>(this, mModel, ingest);
    mBody = body;
    body->UI_Show();
    if (!IsCompact() && !ingest) {
        BuildPanes();
    } else {
        mContentView = mBody;
        mContentView->UI_Show();
        GetViewContainer().ChildPushBack(mContentView);
    }
    // The views are built once they have their place in the window, so that they find its dialog and supplier.
    body->InitUI();
    if (mPreviewPane) static_cast<OrvoUI::AdvancedSettingsPaneView&>(*mPreviewPane).InitUI();
    mContentView->UI_SetLocalRectF(GetViewContainer().UI_GetBoundsF());
    mContentView->UI_SetBinding(kesui::ui::kBinding_Right | kesui::ui::kBinding_Bottom);
    // With a preview, the window has to hold the preview's least width, the divider and the
    // settings' least width side by side.
    float minimumWidth = kCompactWidth;
    if (mPreviewPane)
        minimumWidth = static_cast<OrvoUI::AdvancedSettingsPaneView&>(*mPreviewPane).GetMinimumPreviewWidth() +
                       OrvoUI::PreviewGeometry::kDividerWidth + OrvoUI::PreviewGeometry::kSettingsMinimumWidth;
    SetMinimumContentSize({minimumWidth, kMinimumHeight});
    // Has to wait until the content has its size, because the split is a share of the inner
    // splitter's height.
    if (mCuePointsView) UpdateCuePointsPane(mPreviewExpanded);
    if (GetViewContainer().GetChildCount() > 0)
        GetViewContainer().GetChild(0)->UI_GainKeyboardFocus(kesui::ui::kFocus_Other);
}

// The inner splitter takes the preview first and the cue points second, which puts the preview on
// top. Split fractions elsewhere in this class are therefore the preview's share.
void OrvoDialog::BuildPanes()
{
    using kesui::controls::UI_SplitterView;
    const auto outer = kesui::ui::MakeNode<OrvoUI::OrvoSplitterView>(mModel->GetStationID());
    outer->SetID("OuterSplitter");
    outer->UI_Show();
    const auto left = kesui::ui::MakeNode<kesui::ui::UI_SubView>();
    left->SetID("PreviewSide");
    left->UI_Show();
    mInnerSplitter = kesui::ui::MakeNode<UI_SplitterView>(UI_SplitterView::kTopAndBottom, 0.5f,
                                                          OrvoUI::PreviewGeometry::kDividerWidth);
    mInnerSplitter->SetID("InnerSplitter");
    mInnerSplitter->UI_Show();
    mInnerSplitter->UI_SetBinding(kesui::ui::kBinding_Right | kesui::ui::kBinding_Bottom);
    mInnerSplitter->SetSplitValidator([this](float inProposed) { return ValidateCuePointsSplit(inProposed); });
    left->ChildPushBack(mInnerSplitter);

    mPreviewPane = kesui::ui::MakeNode<OrvoUI::AdvancedSettingsPaneView>(this, mModel, false);
    mPreviewPane->UI_Show();
    // Starting size only. When there is a cue-point view, its own size plus the frame is used
    // instead, so that the view starts with room to stand in.
    RectF frame{0, 0, kPaneFrame, kPaneFrame};
    if (HasDialogElement(mModel->GetVisibleDialogElements(), kDialogElement_CuePoints)) {
        mCuePointsView = kesui::ui::MakeNode<OrvoUI::CuePointsView>(UI_GetDrawSupplier(), mModel);
        mCuePointsView->UI_Show();
        const RectF cue = mCuePointsView->UI_GetLocalRectF();
        frame = {0, 0, cue.width, cue.height + kPaneFrame};
    }
    mInnerSplitter->ChildPushBack(mPreviewPane);
    if (mCuePointsView) mInnerSplitter->ChildPushBack(mCuePointsView);
    left->UI_SetLocalRectF(frame);
    mInnerSplitter->UI_SetLocalRectF(frame);

    outer->ChildPushBack(left);
    outer->ChildPushBack(mBody);
    mContentView = outer;
    GetViewContainer().ChildPushBack(mContentView);
}

// Both the exporter's class and its file type must match. The codes are four characters long, so
// the trailing spaces in "flv " and "f4v " are part of them. Throws if there is no exporter
// module.
bool OrvoDialog::IsCuePointWriter() const
{
    const auto module = mModel->GetExporterModule();
    if (!module) throw Tov::NullInterfaceException();
    const std::uint32_t classID = module->GetClassID(), fileType = module->GetFileType();
    using Tov::FourCC;
    return (classID == FourCC("ORVO") && (fileType == FourCC("FLVN") || fileType == FourCC("F4VN"))) ||
           (classID == FourCC("ZUPH") && (fileType == FourCC("flv ") || fileType == FourCC("f4v ")));
}

namespace {

// The lists' arrangement is expected as the first child. It throws if there is no child or one of
// another type, so callers must wait until the view has been initialized.
kesui::ui::UI_ArrangementView& CuePointsArrangement(kesui::ui::UI_Node& inCuePoints)
{
    auto* const arrangement = inCuePoints.GetChildCount() > 0
                                  ? dynamic_cast<kesui::ui::UI_ArrangementView*>(inCuePoints.GetChild(0))
                                  : nullptr;
    if (!arrangement)
        throw kescore::Error(
            kescore::Localize("$$$/kescore/utility/Error/InvalidTypeConversion=Invalid type conversion."));
    return *arrangement;
}

} // namespace

float OrvoDialog::GetCuePointsPaneHeight(bool inPreviewExpanded) const
{
    if (!mCuePointsView) return 0;
    const float section = static_cast<OrvoUI::CuePointsView&>(*mCuePointsView).GetSectionHeight();
    // With the preview expanded the two sections stand side by side and need one height; otherwise
    // they are stacked. For a section of 100 and a spacing of 5 the pane needs 100 + 23 = 123 or
    // 205 + 23 = 228.
    const float sections =
        inPreviewExpanded ? section : CuePointsArrangement(*mCuePointsView).GetSpacing() + 2 * section;
    return sections + kCuePaneMargin + kCuePaneGap;
}

// The largest preview share that still leaves the lists the room they need. In a splitter 600 high
// with a pane of 228 it is 372 / 600 = 0.62. A pane taller than the splitter gives 0, and a
// splitter without height gives 1.
float OrvoDialog::FittingCuePointsSplit() const
{
    const float height = mInnerSplitter ? mInnerSplitter->UI_GetBoundsF().height : 0;
    if (height <= 0) return 1.0f;
    return std::max(0.0f, (height - GetCuePointsPaneHeight(mPreviewExpanded)) / height);
}

void OrvoDialog::UpdateCuePointsPane(bool inPreviewExpanded)
{
    // Remembered before the early return, so that a change reported while there is no pane still
    // counts at the next update.
    mPreviewExpanded = inPreviewExpanded;
    if (!mCuePointsView || !mInnerSplitter || mCuePointsView->GetChildCount() == 0) return;
    if (IsCuePointWriter()) {
        const float stored =
            float(foundation::CPreferences::GetInstance().Get<double>(kCuePointSplitPreference).value_or(0.0));
        mInnerSplitter->SetResizable(true);
        mCuePointsView->UI_Show();
        auto& arrangement = CuePointsArrangement(*mCuePointsView);
        arrangement.SetArrangementType(inPreviewExpanded ? kesui::ui::UI_ArrangementView::kSideBySide
                                                         : kesui::ui::UI_ArrangementView::kStacked);
        arrangement.LayoutChildren();
        // A stored split of 0 (none stored) leaves the pane just the room it needs.
        const float fitting = FittingCuePointsSplit();
        // The user's split may give the lists more room than they need but not less. With a
        // fitting split of 0.62, a stored 0.8 becomes 0.62 and a stored 0.5 is kept.
        mInnerSplitter->SetSplitFraction(stored > 0 ? std::min(stored, fitting) : fitting);
    } else {
        mInnerSplitter->SetSplitFraction(1.0f);
        mInnerSplitter->SetResizable(false);
        mCuePointsView->UI_Hide();
    }
    UI_Invalidate();
}

// Called by the inner splitter with a proposed split; returns the one to use and stores it as the
// preference that UpdateCuePointsPane reads.
float OrvoDialog::ValidateCuePointsSplit(float inProposed)
{
    // A split of 1 is what UpdateCuePointsPane sets to close the pane. It returns before the
    // preference is written, so closing doesn't replace the split the user chose.
    if (inProposed == 1.0f) return inProposed;
    const auto module = mModel->GetExporterModule();
    if (!module) throw Tov::NullInterfaceException();
    float split = inProposed;
    using Tov::FourCC;
    const std::uint32_t fileType = module->GetFileType();
    if (module->GetClassID() == FourCC("ORVO") && (fileType == FourCC("FLVN") || fileType == FourCC("F4VN")) &&
        mCuePointsView) {
        if (split < kLowestCuePointsSplit)
            split = kLowestCuePointsSplit;
        else
            split = std::min(split, FittingCuePointsSplit());
    }
    foundation::CPreferences::GetInstance().Set(kCuePointSplitPreference, double(split));
    return split;
}

void OrvoDialog::UI_SizeChanged(const RectF& inBounds)
{
    UI_Dialog::UI_SizeChanged(inBounds);
    // The size can change in PlaceWindow, before any content exists, hence the null test.
    if (mContentView) mContentView->UI_SetLocalRectF(GetViewContainer().UI_GetBoundsF());
    // The lists need a fixed height, so their share changes with the window: a pane of 228 fits at
    // 0.62 in 600 but at 0.772 in 1000.
    if (mCuePointsView) UpdateCuePointsPane(mPreviewExpanded);
}

void OrvoDialog::HandleMessage(const Tov::Message& inMessage)
{
    if (const auto* size = inMessage.As<PreviewSizeChanged>()) {
        UpdateCuePointsPane(size->mValue != 0);
    } else if (inMessage.Is<SelectedNewFormat>() || inMessage.Is<PropertyVaultRefreshed>()) {
        // Another format can bring an exporter that writes no cue points, or one that does, so the
        // pane is shown or hidden anew.
        if (mCuePointsView) UpdateCuePointsPane(mPreviewExpanded);
    } else if (inMessage.Is<NewEventGenerated>()) {
        ShowLastEvent();
    } else if (const auto* warning = inMessage.As<ShowExportWarningDialog>()) {
        if (UI_GetDrawSupplier())
            OrvoUI::Dialogs::DisplayExportWarningPopupDialog(UI_GetDrawSupplier(), this, warning->mValue);
    }
}

void OrvoDialog::ShowLastEvent()
{
    // Shows the event only while this window is the modal one, so no message box opens on top of
    // another dialog.
    if (kesui::ui::UI_NodeManager::Get().GetModalWindow() != UI_GetRootNode()) return;
    const auto event = mModel->GetLastEvent();
    if (event.title.empty() || event.text.empty()) return;
    OrvoUI::Dialogs::ShowMessageBox(UI_GetDrawSupplier(), UI_GetRootNode(), event.title, event.text,
                                    OrvoUI::Dialogs::kButtons_OK,
                                    event.kind == 1 ? OrvoUI::Dialogs::kIcon_Note : OrvoUI::Dialogs::kIcon_Error);
}

// Cancelling returns the start folder, so the caller keeps what it had. A start folder that
// doesn't exist is replaced by the user's documents folder for browsing only.
std::u16string OrvoDialog::ChooseFolder(const std::u16string& inStartFolder)
{
    kesui::dialogs::OS_FolderChooserDialog chooser(UI_GetRootNode(), 4);
    chooser.SetDefaultDirectory(
        kescore::filesupport::Dir::Exists(inStartFolder) ? inStartFolder : kescore::filesupport::Dir::UserDocsDir());
    chooser.SetTitle(kescore::Localize("$$$/Orvo/Parvel/SelectFolder=Select a Folder"));
    if (chooser.RunModal() != kesui::dialogs::OS_NavigationDialog::kResponse_OK) return inStartFolder;
    return chooser.GetSelectedPath();
}

// Lets the user pick an image and tries to import it before accepting it. Returns an empty path
// when the user cancels or the file is refused.
std::u16string OrvoDialog::ChooseSingleStillImage()
{
    const kesui::dialogs::FileDialogFilterInfo filter{
        kescore::Localize("$$$/Orvo/SelectSingleStillImageOpenFileDialog/AllFiles=All Files"), u"*", u""};
    kesui::dialogs::OS_FileOpenDialog chooser(UI_GetRootNode(), {filter}, 0, 0);
    chooser.SetTitle(kescore::Localize("$$$/Orvo/Parvel/SelectImage=Select an image"));
    if (chooser.RunModal() != kesui::dialogs::OS_NavigationDialog::kResponse_OK) return {};
    const std::u16string path = chooser.GetSelectedPath();
    if (!Tov::PathUtils::ExistsOnDisk(path)) return path;
    // Begins as the message for a failed import and is replaced once the clip yields media, so the
    // user learns whether the file couldn't be read or is of the wrong type.
    std::u16string error = kescore::Localize(
        "$$$/Orvo/Parvel/UnsuportedOrDamaged=Could not import the file because is it unsupported or damaged.");
    Tov::InterfaceRef<Brn::IMasterClip> clip;
    if (!Tov::Failed(Vantry::CreateMasterClipFromFilePath(path, Corv::BinaryData(), clip)) && clip) {
        if (const auto media = Brn::MasterClipUtils::GetMedia(clip, 0)) {
            error = kescore::Localize("$$$/Orvo/Parvel/UnsupportedMediaType=The chosen source file media type is "
                                      "unsupported for this operation.");
            // The media must have video and be a still; a debug switch, off by default, lets
            // moving video through as well.
            if (media->HasMediaType(Brn::kMediaType_Video) &&
                (media->IsStill() || OrvoUI::GetDebugSwitch(kescore::debug::DebugDatabase::Instance(),
                                                            OrvoUI::kSwitch_EnableNonStillVideoForOverlay, false)))
                return path;
        }
    }
    OrvoUI::Dialogs::ShowMessageBox(UI_GetDrawSupplier(), UI_GetRootNode(),
                                    kescore::Localize("$$$/Orvo/Parvel/ErrorOpeningSource=Error Opening Source"), error,
                                    OrvoUI::Dialogs::kButtons_OK, OrvoUI::Dialogs::kIcon_Error);
    return {};
}

} // namespace Orvo
