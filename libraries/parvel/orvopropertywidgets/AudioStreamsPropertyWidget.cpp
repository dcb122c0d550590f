/*
 * Shows an audio channel configuration as a list of streams that the user can add, remove, give
 * another layout and, in the process scenario, tick. SetChannelConfiguration copies the
 * configuration and makes a row for each stream it can read. An edit changes the rows first;
 * CommitUserEdit then rewrites the copy from them, refreshes numbers and popups, and tells the
 * sink, whose owner fetches the copy. Cell controls are made when a row comes into view, so a
 * row's data must stand without them. Build comes first, because the other calls use the list and
 * buttons it creates.
 */
#include "AudioStreamLayoutChoices.h"
#include "Corv/ExporterParam.h"
#include "Pell/AudioChannelConfiguration.h"
#include "PropertyWidgetImpls.h"
#include "RowWidget.h"
#include "Transcoder.h"
#include "WindowRef.h"
#include "kescore/String.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/MultiColumnTree.h"
#include "kesui/controls/Text.h"
#include "orvowindow/OrvoButtonWindow.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Orvo {
namespace {

using kesui::controls::UI_ChangeMessage;
using kesui::controls::UI_Checkbox;
using kesui::controls::UI_MultiColumnTree;
using kesui::controls::UI_MultiColumnTreeHeaderRow;
using kesui::controls::UI_MultiColumnTreeRow;
using kesui::controls::UI_Popup;
using kesui::controls::UI_StaticText;
using kesui::ui::ChangePhase;
using kesui::ui::RectF;
using kesui::ui::UI_Node;

constexpr float kListRowHeight = 20;
// Used only when the widget picks its own height: 120 for the list, 5 for the gap and 22 for the
// buttons make a row of 147.
constexpr float kListHeight = 120;
constexpr float kButtonGap = 5;
constexpr float kButtonHeight = 22;
constexpr float kButtonWidth = 40;
constexpr float kChannelTextInset = 10;
constexpr float kProcessBoxInset = 5;
constexpr int kToolTipWidth = 400;

// The values index kColumns, mColumnIDs and the cells of a row. Process has to stay last: it is
// the one column that comes and goes, and CreateCells tells the permanent ones by their smaller
// index.
enum Column : std::size_t { kColumn_Stream, kColumn_Layout, kColumn_Channels, kColumn_Process, kColumnCount };

struct ColumnLayout {
    const char* mTitle;
    // Serves as both the starting width and the minimum width.
    float mWidth;
};
constexpr std::array<ColumnLayout, kColumnCount> kColumns{{
    {"$$$/Orvo/Parvel/MultiStreamAudioColumnHeader1=Stream", 60},
    {"$$$/Orvo/Parvel/MultiStreamAudioColumnHeader2=Output Channels", 120},
    {"$$$/Orvo/Parvel/MultiStreamAudioColumnHeader3=Source Channels", 100},
    {"$$$/Orvo/Parvel/MultiStreamAudioColumnHeader4=Process", 60},
}};
// Takes the place of the "Output Channels" title once a configuration in the process scenario
// arrives.
constexpr char kLayoutTitleWhenProcessing[] =
    "$$$/Orvo/Parvel/MultiStreamAudioColumnHeader2Source=Channel Configuration";

// The layout "+" gives a new stream. It is built on first use and shared from then on.
const kesmediatypes::AudioChannelLayout& MonoLayout()
{
    static const auto layout = kesmediatypes::CreateMonoChannelLayout();
    return layout;
}

std::u16string Digits(std::uint64_t inNumber)
{
    return kescore::NumberToString(static_cast<std::int64_t>(inNumber));
}

class AudioStreamsPropertyWidget;
class AudioStreamRow;

/// The list of streams; it knows its widget until the widget goes.
class AudioStreamsTree final : public UI_MultiColumnTree
{
public:
    explicit AudioStreamsTree(AudioStreamsPropertyWidget* inWidget);
    ~AudioStreamsTree() override = default;

    AudioStreamsPropertyWidget* GetWidget() const { return mWidget; }
    /// The widget is gone: no callback reaches it any more.
    void Detach();

private:
    // Not counted: the widget holds the list, so a counted pointer back would keep both alive for
    // ever. Null after Detach.
    AudioStreamsPropertyWidget* mWidget;
};

/// One output stream: its layout, its channel numbers, whether it is processed, and the controls of its cells,
/// made each time the row becomes visible.
class AudioStreamRow final : public UI_MultiColumnTreeRow
{
public:
    // The channel numbers stay 0 until SetStreamInfo, which has to run before the cells show them.
    AudioStreamRow(AudioStreamsTree& inList, kesmediatypes::AudioChannelLayout inLayout)
        : UI_MultiColumnTreeRow(true), mList(&inList), mLayout(std::move(inLayout))
    {
    }
    ~AudioStreamRow() override = default;

    // Stores the values first and then updates whichever controls exist; a row not yet seen has
    // none, and CreateCells later starts from the stored values. The index counts from 0 and the
    // channels from 1, both ends included: index 1 with channels 3 and 4 shows "2" and "3 - 4".
    void SetStreamInfo(std::uint32_t inIndex, std::uint64_t inFirst, std::uint64_t inLast, bool inProcess)
    {
        mStreamIndex = inIndex;
        mFirstChannel = inFirst;
        mLastChannel = inLast;
        mProcess = inProcess;
        if (mNumberText) mNumberText->SetValue(Digits(inIndex + 1));
        if (mChannelText) mChannelText->SetValue(ChannelText());
        if (mProcessBox) mProcessBox->SetValue(inProcess ? UI_Checkbox::kChecked : UI_Checkbox::kUnchecked);
    }

    void CreateCells(bool inWithProcessColumn);
    void LayoutCells();
    void FillLayoutPopup();

    const kesmediatypes::AudioChannelLayout& GetLayout() const { return mLayout; }
    std::size_t GetChannelCount() const { return mLayout.size(); }
    bool GetProcess() const { return mProcess; }
    void SetChoices(std::vector<LayoutChoice> inChoices) { mChoices = std::move(inChoices); }
    UI_Popup* GetLayoutPopup() const { return mLayoutPopup.get(); }
    UI_Checkbox* GetProcessBox() const { return mProcessBox.get(); }

private:
    // A mono stream repeats its number, as in "3 - 3".
    std::u16string ChannelText() const { return Digits(mFirstChannel) + u" - " + Digits(mLastChannel); }
    boost::intrusive_ptr<UI_StaticText> CreateCellText(std::u16string inText);
    void OnLayoutChosen();
    void OnProcessToggled();

    AudioStreamsTree* mList;
    // What StoreStreams writes into the configuration; the popup merely displays it.
    kesmediatypes::AudioChannelLayout mLayout;
    std::uint32_t mStreamIndex = 0;
    std::uint64_t mFirstChannel = 0;
    std::uint64_t mLastChannel = 0;
    bool mProcess = true;
    // The four controls are null until CreateCells has run, and the process box stays null while
    // there is no Process column.
    boost::intrusive_ptr<UI_StaticText> mNumberText;
    boost::intrusive_ptr<UI_StaticText> mChannelText;
    boost::intrusive_ptr<UI_Popup> mLayoutPopup;
    boost::intrusive_ptr<UI_Checkbox> mProcessBox;
    // In popup order, dividers included, so that a popup value is an index into it. Set it before
    // FillLayoutPopup.
    std::vector<LayoutChoice> mChoices;
};

/// The audio channel configuration of an exporter as a list of streams with "+" and "-" below its right end. It
/// has no common row and no label: the list fills the row. It never writes the parameter; its owner reads
/// GetChannelConfiguration after each report.
class AudioStreamsPropertyWidget final : public Tov::UnknownImpl<IOrvoAudioStreamsPropertyWidgetImpl>
{
public:
    // Detaches the list before anything else, so that taking it out of the parent or releasing its
    // rows cannot call back into a half-destroyed widget. The list leaves the parent only if it is
    // still that parent's child.
    ~AudioStreamsPropertyWidget() override
    {
        if (mList) {
            mList->Detach();
            if (auto* parent = static_cast<UI_Node*>(mParent); parent && mList->GetParent() == parent) {
                parent->ChildRemove(mList.get());
            }
        }
        mAddButton.Reset();
        mRemoveButton.Reset();
        mStreamSelection.clear();
        mModel.reset();
        mParam = nullptr;
        mHeader.reset();
        mList.reset();
        mSink = nullptr;
    }

    // Creates the list, its header and the two buttons, and stops with the error code if a button
    // cannot be made. No streams appear yet; they come with SetChannelConfiguration. inID goes to
    // the buttons alone, while GetID answers 0.
    std::uint32_t Build(std::uint32_t inID, void* inParent, OrvoRect& ioRect, const char16_t* inToolTip,
                        PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam, TranscoderPtr inModel,
                        bool inFitHeight)
    {
        mParent = inParent;
        mModel = std::move(inModel);
        mRect = ioRect;
        mFitHeight = inFitHeight;
        mSink = std::move(inSink);
        mParam = inParam;
        // The caller must pass a UI_Node pointer as void*, since the cast cannot check it.
        auto* parent = static_cast<UI_Node*>(inParent);

        mList = kesui::ui::MakeNode<AudioStreamsTree>(this);
        mList->Init(UI_MultiColumnTree::kFlag_FullRowSelection);
        mHeader = kescore::utility::MakeCounted<UI_MultiColumnTreeHeaderRow>(*mList);
        mList->UI_Show();
        mList->UI_SetToolTip(inToolTip ? inToolTip : u"", kToolTipWidth);
        parent->ChildPushBack(mList);
        mHeader->SetShowSortIndicator(false);
        mHeader->SetUserMovableColumns(true, false);
        mHeader->SetUserResizableColumns(true, false);
        SetupColumns();

        // One entry per button: where it is kept, its text and its click handler.
        const std::array<std::tuple<WindowRef<OrvoButtonWindow>*, const char16_t*, OrvoButtonCallback>, 2> buttons{{
            {&mAddButton, u"+", &AudioStreamsPropertyWidget::OnAddStream},
            {&mRemoveButton, u"-", &AudioStreamsPropertyWidget::OnRemoveStream},
        }};
        for (const auto& [button, text, callback] : buttons) {
            if (const auto result =
                    MakeWindow(*button, [&](auto** out) { return CreateButtonWindow(out, inID, parent); })) {
                return result;
            }
            (*button)->SetText(text);
            (*button)->SetClickCallback(callback, this);
            (*button)->SetState(kWidgetState_Shown);
        }
        // State and rectangle come after the loop because both setters dereference the two
        // buttons.
        SetState(kWidgetState_Shown);
        SetRect(&ioRect);
        // The list is still empty: there is nothing to remove.
        mRemoveButton->SetState(kWidgetState_Shown | kWidgetState_Disabled);
        return kWidgetResult_OK;
    }

    // IOrvoPropertyWidget
    std::uint32_t GetID() override { return 0; }
    std::uint32_t Reserved2() override { return 0; }
    ExporterParamRef SetExporterParam(const ExporterParamRef& inParam) override
    {
        // Only stored: the rows follow SetChannelConfiguration, not the parameter.
        mParam = inParam;
        return mParam;
    }
    ExporterParamRef GetExporterParam() override { return mParam; }
    TranscoderPtr GetTranscoder() override { return mModel; }
    std::uint32_t SetState(std::uint32_t inState) override
    {
        mAddButton->SetState(inState);
        mRemoveButton->SetState(inState);
        mList->UI_Show(inState & kWidgetState_Shown);
        mList->UI_SetDisabled(inState & kWidgetState_Disabled);
        // The same state has just gone to both buttons, which would enable "+" on a full
        // configuration and "-" on a single stream. UpdateButtons puts their own conditions back;
        // it is skipped for a hidden or disabled widget because it shows both buttons again.
        if ((inState & kWidgetState_Shown) && !(inState & kWidgetState_Disabled)) UpdateButtons();
        return kWidgetResult_OK;
    }
    std::uint32_t GetState() override
    {
        // Read from the list, because the buttons may be disabled for reasons of their own.
        return (mList->UI_IsShown() ? kWidgetState_Shown : 0) | (mList->UI_IsDisabled() ? kWidgetState_Disabled : 0);
    }
    // Changes nothing: the sink is the one given to Build.
    std::uint32_t SetNotification(PropertyWidgetSinkRef, PropertyWidgetSinkRef*) override { return kWidgetResult_OK; }
    std::uint32_t GetNotification(PropertyWidgetSinkRef* outSink) override
    {
        if (!outSink) return kWidgetResult_BadArgument;
        *outSink = mSink;
        return kWidgetResult_OK;
    }
    std::uint32_t SetLabel(const char16_t*) override { return kWidgetResult_OK; }
    const char16_t* GetLabel() override { return u""; }
    std::uint32_t SetToolTip(const char16_t*) override { return kWidgetResult_OK; }
    const char16_t* GetToolTip() override { return u""; }
    float GetHeight() override { return GetRect().Height(); }
    std::uint32_t SetRect(OrvoRect* ioRect) override
    {
        if (!ioRect) return kWidgetResult_BadArgument;
        // Writes the height back to the caller's rectangle, so that the caller learns how much
        // room the widget took: a top of 10 gives a bottom of 157.
        if (mFitHeight) ioRect->bottom = ioRect->top + kListHeight + kButtonGap + kButtonHeight;
        mRect = *ioRect;
        const auto& r = mRect;
        // The list gets what the gap and the button strip leave: 120 of a height of 147.
        mList->UI_SetLocalRectF({r.left, r.top, r.Width(), r.Height() - kButtonGap - kButtonHeight});
        const float buttonsTop = r.bottom - kButtonHeight;
        // The buttons are placed from the right edge. With the right edge at 400, "+" spans 315 to
        // 355 and "-" spans 360 to 400.
        PlaceWindow(*mAddButton, r.right - 2 * kButtonWidth - kButtonGap, buttonsTop,
                    r.right - kButtonWidth - kButtonGap, r.bottom);
        PlaceWindow(*mRemoveButton, r.right - kButtonWidth, buttonsTop, r.right, r.bottom);
        return kWidgetResult_OK;
    }
    OrvoRect GetRect() override { return mRect; }
    std::uint32_t SetParent(void*) override { return kWidgetResult_OK; }
    void* GetParent() override { return nullptr; }
    std::uint32_t SetShowLabel(bool) override { return kWidgetResult_OK; }
    bool GetShowLabel() override { return true; }
    std::uint32_t HideLabel() override { return kWidgetResult_OK; }
    float GetLabelTextWidth() override { return 0; }
    std::uint32_t SetLabelWidth(float) override { return kWidgetResult_OK; }
    float GetLabelWidth() override { return 0; }

    // IOrvoAudioStreamsPropertyWidget
    std::uint32_t SetChannelConfiguration(const Pell::AudioChannelConfigurationParam& inConfig) override
    {
        // A copy of its own: user edits change this one, and the caller's stays as it was.
        mConfig = inConfig;
        mList->RemoveAllRows();
        // Each stream goes after the one before, as "+" would put it with the last one selected.
        kesmediatypes::AudioChannelLayout layout;
        // Channels are numbered from 1 across all streams: stereo followed by 5.1 gives 1 - 2 and
        // 3 - 8.
        std::uint64_t first = 1;
        std::vector<kesui::controls::UI_MultiColumnTreeRowRef> rows;
        for (std::uint64_t i = 0; i < inConfig.GetStreamCount(); ++i) {
            if (!inConfig.GetStream(i, layout)) continue;
            const auto row = boost::intrusive_ptr<AudioStreamRow>(new AudioStreamRow(*mList, layout));
            // Numbered by the rows made so far, not by i, so that a stream that could not be read
            // leaves no gap. The process flag is provisional; RefreshRows sets it from
            // mStreamSelection.
            row->SetStreamInfo(static_cast<std::uint32_t>(rows.size()), first, first + layout.size() - 1, true);
            first += layout.size();
            rows.push_back(row);
        }
        mList->AppendRows(rows);
        if (const auto count = mList->GetRowCount()) mList->SelectRow(mList->GetRow(count - 1), true, true);
        // Gives the selection one entry per stream before GetStreamSelection fills it; resize puts
        // the fallback only into entries it adds.
        mStreamSelection.resize(mConfig.GetStreamCount(),
                                Pell::AudioChannelConfiguration::kFallbackIfSelectionIsNotSet);
        const bool processing = Pell::AudioChannelConfiguration::GetUseScenario(mConfig) ==
                                Pell::AudioChannelConfigurationParam::kUseScenario_Process;
        if (!processing) {
            // Asked first because an earlier configuration may have taken the column away already.
            if (mList->HasColumn(mColumnIDs[kColumn_Process])) mList->RemoveColumn(mColumnIDs[kColumn_Process]);
        } else {
            Pell::AudioChannelConfiguration::GetStreamSelection(mConfig, mStreamSelection);
            mList->SetColumnTitle(mColumnIDs[kColumn_Layout], kescore::Localize(kLayoutTitleWhenProcessing));
            if (!mList->HasColumn(mColumnIDs[kColumn_Process])) {
                const auto& process = kColumns[kColumn_Process];
                // The appended column has an ID of its own, which must replace the old one, or
                // HasProcessColumn would ask for a column that is gone. Its widths have to be set
                // again as well.
                mColumnIDs[kColumn_Process] = mList->AppendColumn(kescore::Localize(process.mTitle));
                mList->SetColumnMinWidth(mColumnIDs[kColumn_Process], process.mWidth);
                mList->SetColumnWidth(mColumnIDs[kColumn_Process], process.mWidth);
            }
        }
        // The rows in view were filled before the columns settled: give them the cells of the columns there are
        // now.
        for (std::size_t i = 0; i < mList->GetRowCount(); ++i)
            if (RowAt(i).IsShown()) OnRowVisible(RowAt(i));
        RefreshRows();
        mList->ScrollToTop();
        return kWidgetResult_OK;
    }
    // Points at the widget's own copy: it lives no longer than the widget, and its content changes
    // with the next edit.
    const Pell::AudioChannelConfigurationParam* GetChannelConfiguration() override { return &mConfig; }

    // IOrvoAudioStreamsPropertyWidgetImpl
    Tov::InterfaceRef<IOrvoAudioStreamsPropertyWidgetImpl> GetSelfRef() override
    {
        return Tov::InterfaceRef<IOrvoAudioStreamsPropertyWidgetImpl>(this);
    }

    // What the list and its rows call.
    bool HasProcessColumn() const { return mList->HasColumn(mColumnIDs[kColumn_Process]); }
    const Pell::AudioChannelConfigurationParam& Config() const { return mConfig; }
    void OnRowVisible(UI_MultiColumnTreeRow& inRow)
    {
        if (auto* row = dynamic_cast<AudioStreamRow*>(&inRow)) {
            // The order matters: LayoutCells fills the popup, so the choices and the popup itself
            // must exist by then.
            row->SetChoices(BuildLayoutChoices(mConfig, row->GetChannelCount()));
            row->CreateCells(HasProcessColumn());
            row->LayoutCells();
        }
    }
    void OnColumnResized()
    {
        for (std::size_t i = 0; i < mList->GetRowCount(); ++i)
            if (RowAt(i).IsShown()) RowAt(i).LayoutCells();
    }
    void UpdateButtons()
    {
        // Adding needs room for one more channel: a total at or past the limit leaves none.
        const bool full = mConfig.GetTotalChannelCount() >= mConfig.GetMaxNumAudioChannels();
        mAddButton->SetState(full ? kWidgetState_Shown | kWidgetState_Disabled : kWidgetState_Shown);
        // Matches the test in OnRemoveStream: something is selected, and it is not the sole row.
        const bool removable = !mList->GetSelectedRows().empty() && mList->GetRowCount() != 1;
        mRemoveButton->SetState(removable ? kWidgetState_Shown : kWidgetState_Shown | kWidgetState_Disabled);
    }

    /// A user edit of the rows: into the configuration, onto the screen, to the sink.
    void CommitUserEdit()
    {
        // The streams are stored first because RefreshRows takes both the process flags and the
        // channels left for each popup from what StoreStreams wrote. The sink comes last, so that
        // its owner reads a finished configuration and may rebuild the rows.
        StoreStreams();
        RefreshRows();
        NotifyChanged();
    }

    std::size_t RowCount() const { return mList->GetRowCount(); }
    void ScrollRowIntoView(std::size_t inIndex)
    {
        if (inIndex < mList->GetRowCount()) mList->ScrollRowIntoView(mList->GetRow(inIndex));
    }

private:
    // The cast holds because this widget puts nothing but AudioStreamRow objects into the list.
    AudioStreamRow& RowAt(std::size_t inIndex) const { return static_cast<AudioStreamRow&>(*mList->GetRow(inIndex)); }

    void SetupColumns()
    {
        for (std::size_t c = 0; c < kColumnCount; ++c) {
            // Takes over the IDs the list gave its initial columns, so that later calls can name a
            // column by its ID.
            mColumnIDs[c] = mList->GetColumnID(c);
            mList->SetColumnTitle(mColumnIDs[c], kescore::Localize(kColumns[c].mTitle));
            mList->SetColumnMinWidth(mColumnIDs[c], kColumns[c].mWidth);
            mList->SetColumnWidth(mColumnIDs[c], kColumns[c].mWidth);
        }
    }

    void AddStreamRow(const kesmediatypes::AudioChannelLayout& inLayout)
    {
        const auto row = boost::intrusive_ptr<AudioStreamRow>(new AudioStreamRow(*mList, inLayout));
        // Numbers the row as if it stood at the end. When it goes in after a selected row instead,
        // RefreshRows in the caller's CommitUserEdit renumbers them all.
        std::uint64_t first = 1;
        for (std::size_t i = 0; i < mList->GetRowCount(); ++i)
            first += RowAt(i).GetChannelCount();
        row->SetStreamInfo(static_cast<std::uint32_t>(mList->GetRowCount()), first, first + inLayout.size() - 1, true);
        const auto selected = mList->GetSelectedRows();
        if (selected.empty()) {
            mList->AppendRow(row);
        } else {
            mList->InsertRow(row, selected.back());
        }
        // Selecting the new row lets a further "+" continue after it.
        mList->SelectRow(row.get(), true, true);
        mList->ComputeOpenedRowsList();
        mList->LayoutRows();
        mList->UI_Invalidate();
    }

    void RefreshRows()
    {
        // Renumbers the rows from their channel counts in list order: counts of 2, 1 and 6 become
        // 1 - 2, 3 - 3 and 4 - 9.
        std::uint64_t first = 1;
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < mList->GetRowCount(); ++i) {
            auto& row = RowAt(i);
            total += row.GetChannelCount();
            const bool process = i < mStreamSelection.size()
                                     ? bool(mStreamSelection[i])
                                     : Pell::AudioChannelConfiguration::kFallbackIfSelectionIsNotSet;
            row.SetStreamInfo(static_cast<std::uint32_t>(i), first, total, process);
            first = total + 1;
        }
        // Only a row in view has a popup to offer its choices; the others get theirs when they come into view.
        for (std::size_t i = 0; i < mList->GetRowCount(); ++i) {
            auto& row = RowAt(i);
            if (!row.IsShown()) continue;
            // Rebuilt for each visible row, because a change to one stream alters the room of the
            // others. With a limit of 8 and streams of 2 and 4 channels, the first may grow to 8 -
            // 6 + 2 = 4; once the second drops to 1, it may grow to 8 - 3 + 2 = 7.
            row.SetChoices(BuildLayoutChoices(mConfig, row.GetChannelCount()));
            row.FillLayoutPopup();
        }
        UpdateButtons();
        // After the selected rows were removed nothing is selected; the last row takes over, so
        // that "+" and "-" have a row to work from.
        if (mList->GetSelectedRows().empty() && mList->GetRowCount() > 0) {
            mList->SelectRow(mList->GetRow(mList->GetRowCount() - 1), true, true);
        }
    }

    void StoreStreams()
    {
        // A configuration may arrive past its limit (the format changed under it). Every row the user sees must
        // stay in it, so the limit is lifted while the streams are put back.
        const auto limit = mConfig.GetMaxNumAudioChannels();
        mConfig.SetMaxNumAudioChannels(std::numeric_limits<std::uint64_t>::max());
        mConfig.RemoveAllStreams();
        // Rebuilt from the rows rather than patched: each row carries its own flag, so the flags
        // stay with their streams when rows are inserted or removed.
        mStreamSelection.assign(mList->GetRowCount(), false);
        for (std::size_t i = 0; i < mList->GetRowCount(); ++i) {
            mConfig.AppendStream(RowAt(i).GetLayout());
            mStreamSelection[i] = RowAt(i).GetProcess();
        }
        // Comes after the streams are appended, since entry i belongs to stream i.
        Pell::AudioChannelConfiguration::SetStreamSelection(mConfig, mStreamSelection);
        mConfig.SetMaxNumAudioChannels(limit);
    }

    void NotifyChanged()
    {
        // A local reference holds the sink through the call, even if its handler makes the widget
        // let go of its own. An empty sink is skipped.
        PropertyWidgetSinkRef sink;
        GetNotification(&sink);
        if (sink) sink->OnPropertyChanged(PropertyWidgetRef(this));
    }

    static std::uint32_t OnAddStream(OrvoButtonWindow*, void* inContext)
    {
        if (!inContext) return 0;
        const auto self = KeepWidget<AudioStreamsPropertyWidget>(inContext);
        // Tests the limit itself instead of relying on the button's state. One free channel is
        // enough, because the new stream is mono.
        if (self->mConfig.GetTotalChannelCount() >= self->mConfig.GetMaxNumAudioChannels()) return 0;
        self->AddStreamRow(MonoLayout());
        self->CommitUserEdit();
        return 0;
    }
    static std::uint32_t OnRemoveStream(OrvoButtonWindow*, void* inContext)
    {
        if (!inContext) return 0;
        const auto self = KeepWidget<AudioStreamsPropertyWidget>(inContext);
        const auto selected = self->mList->GetSelectedRows();
        // A single stream cannot be removed, so the user's last row stays.
        if (self->mList->GetRowCount() < 2 || selected.empty()) return 0;
        self->mList->RemoveRows(selected);
        self->CommitUserEdit();
        return 0;
    }

    // Not owned; the destructor needs it to take the list out again.
    void* mParent = nullptr;
    OrvoRect mRect;
    bool mFitHeight = false;
    PropertyWidgetSinkRef mSink;
    boost::intrusive_ptr<AudioStreamsTree> mList;
    boost::intrusive_ptr<UI_MultiColumnTreeHeaderRow> mHeader;
    // The Process entry changes when that column is appended anew; it may name a removed column,
    // so ask HasColumn before using it.
    std::array<std::uint32_t, kColumnCount> mColumnIDs{};
    WindowRef<OrvoButtonWindow> mAddButton;
    WindowRef<OrvoButtonWindow> mRemoveButton;
    ExporterParamRef mParam;
    // Held for GetTranscoder; the list does not use it.
    TranscoderPtr mModel;
    Pell::AudioChannelConfigurationParam mConfig;
    // One process flag per stream, in row order.
    std::vector<bool> mStreamSelection;
};

AudioStreamsTree::AudioStreamsTree(AudioStreamsPropertyWidget* inWidget)
    : UI_MultiColumnTree(kColumnCount, kListRowHeight), mWidget(inWidget)
{
    // The callbacks look up mWidget at each call rather than capturing the widget, so clearing
    // that one pointer cuts them all off.
    SetRowVisibilityChangedCallback([this](UI_MultiColumnTreeRow& inRow) {
        if (mWidget) mWidget->OnRowVisible(inRow);
    });
    SetRowsSelectionChangedCallback([this] {
        if (mWidget) mWidget->UpdateButtons();
    });
    SetColumnResizedCallback([this](std::uint32_t) {
        if (mWidget) mWidget->OnColumnResized();
    });
}

void AudioStreamsTree::Detach()
{
    mWidget = nullptr;
    SetRowVisibilityChangedCallback({});
    SetRowsSelectionChangedCallback({});
    SetColumnResizedCallback({});
}

boost::intrusive_ptr<UI_StaticText> AudioStreamRow::CreateCellText(std::u16string inText)
{
    auto text = kesui::ui::MakeNode<UI_StaticText>();
    text->SetFontStyle("Bold");
    text->SetValue(std::move(inText));
    text->UI_Show();
    text->UI_SetBinding(kesui::ui::kBinding_CellFill);
    text->SetTruncation(kesui::ui::kTruncate_Middle);
    return text;
}

void AudioStreamRow::CreateCells(bool inWithProcessColumn)
{
    for (std::size_t c = 0; c < kColumnCount; ++c) {
        // Empties the cells first, because this runs again each time the row comes into view and
        // the controls would otherwise pile up. The Process cell is touched only while its column
        // exists.
        if (c < kColumn_Process || inWithProcessColumn) GetCell(c).ChildRemoveAll();
    }
    mNumberText = CreateCellText(Digits(mStreamIndex + 1));
    mNumberText->SetAlignment(kesui::ui::kAlign_Centre);
    GetCell(kColumn_Stream).ChildPushBack(mNumberText);

    mLayoutPopup = kesui::ui::MakeNode<UI_Popup>(0);
    mLayoutPopup->UI_Show();
    mLayoutPopup->SetWantsKeyboardFocus(true);
    mLayoutPopup->UI_SetBinding(kesui::ui::kBinding_CellFill);
    mLayoutPopup->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
        // Acts on the finished choice alone; the earlier phases of an interaction would otherwise
        // each commit and report an edit.
        if (inMessage.GetPhase() == ChangePhase::kFinish) OnLayoutChosen();
    });
    GetCell(kColumn_Layout).ChildPushBack(mLayoutPopup);

    mChannelText = CreateCellText(ChannelText());
    GetCell(kColumn_Channels).ChildPushBack(mChannelText);

    // Drops the box of an earlier run, so that a row without the column has no stale control to
    // update.
    mProcessBox = nullptr;
    if (!inWithProcessColumn) return;
    auto& cell = GetCell(kColumn_Process);
    mProcessBox = kesui::ui::MakeNode<UI_Checkbox>();
    mProcessBox->SetValue(mProcess ? UI_Checkbox::kChecked : UI_Checkbox::kUnchecked);
    mProcessBox->SetWantsKeyboardFocus(true);
    mProcessBox->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
        if (inMessage.GetPhase() == ChangePhase::kFinish) OnProcessToggled();
    });
    // The size to use when the cell has no draw supplier to measure with. A measured size is
    // rounded up to whole units, so that the box is not cut off: 13.2 becomes 14.
    kesui::ui::SizeF size{50, 14};
    if (const auto* supplier = cell.UI_GetDrawSupplier()) {
        const auto recommended = mProcessBox->UI_GetRecommendedSize(*supplier);
        size = {std::ceil(recommended.width), std::ceil(recommended.height)};
    }
    mProcessBox->UI_SetLocalRectF({kProcessBoxInset, 0, size.width, size.height});
    mProcessBox->UI_SetBinding(kesui::ui::kBinding_CellCentre);
    mProcessBox->UI_Show();
    cell.ChildPushBack(mProcessBox);
    cell.LayoutCell();
}

void AudioStreamRow::LayoutCells()
{
    // Fits a control to its cell, with the inset on both sides: a cell 100 wide with an inset of
    // 10 leaves 80. A control not made yet is skipped.
    const auto fill = [this](std::size_t inColumn, UI_Node* inControl, float inInset) {
        if (!inControl) return;
        auto& cell = GetCell(inColumn);
        const RectF bounds = cell.UI_GetBoundsF();
        inControl->UI_SetLocalRectF({inInset, 0, bounds.width - 2 * inInset, bounds.height});
        cell.LayoutCell();
    };
    fill(kColumn_Stream, mNumberText.get(), 0);
    fill(kColumn_Layout, mLayoutPopup.get(), 0);
    // Refills the popup from mChoices each time the cells are laid out, a column resize included.
    FillLayoutPopup();
    fill(kColumn_Channels, mChannelText.get(), kChannelTextInset);
}

void AudioStreamRow::FillLayoutPopup()
{
    if (!mLayoutPopup) return;
    std::vector<std::u16string> texts;
    // Texts that are empty go in too: leaving the dividers out would shift the popup's values
    // against mChoices.
    for (const auto& choice : mChoices)
        texts.push_back(choice.mText);
    mLayoutPopup->SetItems(texts);
    // The value is -1 when no named choice has exactly this layout, and then no entry is chosen.
    mLayoutPopup->SetValue(ChosenLayoutChoice(mChoices, mLayout));
}

void AudioStreamRow::OnLayoutChosen()
{
    auto* widget = mList ? mList->GetWidget() : nullptr;
    if (!widget || !mLayoutPopup) return;
    const int k = mLayoutPopup->GetValue();
    // Covers a popup with no choice, whose value is -1, as well as a value past the list.
    if (k < 0 || std::size_t(k) >= mChoices.size()) return;
    // The report may rebuild the rows or release the widget: hold both, and find the row again by its place.
    const Tov::InterfaceRef<AudioStreamsPropertyWidget> keepWidget(widget);
    const boost::intrusive_ptr<AudioStreamRow> keepRow(this);
    // Read before the commit, since this row may no longer be in the list afterwards.
    const int index = mList->GetRowIndex(this);
    // Has to be copied before the commit, because RefreshRows replaces mChoices.
    mLayout = mChoices[std::size_t(k)].mLayout;
    widget->CommitUserEdit();
    if (index >= 0 && mList->GetWidget()) widget->ScrollRowIntoView(std::size_t(index));
}

void AudioStreamRow::OnProcessToggled()
{
    auto* widget = mList ? mList->GetWidget() : nullptr;
    if (!widget || !mProcessBox) return;
    const Tov::InterfaceRef<AudioStreamsPropertyWidget> keepWidget(widget);
    // Both are held, as in OnLayoutChosen, because the report may release them while this method
    // still runs.
    const boost::intrusive_ptr<AudioStreamRow> keepRow(this);
    // Only the row's flag is set here; StoreStreams collects it with those of the other rows.
    mProcess = mProcessBox->GetValue() == UI_Checkbox::kChecked;
    widget->CommitUserEdit();
}

} // namespace

// The unnamed argument is not used, as the widget shows no label. With inFitHeight, ioRect comes
// back with the height the widget chose.
PropertyWidgetRef CreateAudioStreamsPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID,
                                                   bool inFitHeight, const char16_t*, const char16_t* inToolTip,
                                                   PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                                                   TranscoderPtr inModel)
{
    return MakePropertyWidget<AudioStreamsPropertyWidget>(inParent, [&](AudioStreamsPropertyWidget& ioWidget) {
        return ioWidget.Build(inID, inParent, ioRect, inToolTip, std::move(inSink), inParam, std::move(inModel),
                              inFitHeight);
    });
}

} // namespace Orvo
