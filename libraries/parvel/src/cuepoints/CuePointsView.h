#pragma once

#include "CuePointCommands.h"
#include "EditableStaticText.h"

#include "Tov/Messaging.h"
#include "Tov/Timecode.h"
#include "Transcoder.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/MultiColumnTree.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <vector>

namespace OrvoUI {

/// The cue-point pane of the Export Settings window: the export's cue points (name, time, type) and the name/value
/// parameters of the selected one, with buttons to add, delete, import and save. Every change goes to the cue-point
/// store of the model's current encoder (the one the export writes) through an undoable command on the model's
/// undoer, so Cancel takes it back. What the view lists is what that store holds.
class CuePointsView final : public kesui::ui::UI_SubView, public Tov::Listener
{
public:
    enum CuePointUpdateType : std::uint32_t { kUpdate_Name = 0, kUpdate_Time = 1, kUpdate_Type = 2 };
    enum ParamUpdateType : std::uint32_t { kParam_Name = 0, kParam_Value = 1 };

    CuePointsView(const kesui::skribo::SupplierInterface* inSupplier,
                  const boost::shared_ptr<Orvo::Transcoder>& inModel);
    ~CuePointsView() override;

    /// The store the export uses now; empty when the model has no encoder.
    Orvo::CuePointStoreRef GetCuePointStore() const;
    float GetSectionHeight() const { return mSectionHeight; }
    const std::vector<Vantry::CuePoint>& GetCuePoints() const { return mCuePoints; }
    std::int32_t GetSelectedIndex() const { return mSelectedIndex; }

    void AddCuePoint();
    void RemoveCuePoints();
    void AddParameter();
    void RemoveParameters();
    void ImportCuePoints();
    /// The chosen file for the tests; empty runs the file dialog.
    void ImportCuePointsFrom(const std::u16string& inPath);
    void SaveCuePoints();
    void SaveCuePointsTo(const std::u16string& inPath);
    void OnCuePointEdited(std::size_t inRow, CuePointUpdateType inKind, const std::u16string& inText,
                          std::uint32_t inType);
    void OnParameterEdited(std::size_t inRow, ParamUpdateType inKind, const std::u16string& inText);
    bool IsDuplicateTime(kesmediatypes::TickTime inTime) const;
    kesui::controls::UI_MultiColumnTree& GetCuePointsList() const { return *mCuePointsList; }
    kesui::controls::UI_MultiColumnTree& GetParameterList() const { return *mParameterList; }

    void HandleMessage(const Tov::Message& inMessage) override;
    void UI_SizeChanged(const kesui::ui::RectF& inBounds) override;

private:
    void RebuildCuePointList();
    void RebuildParameterList();
    void SetUpCuePointRow(kesui::controls::UI_MultiColumnTreeRow& inRow);
    void SetUpParameterRow(kesui::controls::UI_MultiColumnTreeRow& inRow);
    void SetUpAllRows();
    void OnSelectionChanged();
    void OnParameterSelectionChanged();
    void UpdateAddButton();
    void UpdateColumnWidths(const kesui::ui::RectF& inRect);
    void SortIfNeeded();
    /// Puts the list in time order and keeps the selection on the point the user chose.
    void SortKeepingSelection();
    void ReloadFromStore();
    void Post(const Orvo::CommandRef& inCommand);
    std::u16string TimeText(kesmediatypes::TickTime inTime) const;
    Orvo::CuePointStoreSource StoreSource() const;
    void SelectRowAt(int inIndex);

    boost::intrusive_ptr<kesui::controls::UI_MultiColumnTree> mCuePointsList;
    boost::intrusive_ptr<kesui::controls::UI_MultiColumnTree> mParameterList;
    boost::intrusive_ptr<kesui::controls::UI_PictureButton> mImportButton, mSaveButton;
    boost::shared_ptr<Orvo::Transcoder> mModel;
    std::vector<Vantry::CuePoint> mCuePoints;
    std::int32_t mSelectedIndex = -1;
    Tov::Timecode mTimecode;
    boost::intrusive_ptr<kesui::controls::UI_PictureButton> mAddButton, mRemoveButton, mAddParamButton,
        mRemoveParamButton;
    float mSectionHeight = 0;
    bool mSortPending = false;
    bool mShowingDuplicateBox = false;
    kesui::ui::UI_NodeRef mRoot;
};

} // namespace OrvoUI
