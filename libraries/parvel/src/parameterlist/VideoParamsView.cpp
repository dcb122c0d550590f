/*
 * Shows the video parameters with width and height joined in one frame-size row, and keeps that
 * size in step with the source while the scaling mode asks for it. The ordinary rows are built
 * first; BuildFrameSizeGroup then moves the width and height rows into the joint row, and
 * LockToSourceSize fills in and locks them if needed. After a parameter change KeepFrameSizeGroup
 * checks that the joint row is still whole. A scaling change goes to
 * OnStandardFilterSettingsChanged, whose own parameter writes are kept from re-entering it by a
 * flag on the model.
 */
#include "VideoParamsView.h"

#include "ConstrainedGroupPropertyItem.h"
#include "Messages.h"
#include "Transcoder.h"
#include "WidgetHandlers.h"
#include "WidgetPropertyItem.h"

#include <algorithm>

namespace OrvoUI {

namespace {
inline constexpr std::uint32_t kScaling_MatchSource = 2;

/// Restores the model's guard flag when the handler ends.
class GuardScope
{
public:
    explicit GuardScope(Orvo::Transcoder& ioModel) : mModel(ioModel), mSaved(ioModel.IsStandardFilterSyncEnabled())
    {
        // While the flag is off, OnStandardFilterSettingsChanged returns at once, so the parameter
        // changes it passes on cannot start it again. The saved value, rather than true, is put
        // back so that nested scopes work.
        mModel.SetStandardFilterSyncEnabled(false);
    }
    ~GuardScope() { mModel.SetStandardFilterSyncEnabled(mSaved); }

private:
    Orvo::Transcoder& mModel;
    bool mSaved;
};

Tov::InterfaceRef<Orvo::WidgetPropertyItem> WidgetRowOf(const Orvo::PropertyItemRef& inRow)
{
    return inRow ? inRow.Query<Orvo::WidgetPropertyItem>() : Tov::InterfaceRef<Orvo::WidgetPropertyItem>();
}
} // namespace

VideoParamsView::~VideoParamsView()
{
    mFrameSizeRow = {};
}

// 1 for the video container, 0 for the audio container, 3 for another container or none.
std::uint32_t VideoParamsView::GetMediaType()
{
    const auto& container = GetContainer();
    if (!container) return 3;
    const auto identifier = container->GetIdentifier();
    return identifier == Orvo::ParamIDs::kVideoTabGroup ? 1 : identifier == Orvo::ParamIDs::kAudioTabGroup ? 0 : 3;
}

bool VideoParamsView::Populate()
{
    BuildFromContainer();
    // The order matters: the joint row takes over width and height rows that must already exist,
    // and the lock does nothing without the joint row.
    BuildFrameSizeGroup(false);
    LockToSourceSize();
    Tov::StationUtils::AddListener(GetModelStation(), this);
    return true;
}

void VideoParamsView::ClearItems()
{
    // The reference is counted, so the old row would outlive the cleared list if it were kept.
    mFrameSizeRow = {};
    MediaParamsView::ClearItems();
}

void VideoParamsView::Rebuild()
{
    ClearItems();
    BuildFromContainer();
    // The Video tab always has its frame-size row.
    BuildFrameSizeGroup(true);
    LockToSourceSize();
}

void VideoParamsView::LockToSourceSize()
{
    // Rows built from parameters the encoder made afresh (a preset applied or saved) are unlocked. The preview pane
    // tells the scaling after every refresh, but a window without it (the compact one, the embedded panel) writes
    // the source's size all the same: the rows take it and lock here.
    if (FollowsSourceSize()) OnStandardFilterSettingsChanged(kScaling_MatchSource);
}

void VideoParamsView::Refresh()
{
    // During a drag the rows are not rebuilt here; the base class handles the refresh.
    if (IsDragInProgress()) return MediaParamsView::Refresh();
    {
        const OffWindowScope offWindow(*this);
        Rebuild();
        Layout();
    }
}

void VideoParamsView::HandleMessage(const Tov::Message& inMessage)
{
    if (const auto* changed = inMessage.As<Orvo::StandardFilterSettingsChanged>()) {
        OnStandardFilterSettingsChanged(changed->mValue);
    } else {
        // The base class goes first, since it may remove or replace the width or height row, and
        // the check afterwards must see the rows as they then stand.
        MediaParamsView::HandleMessage(inMessage);
        if (inMessage.Is<Orvo::PropertyChanged>()) KeepFrameSizeGroup();
    }
}

// Leaves a complete joint row alone, breaks up one that lost a member, and builds a new one when
// the old row left the list or both plain rows are present again.
void VideoParamsView::KeepFrameSizeGroup()
{
    const auto& container = GetContainer();
    if (!container) return;
    const auto width = Orvo::FindExporterParam(container, Orvo::ParamIDs::kVideoWidth);
    const auto height = Orvo::FindExporterParam(container, Orvo::ParamIDs::kVideoHeight);
    if (!width || !height) return;
    auto hasRow = [this](std::uint32_t inID) {
        Orvo::PropertyItemRef row;
        return FindItem(inID, row) == 0;
    };
    if (mFrameSizeRow && hasRow(Orvo::kFrameSizeRowID)) {
        const auto& members = mFrameSizeRow->GetChildren();
        // Width first, then height, is the order in which BuildFrameSizeGroup appends them.
        if (members.size() == 2 && members[0]->GetID() == width->GetNumericID() &&
            members[1]->GetID() == height->GetNumericID())
            return;
        // A member left (hidden, or built again as a row of its own): the frame-size row goes, and what stays of
        // width and height stands as plain rows in their places until both are there again.
        RemoveItem(Orvo::kFrameSizeRowID);
        // If height was hidden, width gets a plain row, height is refused by AddParamItem, and
        // BuildFrameSizeGroup below returns for want of a height row. Once height is shown again
        // both have rows, and the joint row is built anew. Width is added first so that height can
        // be placed after it.
        for (const auto& param : {width, height})
            if (!hasRow(param->GetNumericID())) AddParamItem(param, InsertionPointOf(param));
    } else if (!mFrameSizeRow && !(hasRow(width->GetNumericID()) && hasRow(height->GetNumericID()))) {
        return;
    }
    // A frame-size row that left the list with its group goes, and its link button with it.
    mFrameSizeRow = {};
    BuildFrameSizeGroup(true);
    Layout();
}

// Does nothing unless both parameters exist and both have rows. inReseed tells that a joint row is
// being built again, in which case the size saved in the model has to survive.
void VideoParamsView::BuildFrameSizeGroup(bool inReseed)
{
    const auto& container = GetContainer();
    if (!container) return;
    const auto& model = GetModel();
    const auto width = Orvo::FindExporterParam(container, Orvo::ParamIDs::kVideoWidth);
    const auto height = Orvo::FindExporterParam(container, Orvo::ParamIDs::kVideoHeight);
    Orvo::PropertyItemRef widthRow, heightRow;
    if (!width || !height || FindItem(width->GetNumericID(), widthRow) != 0 ||
        FindItem(height->GetNumericID(), heightRow) != 0)
        return;
    std::uint32_t afterWidth = Orvo::kNoRowID;
    // Read before the rows are moved, as the joint row takes the place that width had.
    GetPreviousSiblingID(width->GetNumericID(), afterWidth);
    const auto parent = height->GetParent();
    if (!parent) Tov::ThrowNullInterface();
    // Width and height may stand at the top level of the tab: the frame-size row then goes there too.
    Orvo::PropertyItemRef parentRow;
    // 0 stands for the top level; it is also used when the parent group has no row in the list.
    const std::uint32_t parentID =
        parent == container || FindItem(parent->GetNumericID(), parentRow) != 0 ? 0 : parent->GetNumericID();

    // These are read before Create and written back after it, so that a size the user had is not
    // replaced on a rebuild. When the size matches the source there is nothing of the user's to
    // keep.
    const std::uint32_t savedWidth = model->GetSavedFrameWidth(), savedHeight = model->GetSavedFrameHeight();
    const bool followsSource = model->IsFrameSizeMatchingSource();
    Orvo::PropertyItemRef frameSize;
    Orvo::ConstrainedGroupPropertyItem::Create(frameSize, Orvo::kFrameSizeRowID, &GetContentView(), 0, 0,
                                               GetViewedWidth(), Orvo::kCaptionHeight, model);
    mFrameSizeRow = frameSize;
    if (inReseed && !followsSource) {
        model->SetSavedFrameWidth(savedWidth);
        model->SetSavedFrameHeight(savedHeight);
    }
    model->SetFrameSizePending(false);
    // The existing rows are moved, not rebuilt: widthRow and heightRow hold references that keep
    // them alive between leaving the list and joining the joint row.
    RemoveItem(width->GetNumericID());
    RemoveItem(height->GetNumericID());
    frameSize->AddItem(widthRow, Orvo::kAppendRow);
    frameSize->AddItem(heightRow, Orvo::kAppendRow);
    // If row 20 stood before width, the joint row goes after 20. If width was first, afterWidth is
    // still kNoRowID, which has the same value as kAppendRow and would put the row last, so 0 is
    // passed instead.
    AddItem(parentID, frameSize, afterWidth == Orvo::kNoRowID ? 0 : afterWidth);
    // A row built while the size follows the source is locked as the one it replaces was.
    if (FollowsSourceSize()) frameSize->Disable();
}

// Converts a width in source pixels into output pixels that cover the same picture width. A source
// 1440 wide with a pixel aspect of 4/3 and an output aspect of 1 gives 1440 * 4/3 = 1920. Throws
// when the current source has no sequence.
void VideoParamsView::ScaleWidthToOutputAspect(std::int32_t& ioWidth)
{
    const auto record = GetModel()->GetCurrentSourceRecord();
    if (!record.sequence) Tov::ThrowNullInterface();
    const double sourceAspect = record.sequence->GetPixelAspectRatio().AsDouble();
    // Stays 1 when the aspect parameter is missing, is not a point, or has a component that is not
    // positive, which also rules out a division by zero.
    double outputAspect = 1.0;
    if (const auto aspect = Orvo::FindExporterParam(GetContainer(), Orvo::ParamIDs::kVideoAspect);
        aspect && aspect->GetDataType() == Corv::kExParamType_Point) {
        const auto point = Corv::ExporterParams::GetValueAs<Corv::ParamPoint>(aspect);
        if (point.x > 0 && point.y > 0) outputAspect = double(point.x) / double(point.y);
    }
    // Adding 0.5 before the cast, which cuts off the fraction, rounds a positive width to the
    // nearest whole pixel.
    ioWidth = std::int32_t(ioWidth * sourceAspect / outputAspect + 0.5);
}

bool VideoParamsView::FollowsSourceSize() const
{
    // Without a source (the embedded panel before the host gives one) there is no size to follow yet.
    if (GetModel()->GetCurrentSourceIndex() < 0) return false;
    const auto encoder = GetModel()->GetEncoder();
    const auto filters = encoder ? encoder->GetStandardFilterSettings() : nullptr;
    // Asks the encoder's filter settings for the scaling mode; a missing encoder or missing
    // settings count as not following.
    return filters && filters->GetScalingMode() == kScaling_MatchSource;
}

Tov::InterfaceRef<Orvo::ConstrainedGroupPropertyItem> VideoParamsView::FrameSizeRow() const
{
    return mFrameSizeRow ? mFrameSizeRow.Query<Orvo::ConstrainedGroupPropertyItem>()
                         : Tov::InterfaceRef<Orvo::ConstrainedGroupPropertyItem>();
}

// Has two halves. In match-source mode it writes the source's size into the parameters and locks
// them; in other modes it unlocks them. inPreviousMode matters only at the very end, when there is
// no row for the lock parameter.
void VideoParamsView::OnStandardFilterSettingsChanged(std::uint32_t inPreviousMode)
{
    const auto& model = GetModel();
    if (!GetContainer() || !model->IsStandardFilterSyncEnabled()) return;
    const GuardScope guard(*model);
    const auto& container = GetContainer();
    const auto width = Orvo::FindExporterParam(container, Orvo::ParamIDs::kVideoWidth);
    const auto lock = Orvo::FindExporterParam(container, Orvo::ParamIDs::kFrameSizeLock);
    const auto height = Orvo::FindExporterParam(container, Orvo::ParamIDs::kVideoHeight);
    if (!width || !height) return;
    // Looked up at each step: passing a change on may build the rows, and the frame-size row, again.
    auto rowOf = [&](const Orvo::ParamRef& inParam) {
        Orvo::PropertyItemRef row;
        if (inParam) FindItem(inParam->GetNumericID(), row);
        return row;
    };
    const auto encoder = model->GetEncoder();
    const auto filters = encoder ? encoder->GetStandardFilterSettings() : nullptr;
    if (!filters) return;

    const auto record = model->GetCurrentSourceRecord();
    if (!record.sequence) Tov::ThrowNullInterface();
    const auto frame = record.sequence->GetFrameRect();
    std::int32_t sourceWidth = frame.right - frame.left, sourceHeight = frame.bottom - frame.top;
    // The crop values are insets from each edge, not a rectangle: 1920 x 1080 with 100 off left
    // and right and 80 off the bottom leaves 1720 x 1000.
    if (filters->GetCropEnabled()) {
        std::int32_t left = 0, top = 0, right = 0, bottom = 0;
        filters->GetCropRect(left, top, right, bottom);
        sourceWidth -= left + right;
        sourceHeight -= top + bottom;
    }
    if (!mFrameSizeRow) return;

    // Sets or refreshes a parameter through its widget row; false ends the sequence.
    auto passOn = [&](const Orvo::ParamRef& inParam) {
        // A parameter whose row is gone, or is not a widget row, is not passed on.
        if (!WidgetRowOf(rowOf(inParam))) return false;
        Orvo::NotifyExporterParamChanged(inParam, model);
        return true;
    };
    auto refreshRow = [&](const Orvo::ParamRef& inParam) {
        const auto widgetRow = WidgetRowOf(rowOf(inParam));
        if (!widgetRow) return false;
        Orvo::WidgetPropertyItem::UpdateWidgetFromProperty(*widgetRow, inParam);
        return true;
    };
    auto editor = [](const Orvo::ParamRef& inParam) { return inParam.Query<Corv::IExporterParamEditor>(); };

    if (filters->GetScalingMode() == kScaling_MatchSource) {
        // The width is converted after cropping and before clamping, so the limits apply to the
        // value that is written.
        ScaleWidthToOutputAspect(sourceWidth);
        auto clamp = [](const Orvo::ParamRef& inParam, std::int32_t inValue) {
            Corv::ParamValue<int> minimum, maximum;
            inParam->GetRange(minimum, maximum);
            // The range counts only when both ends are positive. With 128 to 4096 a width of 5000
            // becomes 4096; with a minimum of 0 it stays 5000.
            return minimum.Get() > 0 && maximum.Get() > 0 ? std::clamp(inValue, minimum.Get(), maximum.Get()) : inValue;
        };
        sourceHeight = clamp(height, sourceHeight);
        sourceWidth = clamp(width, sourceWidth);
        // Turned off before the sizes are written, because both numbers come from the source and
        // neither is to be derived from the other.
        model->SetWidthHeightConstraint(false);
        if (const auto frameSize = FrameSizeRow()) {
            frameSize->UpdateLinkButton();
            frameSize->Disable();
        }
        if (width->GetDataType() != Corv::kExParamType_Int || height->GetDataType() != Corv::kExParamType_Int) return;
        if (lock && rowOf(lock)) {
            if (const auto lockEditor = editor(lock)) {
                // The lock parameter is optional, so failing to pass it on does not stop the sizes
                // below, whereas a failure with height or width ends the sequence.
                lockEditor->SetValue(Corv::ParamValue<bool>(true));
                passOn(lock);
            }
        }
        // Height is written and passed on before width. If its row is gone afterwards, width is
        // left as it was.
        for (const auto& [param, value] : {std::pair{height, sourceHeight}, std::pair{width, sourceWidth}}) {
            const auto paramEditor = editor(param);
            if (!paramEditor) return;
            paramEditor->SetValue(Corv::ParamValue<int>(value));
            if (!passOn(param)) return;
        }
        for (const auto& param : {height, width}) {
            const auto paramEditor = editor(param);
            if (!paramEditor) return;
            // Disabling waits until both values are in. The parameter is changed first, since the
            // widget is then updated from it.
            paramEditor->SetDisabled(true);
            if (!refreshRow(param)) return;
        }
        if (lock && WidgetRowOf(rowOf(lock)))
            if (const auto lockEditor = editor(lock)) {
                lockEditor->SetDisabled(true);
                refreshRow(lock);
            }
        return;
    }
    // Whichever road the size takes back, the frame-size row leaves the lock of the source's size.
    if (const auto frameSize = FrameSizeRow()) frameSize->Enable();
    if (lock && rowOf(lock)) {
        // A lock parameter that is not disabled was not locked by the match-source half, so there
        // is nothing to undo.
        if (!lock->IsDisabled()) return;
        // Read before the change is passed on, so the loop below works with the state from before
        // the unlocking.
        const bool locked = Corv::ExporterParams::GetValueAs<bool>(lock);
        const auto lockEditor = editor(lock);
        if (!lockEditor) return;
        lockEditor->SetDisabled(false);
        if (!refreshRow(lock) || !passOn(lock)) return;
        for (const auto& param : {height, width}) {
            // Only a set lock frees width and height. With the lock off, a disabled size stays
            // disabled, but its row is still refreshed and the parameter passed on.
            if (locked && param->IsDisabled()) {
                const auto paramEditor = editor(param);
                if (!paramEditor) return;
                paramEditor->SetDisabled(false);
            }
            if (!refreshRow(param) || !passOn(param)) return;
        }
        return;
    }
    // With no lock row to tell, the previous mode decides. Sizes that are disabled for some other
    // reason stay so unless the mode being left was match source.
    if (inPreviousMode != kScaling_MatchSource) return;
    for (const auto& param : {height, width}) {
        if (!param->IsDisabled()) continue;
        const auto paramEditor = editor(param);
        if (!paramEditor) return;
        paramEditor->SetDisabled(false);
        if (!refreshRow(param) || !passOn(param)) return;
    }
}

} // namespace OrvoUI
