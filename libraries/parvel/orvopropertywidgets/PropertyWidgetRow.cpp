/*
 * Arranges one value control as a property row: a label on the left and, where the encoder can
 * follow the source, a box on the right and a placeholder text that stands in for the value. Init
 * receives the value control from its caller, creates the other controls and must succeed before
 * the row is used, because the label and value controls are mostly used untested. SetRect places
 * the controls, and SetState decides which of them are visible or enabled. SetState asks the model
 * anew whether the parameter matches, while the answer to whether it can match is kept in
 * mCanMatch.
 */
#include "Corv/ExporterParam.h"
#include "IOrvoPropertyWidgetImpl.h"
#include "MatchSourceBox.h"
#include "Transcoder.h"
#include "WindowRef.h"
#include "kescore/String.h"
#include "orvowindow/OrvoCheckBoxWindow.h"
#include "orvowindow/OrvoStaticTextWindow.h"

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace Orvo {
namespace {

constexpr char kMatchSourcePlaceholder[] = "$$$/OrvoParvel/MatchSourceParamPaceHolderText=Based On Source";

/// These rows get their match-source handling elsewhere (the frame-size group, the aspect and codec rows).
constexpr std::array<std::u16string_view, 4> kParamsWithoutBox{u"KOVXVideoHeight", u"KOVXVideoWidth",
                                                               u"KOVXVideoAspect", u"KOVXVideoCodec"};

constexpr float kInitialLabelWidth = 100;
constexpr float kLabelGap = 7;
constexpr float kBoxSize = 14;
constexpr float kBoxColumn = 18;
// Used by the first placement in Init only. SetRect later reserves kBoxColumn, which is the 14 of
// the box plus a gap of 4.
constexpr float kInitialBoxColumn = 20;
constexpr std::uint32_t kAlignLeft = 0;
constexpr std::uint32_t kAlignCentre = 1;
constexpr std::uint32_t kAlignRight = 2;

kesui::ui::UI_Node* AsNode(void* inParent)
{
    return static_cast<kesui::ui::UI_Node*>(inParent);
}

class PropertyWidgetRow final : public Tov::UnknownImpl<IOrvoPropertyWidgetImpl>
{
public:
    ~PropertyWidgetRow() override
    {
        // Written out to fix the order: members are otherwise destroyed in reverse order of
        // declaration, which would release mModel before the controls.
        mValueControl.Reset();
        mMatchSourceBox.Reset();
        mPlaceholder.Reset();
        mLabelControl.Reset();
        mModel.reset();
    }

    std::uint32_t Init(OrvoWindow* inValueControl, std::uint32_t inID, void* inParent, const OrvoRect* inRect,
                       const char16_t* inLabel, const char16_t* inToolTip, PropertyWidgetSinkRef inSink,
                       const ExporterParamRef& inParam, TranscoderPtr inModel, bool inShowLabel) override
    {
        // The fields are filled before the optional controls are chosen, because
        // SupportsMatchSource reads the model and the parameter, and the placement below reads
        // mRect.
        mValueControl.Share(inValueControl);
        mID = inID;
        mRect = inRect ? *inRect : OrvoRect{};
        mSink = std::move(inSink);
        mParam = inParam;
        mParent = inParent;
        mShowLabel = inShowLabel;
        mLabelWidth = kInitialLabelWidth;
        mModel = std::move(inModel);

        auto* parent = AsNode(inParent);
        // Made even for a row that shows no label, so that the other methods can use it untested
        // and SetShowLabel can turn the label on later.
        if (const auto result =
                MakeWindow(mLabelControl, [&](auto** out) { return CreateStaticTextWindow(out, inID, parent); })) {
            return result;
        }
        bool placeholderWanted = false;
        // Box and placeholder are decided separately. When the source can be matched and the
        // format supports it, KOVXVideoWidth gets a placeholder but no box; a parameter outside
        // the list gets both, unless matching is forced.
        if (SupportsMatchSource(placeholderWanted)) {
            if (const auto result =
                    MakeWindow(mMatchSourceBox, [&](auto** out) { return CreateCheckBoxWindow(out, inID, parent); })) {
                return result;
            }
        }
        if (placeholderWanted) {
            if (const auto result =
                    MakeWindow(mPlaceholder, [&](auto** out) { return CreateStaticTextWindow(out, inID, parent); })) {
                return result;
            }
            ShowMatchSourceState(IsMatchingSource());
        }
        // SetLabel also writes the label into the label control's tool tip, so SetToolTip has to
        // come second for the given tip to remain.
        SetLabel(inLabel);
        SetToolTip(inToolTip);
        if (mMatchSourceBox) {
            PlaceWindow(*mMatchSourceBox, mRect.right - kInitialBoxColumn, mRect.top, mRect.right, mRect.bottom);
            DescribeMatchSourceBox(*mMatchSourceBox, mLabel);
            mMatchSourceBox->SetChangeCallback(&PropertyWidgetRow::OnMatchSourceChanged, this);
        }
        if (mPlaceholder) {
            mPlaceholder->SetAlignment(kAlignLeft);
            mPlaceholder->SetSecondAlignment(kAlignCentre);
            mPlaceholder->SetText(kescore::Localize(kMatchSourcePlaceholder).c_str());
        }
        PlaceWindow(*mValueControl, mRect.left, mRect.top, mRect.right - (mMatchSourceBox ? kInitialBoxColumn : 0),
                    mRect.bottom);
        mValueControl->SetToolTip(mToolTip.c_str());
        mLabelControl->SetToolTip(mToolTip.c_str());
        mLabelControl->SetAlignment(kAlignRight);
        mLabelControl->SetSecondAlignment(kAlignCentre);
        SetState(kWidgetState_Shown);
        return kWidgetResult_OK;
    }

    // IOrvoPropertyWidget
    std::uint32_t GetID() override { return mID; }
    std::uint32_t Reserved2() override { return mValueControl->Reserved2(); }
    ExporterParamRef SetExporterParam(const ExporterParamRef& inParam) override
    {
        // The caller gets the former parameter back. The answer kept in mCanMatch expires by
        // itself, because the parameter's address is part of its key.
        return std::exchange(mParam, inParam);
    }
    ExporterParamRef GetExporterParam() override { return mParam; }
    TranscoderPtr GetTranscoder() override { return mModel; }

    std::uint32_t SetState(std::uint32_t inState) override
    {
        mState = inState;
        const std::uint32_t shownAndDisabled = inState & (kWidgetState_Shown | kWidgetState_Disabled);
        const bool shown = inState & kWidgetState_Shown;
        // The label is shown and hidden with the row, never greyed.
        mLabelControl->SetState(mShowLabel ? shownAndDisabled & ~kWidgetState_Disabled : 0);
        // Each answer of the encoder searches the whole settings tree: ask once for the row's state.
        const bool paramMatches = IsParamReportedMatching();
        // A reported match ticks the box; without one, its value is left as it is. If the model
        // calls the match fixed, the box stays visible but cannot be changed. mModel needs no test
        // inside, because paramMatches is false without a model.
        if (mMatchSourceBox) {
            std::uint32_t boxState = 0;
            if (shown) {
                boxState = kWidgetState_Shown;
                if (paramMatches) {
                    mMatchSourceBox->SetValue(true);
                    if (mModel->IsParamMatchSourceFixed(Identifier())) boxState |= kWidgetState_Disabled;
                }
            }
            mMatchSourceBox->SetState(boxState);
        }
        // A match shows in one of two ways. If the format supports match source, the value control
        // is hidden and the placeholder takes its place. If not, the value stays visible but
        // disabled: a shown, enabled row then gives its value control shown plus disabled.
        const bool matching = paramMatches && CanMatchAtAll() && mModel->IsMatchSourceSupported();
        if (mPlaceholder) mPlaceholder->SetState(shown && matching ? kWidgetState_Shown : 0);
        if (matching) {
            mValueControl->SetState(0);
        } else {
            mValueControl->SetState(paramMatches ? shownAndDisabled | kWidgetState_Disabled : shownAndDisabled);
        }
        return kWidgetResult_OK;
    }
    std::uint32_t GetState() override { return mState; }

    std::uint32_t SetNotification(PropertyWidgetSinkRef inSink, PropertyWidgetSinkRef* outPrevious) override
    {
        if (outPrevious) *outPrevious = mSink;
        mSink = std::move(inSink);
        return kWidgetResult_OK;
    }
    std::uint32_t GetNotification(PropertyWidgetSinkRef* outSink) override
    {
        if (!outSink) return kWidgetResult_BadArgument;
        *outSink = mSink;
        return kWidgetResult_OK;
    }

    std::uint32_t SetLabel(const char16_t* inText) override
    {
        mLabel = inText ? inText : u"";
        // An empty label leaves the old text on screen; the tool tip follows the label. A label that lost its unit
        // ("Bitrate (kbps)") keeps its space, which must not stand before the colon.
        if (!mLabel.empty()) {
            // "Bitrate " is shown as "Bitrate: ". A label of spaces only has no last character to
            // find and is shown as just ": ". mLabel itself keeps the text as given.
            const auto end = mLabel.find_last_not_of(u' ');
            mLabelControl->SetText((mLabel.substr(0, end == std::u16string::npos ? 0 : end + 1) + u": ").c_str());
        }
        mLabelControl->SetToolTip(mLabel.c_str());
        if (mMatchSourceBox) DescribeMatchSourceBox(*mMatchSourceBox, mLabel);
        return kWidgetResult_OK;
    }
    const char16_t* GetLabel() override { return mLabel.c_str(); }

    std::uint32_t SetToolTip(const char16_t* inText) override
    {
        mToolTip = inText ? inText : u"";
        mLabelControl->SetToolTip(mToolTip.c_str());
        mValueControl->SetToolTip(mToolTip.c_str());
        return kWidgetResult_OK;
    }
    const char16_t* GetToolTip() override { return mToolTip.c_str(); }

    float GetHeight() override { return GetRect().Height(); }

    std::uint32_t SetRect(OrvoRect* ioRect) override
    {
        if (!ioRect) return kWidgetResult_BadArgument;
        mRect = *ioRect;
        const OrvoRect& r = mRect;
        float contentRight = r.right;
        if (mMatchSourceBox) {
            const float height = r.Height();
            // Centres the box by its top edge: in a row 18 high it starts 2 below the top, and in
            // a row of 14 or less right at the top.
            const float top = height > kBoxSize ? r.top + (height - kBoxSize) * 0.5f : r.top;
            PlaceWindow(*mMatchSourceBox, r.right - kBoxSize, top, r.right, r.bottom);
            contentRight = r.right - kBoxColumn;
        }
        // With a left edge of 0 and a label width of 100 the value starts at 107, or at 0 without
        // a label. With a right edge of 400 and a box it ends at 382.
        const float valueLeft = mShowLabel ? r.left + mLabelWidth + kLabelGap : r.left;
        if (mShowLabel) PlaceWindow(*mLabelControl, r.left, r.top, r.left + mLabelWidth, r.bottom);
        PlaceWindow(*mValueControl, valueLeft, r.top, contentRight, r.bottom);
        // The placeholder gets the same area as the value, since SetState shows only one of the
        // two at a time.
        if (mPlaceholder) PlaceWindow(*mPlaceholder, valueLeft, r.top, contentRight, r.bottom);
        return kWidgetResult_OK;
    }
    OrvoRect GetRect() override { return mRect; }

    std::uint32_t SetParent(void* inParent) override
    {
        mParent = inParent;
        mLabelControl->SetParent(inParent);
        mValueControl->SetParent(inParent);
        if (mMatchSourceBox) mMatchSourceBox->SetParent(inParent);
        return kWidgetResult_OK;
    }
    void* GetParent() override { return mParent; }

    std::uint32_t SetShowLabel(bool inShow) override
    {
        // Only the layout follows at once; the label control's own visibility is taken from
        // mShowLabel in the next SetState.
        mShowLabel = inShow;
        return SetRect(&mRect);
    }
    bool GetShowLabel() override { return mShowLabel; }
    std::uint32_t HideLabel() override { return mLabelControl->SetState(0); }
    float GetLabelTextWidth() override { return mLabelControl ? mLabelControl->GetTextWidth() : 0.0f; }
    std::uint32_t SetLabelWidth(float inWidth) override
    {
        mLabelWidth = inWidth;
        return SetRect(&mRect);
    }
    float GetLabelWidth() override { return mLabelWidth; }

    // IOrvoPropertyWidgetImpl
    PropertyRowRef GetSelfRef() override { return PropertyRowRef(this); }
    float GetRightEdge() override
    {
        return mMatchSourceBox ? mMatchSourceBox->GetBounds().right : mValueControl->GetBounds().right;
    }
    std::uint32_t SetCallback(OrvoWindowCallback inCallback, void* inContext) override
    {
        mLabelControl->SetCallback(inCallback, inContext);
        mValueControl->SetCallback(inCallback, inContext);
        return kWidgetResult_OK;
    }

private:
    std::u16string Identifier() const { return mParam->GetIdentifier(); }

    /// The encoder matches nothing it cannot match, so the kept answer spares the search for most rows.
    bool IsParamReportedMatching() const
    {
        // The order matters: the null tests protect the calls after them, and the search for the
        // current match runs only if all the others pass.
        return mModel && mParam && CanParamMatchSource() && mModel->IsParamMatchingSource(Identifier());
    }

    bool CanMatchAtAll() const
    {
        // A forced match counts even without a matchable source. mParam is tested before
        // CanParamMatchSource, which reads its identifier unchecked.
        return mModel && (mModel->HasMatchableSource() || mModel->IsMatchSourceForced()) && mParam &&
               CanParamMatchSource();
    }

    /// Whether the encoder can match the parameter to the source. Asking searches the whole settings tree, and the
    /// answer holds while the parameter, the source and the format's support stay: the row keeps it until one changes.
    bool CanParamMatchSource() const
    {
        // The address stands for the parameter and three flags stand for the model's condition. A
        // different key overwrites the single stored pair, so going back to an earlier parameter
        // asks again.
        const CanMatchKey key{mParam.Get(), mModel->HasMatchableSource(), mModel->IsMatchSourceForced(),
                              mModel->IsMatchSourceSupported()};
        if (!mCanMatch || mCanMatch->first != key) mCanMatch.emplace(key, mModel->CanParamMatchSource(Identifier()));
        return mCanMatch->second;
    }

    /// Whether the row gets a box; outPlaceholderWanted turns true when the row can stand a placeholder in.
    bool SupportsMatchSource(bool& outPlaceholderWanted) const
    {
        // The output is never set to false, so the caller has to start it at false. It is set
        // ahead of the later exits, because those refuse the box but not the placeholder.
        if (!CanMatchAtAll()) return false;
        if (mModel->IsMatchSourceSupported()) outPlaceholderWanted = true;
        if (mModel->IsMatchSourceForced()) return false;
        const auto identifier = Identifier();
        for (const auto excluded : kParamsWithoutBox) {
            if (identifier == excluded) return false;
        }
        return true;
    }

    bool IsMatchingSource() const
    {
        return CanMatchAtAll() && mModel->IsMatchSourceSupported() && mModel->IsParamMatchingSource(Identifier());
    }

    void ShowMatchSourceState(bool inMatching)
    {
        if (!mModel || !mModel->IsMatchSourceSupported()) return;
        // Only the shown bit changes, so a value control that was disabled is still disabled when
        // it comes back.
        const std::uint32_t state = mValueControl->GetState();
        mValueControl->SetState(inMatching ? state & ~kWidgetState_Shown : state | kWidgetState_Shown);
        if (mPlaceholder) mPlaceholder->SetState(inMatching ? kWidgetState_Shown : 0);
    }

    static std::uint32_t OnMatchSourceChanged(OrvoCheckBoxWindow* inBox, void* inContext)
    {
        if (!inBox || !inContext) return 0;
        auto* self = static_cast<PropertyWidgetRow*>(inContext);
        // The model's announcement may rebuild the list that holds this row.
        const PropertyRowRef keepAlive(self);
        // Read once, before the model is told: a SetState that follows from the announcement may
        // tick the box, while the display below has to follow the user's choice.
        const bool checked = inBox->GetValue();
        if (!self->mParam) Tov::ThrowNullInterface();
        // mModel needs no test: Init makes a box only when it has a model, and the row keeps that
        // model until it is destroyed.
        self->mModel->SetParamMatchingSource(self->Identifier(), checked);
        self->ShowMatchSourceState(checked);
        return 0;
    }

    std::uint32_t mID = 0;
    ExporterParamRef mParam;
    std::uint32_t mState = 0;
    PropertyWidgetSinkRef mSink;
    std::u16string mLabel;
    std::u16string mToolTip;
    OrvoRect mRect;
    WindowRef<OrvoWindow> mValueControl;
    bool mShowLabel = false;
    WindowRef<OrvoStaticTextWindow> mLabelControl;
    // Kept only to answer GetParent; the controls get their parent directly.
    void* mParent = nullptr;
    float mLabelWidth = 0;
    WindowRef<OrvoCheckBoxWindow> mMatchSourceBox;
    WindowRef<OrvoStaticTextWindow> mPlaceholder;
    TranscoderPtr mModel;
    using CanMatchKey = std::tuple<const Corv::IExporterParam*, bool, bool, bool>;
    mutable std::optional<std::pair<CanMatchKey, bool>> mCanMatch;
};

} // namespace

PropertyRowRef IOrvoPropertyWidgetImpl::CreateInstance()
{
    // The new row has no controls, parameter or model until its Init is called.
    return Tov::MakeRef<PropertyWidgetRow>();
}

} // namespace Orvo
