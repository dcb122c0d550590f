#pragma once

#include "kesui/controls/ControlView.h"

#include <vector>

namespace kesui::controls {

/// A popup menu of entries; an entry with an empty text is a separator. Its value is the index of the chosen entry,
/// -1 for none. The arrow keys and Space work it.
class UI_Popup : public UI_ControlView
{
public:
    explicit UI_Popup(int inType = 0, bool inUnused = false);
    ~UI_Popup() override;

    void AppendItem(std::u16string inText);
    void InsertItem(std::size_t inIndex, std::u16string inText);
    void DeleteItem(std::size_t inIndex);
    void DeleteAllItems();
    /// Replaces every entry; the value is kept when it still names an entry.
    void SetItems(const std::vector<std::u16string>& inTexts);
    std::size_t GetItemCount() const;
    std::u16string GetItemText(std::size_t inIndex) const;
    void SetItemText(std::size_t inIndex, std::u16string inText);
    /// A disabled item shows greyed and cannot be chosen, by the mouse or by the keys.
    void SetItemEnabled(std::size_t inIndex, bool inEnabled);
    bool IsItemEnabled(std::size_t inIndex) const;
    void SetValue(int inIndex);
    int GetValue() const;
    SizeF UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const override;

private:
    friend class PopupPeerAccess;
    void OnChosen(int inIndex);
    bool mSettingValue = false;
    int mValue = -1;
};

/// A horizontal slider over doubles. Direction 0 and 1 are both horizontal. A drag is kBegin, kContinue per value
/// and kFinish; a key step or a click on the track is kBegin and kFinish.
class UI_Slider : public UI_ControlView
{
public:
    explicit UI_Slider(int inDirection = 0, bool inUnused = false);
    ~UI_Slider() override;

    void SetExtent(double inMinimum, double inMaximum);
    double GetMinimum() const { return mMinimum; }
    double GetMaximum() const { return mMaximum; }
    void SetValue(double inValue);
    double GetValue() const { return mValue; }
    /// False when the node draws the whole slider: the toolkit's groove and handle are then left out.
    void SetDrawsTrack(bool inDraws);
    /// On: a press on the track beside the handle moves the handle there and drags it; off: it moves a page.
    void SetJumpsToPointer(bool inJumps);
    /// On: the value is always a whole number, and each whole number in the extent is a position of its own.
    void SetSnapsToWholeNumbers(bool inSnaps);
    /// Arrows, Page Up and Down, Home and End move the slider; every other key is left to the parent.
    bool UI_DoKeyboardEvent(const ui::KeyboardEvent& inEvent) override;

private:
    friend class SliderPeerAccess;
    void OnPeerValue(int inPosition, bool inDragging);
    int ToPosition(double inValue) const;
    void SetPositions(int inPositions);

    double mMinimum = 0;
    double mMaximum = 100;
    double mValue = 0;
    bool mSettingValue = false;
    bool mDragging = false;
    bool mSnapsToWholeNumbers = false;
    int mPositions = 0;
};

/// A bar that shows how far work has come: 0 to 1, or a moving bar while the amount is not known.
class UI_ProgressBar : public UI_Node
{
public:
    UI_ProgressBar();
    ~UI_ProgressBar() override;

    void SetValue(double inFraction);
    double GetValue() const { return mValue; }
    void SetIndeterminate(bool inIndeterminate);

private:
    double mValue = 0;
};

} // namespace kesui::controls
