#pragma once

#include "ParamUtils.h"
#include "PropertyItem.h"

#include "Tov/Messaging.h"
#include "kesui/controls/Buttons.h"
#include "orvowindow/OrvoCheckBoxWindow.h"
#include "orvowindow/OrvoWindow.h"

#include <boost/smart_ptr/shared_ptr.hpp>

namespace Orvo {

class Transcoder;

/// The toggle that links width and height; on while the frame keeps its aspect ratio.
class ConstrainedLinkButton : public kesui::controls::UI_LinkButton
{
public:
    explicit ConstrainedLinkButton(boost::shared_ptr<Transcoder> inModel);
    ~ConstrainedLinkButton() override;

    void SetLinked(bool inLinked);
    bool IsLinked() const { return mLinked; }
    void UI_Draw(kesui::skribo::DrawContext& ioContext) override;

private:
    boost::shared_ptr<Transcoder> mModel;
    bool mLinked = false;
};

/// The output frame size as one unit: the width and height rows, a bracket and the link button on their right, and
/// a match-source box when the source can be matched. Made by the Video tab in place of the two rows.
class ConstrainedGroupPropertyItem : public PropertyItem
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("E82C9466-632B-4DA9-9138-5364A29F7113");
    using BaseInterface = PropertyItem;

    ~ConstrainedGroupPropertyItem() override;

    static void Create(PropertyItemRef& outRow, std::uint32_t inID, kesui::ui::UI_Node* inParent, float inX, float inY,
                       float inWidth, float inHeight, const boost::shared_ptr<Transcoder>& inModel);

    void UpdateLinkButton();
    /// The current width and height become the ratio that linked edits keep.
    void KeepCurrentFrameSize();
    void OnLinkToggled();
    void OnMatchSourceChanged(OrvoCheckBoxWindow& inBox);

    std::uint32_t GetKind() override { return kRowKind_FrameSize; }
    float GetLabelWidth() override;
    void SetLabelWidth(float inWidth) override;
    void AddItem(PropertyItemRef inItem, std::uint32_t inAfterID) override;
    void SetPosition(std::uint32_t inDepth, float inY, float inWidth, float inX) override;
    float GetHeight() override;
    bool IsGroup() override { return true; }
    bool IsDisclosed() override { return mDisclosed; }
    void SetDisclosed(bool inDisclosed) override;
    void Show() override;
    void Hide() override;
    void Enable() override;
    void Disable() override;
    void Draw(kesui::skribo::DrawContext& ioContext) override;
    void HideLabel() override;
    std::u16string GetParamIdentifier() override { return ParamIDs::kVideoWidth; }

    ConstrainedLinkButton& GetLinkButton() const { return *mLinkButton; }
    OrvoCheckBoxWindow* GetMatchBox() const { return mMatchBox; }

private:
    void Init(std::uint32_t inID, kesui::ui::UI_Node* inParent, const kesui::ui::RectF& inRect,
              const boost::shared_ptr<Transcoder>& inModel);
    bool WidthFollowsSource() const;
    /// The labels of the width and height rows, for the name of the match-source box.
    std::u16string FrameSizeLabel() const;
    void PlaceLinkButton();
    /// The link button is dead while the row is locked, while both members are disabled or while the size follows
    /// the source.
    void UpdateLinkButtonState();
    static void OnMemberStateChanged(void* inContext);

    boost::intrusive_ptr<ConstrainedLinkButton> mLinkButton;
    kesui::ui::UI_Node* mParentNode = nullptr;
    bool mDisclosed = true;
    OrvoRect mRect;
    Tov::StationID mStation;
    boost::shared_ptr<Transcoder> mModel;
    OrvoCheckBoxWindow* mMatchBox = nullptr;
    float mBracketTop = 0.0f;
    float mBracketBottom = 0.0f;
    /// Disabled as a whole, while the output size follows the source.
    bool mLocked = false;
};

} // namespace Orvo
