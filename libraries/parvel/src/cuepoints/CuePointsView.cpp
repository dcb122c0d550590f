/*
 * Shows the cue points of the current export in one list and the parameters of the selected point
 * in another, and lets the user edit, import and save them. The view works on its own copy,
 * mCuePoints, whose order matches the rows, and posts each edit as an undoable command that
 * changes the encoder's store. Point times count from the start of the source, while mTimecode
 * holds the preview time with the source start time added, so code that goes between the two adds
 * or subtracts that start. Messages from the model's station move the preview time, change the
 * time display or reload the list from a new store.
 */
#include "CuePointsView.h"

#include "MessageBox.h"
#include "Messages.h"
#include "ResourceScope.h"

#include "Tov/Exception.h"
#include "Vantry/EncoderUtils.h"
#include "Vantry/Results.h"
#include "kescore/Error.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kesui/controls/Choices.h"
#include "kesui/dialogs/FileDialogs.h"
#include "kesui/dialogs/MessageBox.h"
#include "kesui/ui/Dialog.h"
#include "kesui/utility/Resources.h"

#include <boost/smart_ptr/weak_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace OrvoUI {

using kesmediatypes::TickTime;
using kesui::controls::UI_MultiColumnTree;
using kesui::controls::UI_MultiColumnTreeRow;
using kesui::ui::RectF;

namespace {

constexpr float kRowHeight = 20;
// The placeholder takes the quoted name of the selected point, or nothing when no point is
// selected; RebuildParameterList fills it in.
const char* const kParamTitle = "$$$/Orvo/Parvel/CuePointParamName=Parameter Names for: @0";

std::u16string Decimal(std::size_t inValue)
{
    // Widening char by char is enough because decimal digits are ASCII.
    const std::string text = std::to_string(inValue);
    return {text.begin(), text.end()};
}

void ByTime(std::vector<Vantry::CuePoint>& ioPoints)
{
    // The sort is stable, so points with equal times keep their order and rows do not swap from
    // one rebuild to the next.
    std::stable_sort(ioPoints.begin(), ioPoints.end(),
                     [](const auto& inA, const auto& inB) { return inA.mTime < inB.mTime; });
}

std::vector<kesui::dialogs::FileDialogFilterInfo> CuePointFilters()
{
    return {{kescore::Localize("$$$/Orvo/Parvel/CuePointFileDescription=Cue Point Files") + u" (*.xml)", u"xml", u""}};
}

/// Neither a cue point nor a parameter comes back once deleted: the question leans towards keeping it, so that
/// Return answers No.
bool ConfirmDelete(kesui::ui::UI_Node& inView, const char* inText)
{
    using namespace kesui::dialogs;
    // Anything but an explicit Yes counts as a refusal.
    return messagebox::Messagebox(inView.UI_GetDrawSupplier(), kescore::Localize("$$$/Orvo/Parvel/Warning=Warning"),
                                  kescore::Localize(inText), kButton_Yes | kButton_No, kButton_No, kIcon_Caution,
                                  inView.UI_GetRootNode()) == kButton_Yes;
}

/// Cue-point files are the user's own documents: both file dialogs open there.
bool RunInDocuments(kesui::dialogs::OS_NavigationDialog& ioDialog, const char* inTitle)
{
    ioDialog.SetTitle(kescore::Localize(inTitle));
    ioDialog.SetDefaultDirectory(kescore::filesupport::Dir::UserDocsDir());
    return ioDialog.RunModal() == kesui::dialogs::OS_NavigationDialog::kResponse_OK;
}

} // namespace

CuePointsView::CuePointsView(const kesui::skribo::SupplierInterface* inSupplier,
                             const boost::shared_ptr<Orvo::Transcoder>& inModel)
    : mModel(inModel)
{
    kescore::Require(inSupplier != nullptr, "inDrawSupplier");
    const auto* resources = GetResourceManager();
    if (!resources) throw Tov::NullInterfaceException();
    mRoot = kesui::ui::UI_NodeBuilder::Build(*resources, "CuePoints");
    const RectF rootRect = mRoot->UI_GetLocalRectF();
    // Sized before the layout joins, so that its bound edges keep the layout's own sizes.
    UI_SetLocalRectF({0, 0, rootRect.width + 30, rootRect.height + rootRect.top + 15});
    ChildPushBack(mRoot);
    // A layout of 400 by 300 at left 0 and top 10 makes the view 430 by 325. The layout then sits
    // at 15, 15, which leaves 15 free on the right and 10 below.
    mRoot->UI_SetLocalRectF({rootRect.left + 15, rootRect.top + 5, rootRect.width, rootRect.height});
    mSectionHeight = mRoot->GetChildCount() > 0 ? mRoot->GetChild(0)->UI_GetLocalRectF().height : 0;

    mCuePointsList = mRoot->GetNodeForID<UI_MultiColumnTree>("CuePointsList");
    mParameterList = mRoot->GetNodeForID<UI_MultiColumnTree>("ParameterList");
    for (const auto& list : {mCuePointsList, mParameterList})
        list->SetHeaderShown(true);
    mCuePointsList->AppendColumn(kescore::Localize("$$$/Orvo/Parvel/CuePointName=Cue Point Name"));
    mCuePointsList->AppendColumn(kescore::Localize("$$$/Orvo/Parvel/Time=Time"));
    mCuePointsList->AppendColumn(kescore::Localize("$$$/Orvo/Parvel/CuePointType=Type"));
    mParameterList->AppendColumn(kescore::Localize(kParamTitle));
    mParameterList->AppendColumn(kescore::Localize("$$$/Orvo/Parvel/CuePointParamValue=Value"));
    // The callbacks capture this as a plain pointer, so the lists must not call them after the
    // view is gone. They find the point or parameter by row index, which is why rows and data have
    // to stay in the same order.
    mCuePointsList->SetRowVisibilityChangedCallback([this](UI_MultiColumnTreeRow& inRow) { SetUpCuePointRow(inRow); });
    mCuePointsList->SetRowsSelectionChangedCallback([this] { OnSelectionChanged(); });
    mParameterList->SetRowVisibilityChangedCallback([this](UI_MultiColumnTreeRow& inRow) { SetUpParameterRow(inRow); });
    mParameterList->SetRowsSelectionChangedCallback([this] { OnParameterSelectionChanged(); });
    // Widths are set by column id, so all the columns have to be appended before this call.
    UpdateColumnWidths(UI_GetBoundsF());

    // Ties a button's id in the layout to the member that keeps it and the method it runs, so that
    // one loop can look up and connect them all.
    struct Button {
        const char* id;
        boost::intrusive_ptr<kesui::controls::UI_PictureButton>* field;
        void (CuePointsView::*handler)();
    };
    for (const Button& b : {Button{"OpenCuePointFile", &mImportButton, &CuePointsView::ImportCuePoints},
                            Button{"SaveCuePointFile", &mSaveButton, &CuePointsView::SaveCuePoints},
                            Button{"AddCuePointBtn", &mAddButton, &CuePointsView::AddCuePoint},
                            Button{"RemoveCuePointBtn", &mRemoveButton, &CuePointsView::RemoveCuePoints},
                            Button{"AddCuePointParamBtn", &mAddParamButton, &CuePointsView::AddParameter},
                            Button{"RemoveCuePointParamBtn", &mRemoveParamButton, &CuePointsView::RemoveParameters}}) {
        *b.field = mRoot->GetNodeForID<kesui::controls::UI_PictureButton>(b.id);
        (*b.field)->NotifyWhenChangedInteractively(
            [this, handler = b.handler](const kesui::controls::UI_ChangeMessage& inMessage) {
                // Acting on the finish phase alone runs the handler once per click and not for the
                // phases before it.
                if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) (this->*handler)();
            });
    }

    // Before the host gives a source there is no store and no time: the list stays empty and takes no points.
    const auto store = GetCuePointStore();
    if (store) store->GetCuePoints(mCuePoints);
    RebuildCuePointList();

    TickTime preview = kesmediatypes::kTime_Zero;
    // Without a source there is no record to read, so mTimecode keeps its default format and the
    // preview time stays zero.
    if (mModel->GetCurrentSourceIndex() >= 0) {
        const auto record = mModel->GetCurrentSourceRecord();
        if (!record.sequence) throw Tov::NullInterfaceException();
        mTimecode.SetFormat(record.timeDisplay, kesmediatypes::GetFrameRateForTimeDisplay(
                                                    record.timeDisplay, record.sequence->GetFrameRate()));
        mModel->GetSourcePreviewTime(std::uint32_t(mModel->GetCurrentSourceIndex()), preview);
    }
    // The source start time is added here and subtracted again wherever a point's own time is
    // needed, as in UpdateAddButton.
    mTimecode.SetTime(preview + mModel->GetSourceStartTime());
    UpdateAddButton();
    mImportButton->UI_SetDisabled(!store);
    mSaveButton->UI_SetDisabled(mCuePoints.empty());
    for (const auto& button : {mRemoveButton, mAddParamButton, mRemoveParamButton})
        button->UI_SetDisabled(true);
    // Last, so that a view that failed to build leaves no listener behind.
    Tov::StationUtils::AddListener(mModel->GetStationID(), this);
}

CuePointsView::~CuePointsView()
{
    // The station was given a plain pointer to this view, so the view has to leave it before it is
    // destroyed.
    Tov::StationUtils::RemoveListener(mModel->GetStationID(), this);
}

// The result is empty while the model has no encoder or the encoder has no store, so callers test
// it before use.
Orvo::CuePointStoreRef CuePointsView::GetCuePointStore() const
{
    const auto encoder = mModel->GetEncoder();
    return encoder ? encoder->GetCuePointStore() : Orvo::CuePointStoreRef();
}

// The source holds the model weakly because the commands that carry it sit in the model's undoer;
// a strong reference would let the model keep itself alive. Once the model is gone the source
// gives an empty store, which Command::Store turns into an exception.
Orvo::CuePointStoreSource CuePointsView::StoreSource() const
{
    // The model may change its encoder (a change of format); every step asks it for the store of the moment.
    return [weak = boost::weak_ptr<Orvo::Transcoder>(mModel)]() -> Orvo::CuePointStoreRef {
        const auto model = weak.lock();
        const auto encoder = model ? model->GetEncoder() : Tov::InterfaceRef<Vantry::IEncoder>();
        return encoder ? encoder->GetCuePointStore() : Orvo::CuePointStoreRef();
    };
}

// This changes the store and the undoer but not mCuePoints or the lists; the caller has to bring
// those in step itself.
void CuePointsView::Post(const Orvo::CommandRef& inCommand)
{
    Orvo::DoAndPost(inCommand, mModel->GetUndoer().get());
}

// Works on a copy of mTimecode to borrow its format without moving the preview time. With a source
// start of one hour, a point at 5 seconds reads as one hour and 5 seconds.
std::u16string CuePointsView::TimeText(TickTime inTime) const
{
    Tov::Timecode text = mTimecode;
    text.SetTime(inTime + mModel->GetSourceStartTime());
    return text.GetString();
}

void CuePointsView::UpdateColumnWidths(const RectF& inRect)
{
    const float x = inRect.width - 30 - 15;
    // The constructor sizes the view before it looks up the lists, so a size change can come while
    // they are still null.
    if (x < 0 || !mCuePointsList) return;
    // The two fixed columns keep 80 and 120 and the name column takes the rest. A view 645 wide
    // leaves 600, so the name gets 400, and the parameter columns get 360 and 240.
    mCuePointsList->SetColumnWidth(mCuePointsList->GetColumnID(0), x - 120 - 80);
    mCuePointsList->SetColumnWidth(mCuePointsList->GetColumnID(1), 80);
    mCuePointsList->SetColumnWidth(mCuePointsList->GetColumnID(2), 120);
    mParameterList->SetColumnWidth(mParameterList->GetColumnID(0), std::ceil(0.6f * x));
    mParameterList->SetColumnWidth(mParameterList->GetColumnID(1), std::ceil(0.4f * x));
}

void CuePointsView::UI_SizeChanged(const RectF& inBounds)
{
    UI_SubView::UI_SizeChanged(inBounds);
    UpdateColumnWidths(inBounds);
}

// Row i stands for mCuePoints[i]. All rows are appended before they are filled, because
// SetUpCuePointRow finds its point through the row's index.
void CuePointsView::RebuildCuePointList()
{
    mCuePointsList->RemoveAllRows();
    for (std::size_t i = 0; i < mCuePoints.size(); ++i)
        mCuePointsList->AppendRow(new UI_MultiColumnTreeRow());
    // A selection past the end is dropped before it is used as an index; with three points, index
    // 3 becomes -1.
    if (mSelectedIndex >= std::int32_t(mCuePoints.size())) mSelectedIndex = -1;
    if (mSelectedIndex >= 0)
        mCuePointsList->SelectRow(mCuePointsList->GetRow(std::size_t(mSelectedIndex)), true, false);
    SetUpAllRows();
    RebuildParameterList();
}

void CuePointsView::SetUpAllRows()
{
    for (std::size_t i = 0; i < mCuePointsList->GetRowCount(); ++i)
        SetUpCuePointRow(*mCuePointsList->GetRow(i));
}

// Fills the cells of one row from its point. It can run many times for the same row, from a
// rebuild or when the row's visibility changes, so the old cell contents are removed first. A row
// without a matching point is left alone.
void CuePointsView::SetUpCuePointRow(UI_MultiColumnTreeRow& inRow)
{
    const int index = mCuePointsList->GetRowIndex(&inRow);
    if (index < 0 || std::size_t(index) >= mCuePoints.size()) return;
    const auto& point = mCuePoints[std::size_t(index)];
    const auto makeText = [&](std::size_t inColumn, const std::u16string& inText, CuePointUpdateType inKind) {
        auto& cell = inRow.GetCell(inColumn);
        cell.ChildRemoveAll();
        auto text = kesui::ui::MakeNode<EditableStaticText>();
        text->SetID(inKind == kUpdate_Name ? "CuePointName" : "CuePointTime");
        text->SetValue(inText);
        text->UI_SetBinding(kesui::ui::kBinding_CellFill);
        text->NotifyWhenChangedInteractively(
            [this, row = &inRow, kind = inKind, node = text.get()](const auto& inMessage) {
                if (inMessage.GetPhase() != kesui::ui::ChangePhase::kFinish) return;
                const int at = mCuePointsList->GetRowIndex(row);
                if (at >= 0) OnCuePointEdited(std::size_t(at), kind, node->GetValue(), 0);
            });
        cell.ChildPushBack(text);
        cell.LayoutCell();
    };
    makeText(0, point.mName, kUpdate_Name);
    makeText(1, TimeText(point.mTime), kUpdate_Time);
    auto& typeCell = inRow.GetCell(2);
    typeCell.ChildRemoveAll();
    auto popup = kesui::ui::MakeNode<kesui::controls::UI_Popup>();
    popup->SetID("CuePointType");
    popup->AppendItem(kescore::Localize("$$$/Orvo/Parvel/CuePointTypeEvent=Event"));
    popup->AppendItem(kescore::Localize("$$$/Orvo/Parvel/CuePointTypeNavigation=Navigation"));
    // The type is used directly as the item index, so the items must stay in this order: 0 is
    // Event, 1 is Navigation.
    popup->SetValue(int(point.mType));
    popup->UI_SetBinding(kesui::ui::kBinding_CellFill);
    popup->NotifyWhenChangedInteractively([this, row = &inRow, node = popup.get()](const auto& inMessage) {
        if (inMessage.GetPhase() != kesui::ui::ChangePhase::kFinish) return;
        const int at = mCuePointsList->GetRowIndex(row);
        // A negative popup value is raised to 0, since the cast to unsigned would turn -1 into a
        // huge type number.
        if (at >= 0) OnCuePointEdited(std::size_t(at), kUpdate_Type, {}, std::uint32_t(std::max(0, node->GetValue())));
    });
    typeCell.ChildPushBack(popup);
    typeCell.LayoutCell();
}

void CuePointsView::RebuildParameterList()
{
    const std::u16string name =
        mSelectedIndex >= 0 ? u"\"" + mCuePoints[std::size_t(mSelectedIndex)].mName + u"\"" : std::u16string();
    // The title is set before the early return, so that clearing the selection also removes the
    // old point's name from it.
    mParameterList->SetColumnTitle(mParameterList->GetColumnID(0), kescore::Localize(kParamTitle, {name}));
    mParameterList->RemoveAllRows();
    if (mSelectedIndex < 0) return;
    for (std::size_t i = 0; i < mCuePoints[std::size_t(mSelectedIndex)].mParameters.size(); ++i)
        mParameterList->AppendRow(new UI_MultiColumnTreeRow());
    for (std::size_t i = 0; i < mParameterList->GetRowCount(); ++i)
        SetUpParameterRow(*mParameterList->GetRow(i));
}

void CuePointsView::SetUpParameterRow(UI_MultiColumnTreeRow& inRow)
{
    const int index = mParameterList->GetRowIndex(&inRow);
    if (mSelectedIndex < 0 || index < 0) return;
    const auto& parameters = mCuePoints[std::size_t(mSelectedIndex)].mParameters;
    if (std::size_t(index) >= parameters.size()) return;
    // The kind doubles as the column number, so the values of kParam_Name and kParam_Value must
    // match the order in which the columns were appended.
    for (const ParamUpdateType kind : {kParam_Name, kParam_Value}) {
        auto& cell = inRow.GetCell(kind);
        cell.ChildRemoveAll();
        auto text = kesui::ui::MakeNode<EditableStaticText>();
        text->SetID(kind == kParam_Name ? "ParameterName" : "ParameterValue");
        text->SetValue(kind == kParam_Name ? parameters[std::size_t(index)].mName
                                           : parameters[std::size_t(index)].mValue);
        text->UI_SetBinding(kesui::ui::kBinding_CellFill);
        text->NotifyWhenChangedInteractively([this, row = &inRow, kind, node = text.get()](const auto& inMessage) {
            if (inMessage.GetPhase() != kesui::ui::ChangePhase::kFinish) return;
            // As with the cue point rows, the index is looked up at the time of the edit, and
            // OnParameterEdited checks it against the point selected then.
            const int at = mParameterList->GetRowIndex(row);
            if (at >= 0) OnParameterEdited(std::size_t(at), kind, node->GetValue());
        });
        cell.ChildPushBack(text);
        cell.LayoutCell();
    }
}

// Times are compared after rounding to frames of kFrameRate_Video1000, so two times that differ by
// a few ticks but fall on the same frame count as the same. The argument is a time from the start
// of the source, like the points' own.
bool CuePointsView::IsDuplicateTime(TickTime inTime) const
{
    const auto frame = [](TickTime inT) { return Vantry::RoundTimeToFrame(inT, kesmediatypes::kFrameRate_Video1000); };
    const auto wanted = frame(inTime);
    return std::any_of(mCuePoints.begin(), mCuePoints.end(),
                       [&](const auto& inPoint) { return frame(inPoint.mTime) == wanted; });
}

void CuePointsView::UpdateAddButton()
{
    // Adding needs a store and a preview time that no point holds yet. The source start time comes
    // off first, because the points do not include it.
    mAddButton->UI_SetDisabled(!GetCuePointStore() ||
                               IsDuplicateTime(mTimecode.GetTime() - mModel->GetSourceStartTime()));
}

void CuePointsView::SelectRowAt(int inIndex)
{
    // An index outside the rows is ignored and leaves the selection as it is.
    if (inIndex < 0 || std::size_t(inIndex) >= mCuePointsList->GetRowCount()) return;
    mCuePointsList->SelectRow(mCuePointsList->GetRow(std::size_t(inIndex)), true, true);
}

void CuePointsView::SortKeepingSelection()
{
    const bool selected = mSelectedIndex >= 0 && std::size_t(mSelectedIndex) < mCuePoints.size();
    // The selected point is remembered by id because sorting changes its index. With the first
    // point selected and moved from 5 to 9 seconds past one at 7, the selection follows it from
    // index 0 to 1.
    const Tov::Guid id = selected ? mCuePoints[std::size_t(mSelectedIndex)].mID : Tov::Guid();
    ByTime(mCuePoints);
    if (selected) {
        const auto found =
            std::find_if(mCuePoints.begin(), mCuePoints.end(), [&](const auto& inPoint) { return inPoint.mID == id; });
        mSelectedIndex = found == mCuePoints.end() ? -1 : std::int32_t(found - mCuePoints.begin());
    }
    RebuildCuePointList();
}

void CuePointsView::SortIfNeeded()
{
    // Time edits merely set the flag, because they run inside a callback of a cell in the list,
    // and a rebuild would remove that cell while its callback is still running.
    if (!mSortPending) return;
    mSortPending = false;
    SortKeepingSelection();
}

void CuePointsView::AddCuePoint()
{
    // The insertion search below relies on points in time order, so a pending sort has to happen
    // first.
    SortIfNeeded();
    Vantry::CuePoint point;
    point.mName = kescore::Localize("$$$/Orvo/Parvel/CuePointDefaultName=Cue Point");
    point.mTime = mTimecode.GetTime() - mModel->GetSourceStartTime();
    const auto command =
        boost::intrusive_ptr<Orvo::AddCuePointCommand>(new Orvo::AddCuePointCommand(StoreSource(), point));
    Post(command);
    // The store gave the id to the command's copy of the point. Without taking it over, later
    // edits or a removal of this point would not name the one in the store.
    point.mID = command->GetId();
    // Finds the first point that is not earlier than the new one. With points at 2, 5 and 9
    // seconds, a new one at 7 gets index 2, and its row goes in after row 1; for index 0 there is
    // no earlier row and null is passed.
    const auto at =
        std::find_if(mCuePoints.begin(), mCuePoints.end(), [&](const auto& inP) { return !(inP.mTime < point.mTime); });
    const int index = int(at - mCuePoints.begin());
    mCuePoints.insert(at, point);
    const kesui::controls::UI_MultiColumnTreeRowRef row(new UI_MultiColumnTreeRow());
    mCuePointsList->InsertRow(row, index > 0 ? mCuePointsList->GetRow(std::size_t(index - 1)) : nullptr);
    // The insertion shifted the later rows, and the new one is still empty, so all rows are filled
    // again from their current indices.
    SetUpAllRows();
    mCuePointsList->SelectRow(row.get(), true, true);
    mSaveButton->UI_SetDisabled(false);
    // The new point now holds the preview time, so a second one cannot go there.
    mAddButton->UI_SetDisabled(true);
}

void CuePointsView::RemoveCuePoints()
{
    const auto selected = mCuePointsList->GetSelectedRows();
    if (selected.empty()) return;
    if (!ConfirmDelete(*this, "$$$/Orvo/Parvel/CuePointsDeleteWarning=Are you sure you want to delete this cue point? "
                              "This action is not undoable."))
        return;
    // A new format may have reloaded the list while the question was open: its rows are new, so the selection is
    // read again rather than trusting the rows chosen before.
    const auto chosen = mCuePointsList->GetSelectedRows();
    if (chosen.empty()) return;
    const int index = mCuePointsList->GetRowIndex(chosen.front());
    if (index < 0 || std::size_t(index) >= mCuePoints.size()) return;
    // The command copies the point, so it has to be made before the erase below.
    Post(new Orvo::RemoveCuePointCommand(StoreSource(), mCuePoints[std::size_t(index)]));
    mCuePoints.erase(mCuePoints.begin() + index);
    mSelectedIndex = -1;
    mSortPending = false;
    ByTime(mCuePoints);
    RebuildCuePointList();
    // The selection moves to the point that took the removed one's place, or to the last one:
    // removing index 2 of three leaves two points and selects index 1. With no points left there
    // is no row to select, so OnSelectionChanged is called directly to clear the parameters and
    // disable the buttons.
    if (!mCuePoints.empty())
        SelectRowAt(std::min(index, int(mCuePoints.size()) - 1));
    else
        OnSelectionChanged();
    UpdateAddButton();
    mSaveButton->UI_SetDisabled(mCuePoints.empty());
}

void CuePointsView::AddParameter()
{
    if (mSelectedIndex < 0) return;
    auto& point = mCuePoints[std::size_t(mSelectedIndex)];
    // The state before the edit is copied first, because point refers into mCuePoints and is
    // changed in place; the command needs both states for its undo.
    const Vantry::CuePoint old = point;
    // The number is the count before the addition, so a point with two parameters gets Name_2 and
    // Value_2.
    const std::u16string n = Decimal(point.mParameters.size());
    point.mParameters.push_back({kescore::Localize("$$$/Orvo/Parvel/CuePointParamNameDefault=Name_@0", {n}),
                                 kescore::Localize("$$$/Orvo/Parvel/CuePointParamValueDefault=Value_@0", {n})});
    Post(new Orvo::UpdateCuePointCommand(StoreSource(), old, point));
    RebuildParameterList();
}

void CuePointsView::RemoveParameters()
{
    const auto selected = mParameterList->GetSelectedRows();
    if (mSelectedIndex < 0 || selected.empty()) return;
    const bool confirmed = ConfirmDelete(*this, "$$$/Orvo/Parvel/CuePointParamsDeleteWarning=Are you sure you want "
                                                "to delete this parameter? This action is not undoable.");
    // A new format may have reloaded the list while the question was open.
    if (!confirmed || mSelectedIndex < 0 || std::size_t(mSelectedIndex) >= mCuePoints.size()) return;
    // The reference is taken only after the question has closed, since a reload in the meantime
    // would replace the points it refers to.
    auto& point = mCuePoints[std::size_t(mSelectedIndex)];
    const auto chosen = mParameterList->GetSelectedRows();
    if (chosen.empty()) return;
    const int index = mParameterList->GetRowIndex(chosen.front());
    if (index < 0 || std::size_t(index) >= point.mParameters.size()) return;
    const Vantry::CuePoint old = point;
    point.mParameters.erase(point.mParameters.begin() + index);
    Post(new Orvo::UpdateCuePointCommand(StoreSource(), old, point));
    RebuildParameterList();
    // Selects the parameter that moved up, or the last one: removing index 1 of two selects index
    // 0. Once the last parameter is gone, next is -1 and nothing is selected.
    const int next = std::min(index, int(point.mParameters.size()) - 1);
    if (next >= 0) mParameterList->SelectRow(mParameterList->GetRow(std::size_t(next)), true, true);
}

void CuePointsView::OnSelectionChanged()
{
    const auto selected = mCuePointsList->GetSelectedRows();
    const int index = selected.empty() ? -1 : mCuePointsList->GetRowIndex(selected.front());
    // No selection, or a row without a point, clears everything that depends on a selected point.
    // The index is reset before the parameter list is rebuilt, because the rebuild reads it.
    if (index < 0 || std::size_t(index) >= mCuePoints.size()) {
        mSelectedIndex = -1;
        for (const auto& button : {mRemoveButton, mAddParamButton, mRemoveParamButton})
            button->UI_SetDisabled(true);
        RebuildParameterList();
        UpdateAddButton();
        return;
    }
    mRemoveButton->UI_SetDisabled(false);
    mAddParamButton->UI_SetDisabled(false);
    mSelectedIndex = index;
    RebuildParameterList();
    // The selected point already holds its time, so adding is turned off before that time is
    // announced. The message carries the time from the start of the source, without the start time
    // that mTimecode includes.
    mAddButton->UI_SetDisabled(true);
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(),
                                        Orvo::CuePointTimeChanged(mCuePoints[std::size_t(index)].mTime));
}

void CuePointsView::OnParameterSelectionChanged()
{
    mRemoveParamButton->UI_SetDisabled(mParameterList->GetSelectedRows().empty());
}

// Applies one finished edit of a name, type or time to the point and posts it with the state
// before and after. A time is checked for validity, range and duplicates; one that fails leaves
// the point's old time in place.
void CuePointsView::OnCuePointEdited(std::size_t inRow, CuePointUpdateType inKind, const std::u16string& inText,
                                     std::uint32_t inType)
{
    if (inRow >= mCuePoints.size()) return;
    auto& point = mCuePoints[inRow];
    const Vantry::CuePoint old = point;
    if (inKind == kUpdate_Name)
        point.mName = inText;
    else if (inKind == kUpdate_Type)
        point.mType = inType;
    else {
        // Parsing into a copy keeps the preview time in mTimecode untouched.
        Tov::Timecode parsed = mTimecode;
        parsed.SetTime(inText);
        // Before the first source (a format chosen then makes the store) there is no span to keep the time in.
        TickTime span = kesmediatypes::kTime_Zero;
        if (mModel->GetCurrentSourceIndex() >= 0) {
            const auto record = mModel->GetCurrentSourceRecord();
            span = record.outPoint - record.inPoint;
        }
        const TickTime start = mModel->GetSourceStartTime();
        bool accepted = parsed.GetTime().IsValid();
        // Both ends are allowed. With a start of 10 seconds and a span of 60, typed times from 10
        // to 70 pass, and 25 is stored as 15. A span of zero skips the range check.
        if (accepted && span != kesmediatypes::kTime_Zero)
            accepted = !(parsed.GetTime() < start) && !(parsed.GetTime() > start + span);
        // A text that is no time gives no time to reckon with.
        const TickTime time = accepted ? parsed.GetTime() - start : old.mTime;
        // The point being edited is itself in mCuePoints, so its unchanged time would be found as
        // a duplicate; the comparison with the old time prevents that.
        if (accepted && time != old.mTime && IsDuplicateTime(time)) {
            if (!mShowingDuplicateBox) {
                // Should another edit finish while the box is open, the flag keeps a second box
                // from opening; that edit is refused all the same.
                mShowingDuplicateBox = true;
                Dialogs::ShowMessageBox(UI_GetDrawSupplier(), UI_GetRootNode(),
                                        kescore::Localize("$$$/OrvoParvel/GeneralCaption=Orvo"),
                                        kescore::Localize("$$$/Orvo/Parvel/CuePointOverwriteWarningText=The cue point "
                                                          "time cannot be the same as an existing cue point."),
                                        Dialogs::kButtons_OK, Dialogs::kIcon_Error);
                mShowingDuplicateBox = false;
            }
            accepted = false;
        }
        if (accepted) {
            point.mTime = time;
            Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::CuePointTimeChanged(time));
            // At either end of the list the point is compared with itself, which never asks for a
            // sort because its time is already the new one. With points at 2, 5 and 9 seconds,
            // moving the middle one to 10 puts it after its successor and marks the sort as
            // pending.
            const TickTime before = mCuePoints[inRow > 0 ? inRow - 1 : 0].mTime;
            const TickTime after = mCuePoints[inRow + 1 < mCuePoints.size() ? inRow + 1 : mCuePoints.size() - 1].mTime;
            if (before > time || after < time) mSortPending = true;
        }
        // The cell is written again in both cases: an accepted time appears in the usual format,
        // and a refused text gives way to the old time.
        if (auto* row = mCuePointsList->GetRow(inRow))
            if (auto* cell = dynamic_cast<EditableStaticText*>(
                    row->GetCell(1).GetChildCount() ? row->GetCell(1).GetChild(0) : nullptr))
                cell->SetValue(TimeText(point.mTime));
    }
    Post(new Orvo::UpdateCuePointCommand(StoreSource(), old, point));
}

void CuePointsView::OnParameterEdited(std::size_t inRow, ParamUpdateType inKind, const std::u16string& inText)
{
    if (mSelectedIndex < 0) return;
    auto& point = mCuePoints[std::size_t(mSelectedIndex)];
    // The row index comes from the list, so it is checked against the parameters of the point
    // selected now.
    if (inRow >= point.mParameters.size()) return;
    const Vantry::CuePoint old = point;
    (inKind == kParam_Name ? point.mParameters[inRow].mName : point.mParameters[inRow].mValue) = inText;
    Post(new Orvo::UpdateCuePointCommand(StoreSource(), old, point));
}

void CuePointsView::ImportCuePoints()
{
    kesui::dialogs::OS_FileOpenDialog dialog(UI_GetRootNode(), CuePointFilters(), 0, 4);
    if (!RunInDocuments(dialog, "$$$/Orvo/Parvel/CuePointLoadDlgKey=Load Cue Points File")) return;
    ImportCuePointsFrom(dialog.GetSelectedPath());
}

void CuePointsView::ImportCuePointsFrom(const std::u16string& inPath)
{
    const auto store = GetCuePointStore();
    if (!store) throw Tov::NullInterfaceException();
    std::vector<Vantry::CuePoint> previous;
    // The previous points come from the store and not from mCuePoints, which may have been sorted
    // by time, so that undo can put them back in the store's own order.
    store->GetCuePoints(previous);
    const std::int32_t result = Orvo::DoAndPost(new Orvo::ReadCuePointsFromFileCommand(StoreSource(), inPath, previous),
                                                mModel->GetUndoer().get());
    // Reloading whatever the result keeps the list equal to the store, and doing it before the
    // message box means the user already sees the outcome behind the warning.
    ReloadFromStore();
    if (result != Tov::kResult_OK) {
        const char* text =
            result == Vantry::kResult_Vantry_CuePointsDiscarded
                ? "$$$/Orvo/Parvel/CuePoints/CuePointOutOfTimeRange=Some loaded cue points were discarded "
                  "because they are at invalid times for a clip of this duration."
                : "$$$/Orvo/Parvel/CuePoints/CuePointFileInvalidError=The xml cue point file could not be "
                  "loaded because it is invalid.";
        Dialogs::ShowMessageBox(UI_GetDrawSupplier(), UI_GetRootNode(),
                                kescore::Localize("$$$/Orvo/Parvel/Warning=Warning"), kescore::Localize(text),
                                Dialogs::kButtons_OK, Dialogs::kIcon_Question);
    }
}

// Replaces the view's copy by what the store holds now, in time order. The old selection and any
// pending sort refer to the previous points, so both are dropped. Without a store the list ends up
// empty and saving is disabled.
void CuePointsView::ReloadFromStore()
{
    mCuePoints.clear();
    if (const auto store = GetCuePointStore()) store->GetCuePoints(mCuePoints);
    ByTime(mCuePoints);
    mSortPending = false;
    mSelectedIndex = -1;
    RebuildCuePointList();
    OnSelectionChanged();
    mSaveButton->UI_SetDisabled(mCuePoints.empty());
}

void CuePointsView::SaveCuePoints()
{
    kesui::dialogs::OS_FileSaveAsDialog dialog(UI_GetRootNode(), CuePointFilters(), 0, u"", 0xE);
    if (!RunInDocuments(dialog, "$$$/Orvo/Parvel/CuePointSaveDlgKey=Save Cue Points File")) return;
    SaveCuePointsTo(dialog.GetSelectedPath());
}

void CuePointsView::SaveCuePointsTo(const std::u16string& inPath)
{
    const auto store = GetCuePointStore();
    if (!store) throw Tov::NullInterfaceException();
    // The store writes the file, not the view; edits reach it as they are posted, so nothing has
    // to be copied over first.
    if (Tov::Failed(store->WriteToFile(inPath)))
        Dialogs::ShowError(*this,
                           kescore::Localize("$$$/Orvo/Parvel/CuePointSaveFailed=The cue point file could not be "
                                             "saved."));
}

void CuePointsView::HandleMessage(const Tov::Message& inMessage)
{
    if (const auto* time = inMessage.As<Orvo::PreviewTimeChanged>()) {
        // The value is taken as it comes, with the source start time included, because
        // UpdateAddButton subtracts that start before it looks for a duplicate.
        mTimecode.SetTime(time->mValue);
        UpdateAddButton();
    } else if (const auto* display = inMessage.As<Orvo::PreviewTimeDisplayChanged>()) {
        // Cell texts and typed times both work on copies of mTimecode, so from here on they are
        // written and parsed in the new format.
        mTimecode.SetFormat(display->mTimeDisplay,
                            kesmediatypes::GetFrameRateForTimeDisplay(display->mTimeDisplay, display->mFrameRate));
    } else if (inMessage.Is<Orvo::SelectedNewFormat>() || inMessage.Is<Orvo::FormatChanged>()) {
        // A new format brings a new encoder and store: show what the export will write.
        ReloadFromStore();
    }
}

} // namespace OrvoUI
