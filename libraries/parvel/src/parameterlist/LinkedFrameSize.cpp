// The integer handler: a plain number, or one side of a linked width and height that keeps the saved ratio.
#include "WidgetHandlers.h"

#include "MessageBox.h"
#include "Messages.h"
#include "Transcoder.h"

#include "kescore/Error.h"
#include "kescore/String.h"

#include <cmath>

namespace Orvo {

namespace {

// Halves go up, below zero too: 2.5 becomes 3 and -2.5 becomes -2.
std::int32_t RoundHalfUp(double inValue)
{
    return std::int32_t(std::floor(inValue + 0.5));
}

// One side of the frame with the editor that writes its value. FindDimension throws rather than
// return a pair with either half missing.
struct Dimension {
    ParamRef param;
    ParamEditorRef editor;
};

/// The state of one linked edit.
class LinkedEdit
{
public:
    // inOld must be read before the new value is stored. It belongs to the edited side, so PutBack
    // may only be given that side.
    LinkedEdit(const boost::shared_ptr<Transcoder>& inModel, const ParamRef& inContainer, Dimension inEdited,
               std::int32_t inOld, bool inEditedHasRange)
        : mModel(inModel), mContainerID(inContainer->GetIdentifier()), mEdited(std::move(inEdited)), mOld(inOld),
          mEditedHasRange(inEditedHasRange)
    {
    }

    // The edited side's range decides whether there is a check at all; the limits themselves come
    // from the other side. Both ends count. The comparison is unsigned, so a candidate of -1 turns
    // into 4294967295 and fails against any maximum below that.
    bool Accepts(const Dimension& inOther, std::int32_t inCandidate) const
    {
        if (!mEditedHasRange) return true;
        Corv::ParamValue<int> minimum, maximum;
        inOther.param->GetRange(minimum, maximum);
        const auto candidate = std::uint32_t(inCandidate);
        return std::uint32_t(minimum.Get()) <= candidate && candidate <= std::uint32_t(maximum.Get());
    }
    // The encoder answers through the two flags, so RefreshIfAsked and FullUpdate mean something
    // only after this call.
    void Tell(const ParamRef& inParam)
    {
        mModel->GetEncoder()->ParamChanged(mContainerID, inParam->GetIdentifier(), &mRefresh, &mFull);
    }
    void RefreshIfAsked()
    {
        if (!mRefresh) return;
        RefreshParamsChangedByEncoder(mContainerID, mModel);
        SetNotifyOnce(false);
    }
    // The encoder is told again after the old value is written, because it has already heard of
    // the new one or may hold settings derived from it.
    void PutBack(const Dimension& inDimension)
    {
        inDimension.editor->SetValue(Corv::ParamValue<int>(mOld));
        Tell(inDimension.param);
    }
    // The rebuild is posted to the UI thread, not run here, so the handler can return to the
    // widget that called it first.
    void RebuildViews()
    {
        Tov::StationUtils::PostMessageToUIThread(mModel->GetStationID(), UpdateAllSettings(), true);
        SetNotifyOnce(false);
    }
    // UpdateProperty has already stored the new value, so refusing means undoing. The old value
    // goes back before the message appears, and the views are rebuilt last so that the number
    // field shows it again.
    void Refuse()
    {
        PutBack(mEdited);
        OrvoUI::Dialogs::ShowStopMessage(
            kescore::Localize("$$$/OrvoParvel/GeneralCaption=Orvo"),
            kescore::Localize("$$$/OrvoParvel/IncorrectFrameSize=Frame dimension not supported. Please check "
                              "that both width/height values are within limits."));
        RebuildViews();
    }
    // Sent for the side the user did not type in, whose widget still shows its former number.
    void AnnounceChanged(const ParamRef& inParam)
    {
        Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), PropertyChanged(inParam->GetNumericID()));
    }
    bool FullUpdate() const { return mFull; }
    const Dimension& Edited() const { return mEdited; }

private:
    boost::shared_ptr<Transcoder> mModel;
    std::u16string mContainerID;
    Dimension mEdited;
    std::int32_t mOld;
    bool mEditedHasRange;
    bool mRefresh = false;
    bool mFull = false;
};

// Throws when the container has no such parameter, so callers use the result without a check.
Dimension FindDimension(const ParamRef& inContainer, const std::u16string& inIdentifier)
{
    const auto param = FindExporterParam(inContainer, inIdentifier);
    if (!param) Tov::ThrowNullInterface();
    return {param, EditorOf(param)};
}

// With a saved size of 1920 by 1080 the ratio is 0.5625: a width of 1280 gives a height of 720,
// and 1281 gives 720.5625, rounded to 721. The candidate is tested before the encoder hears of
// either side, so a refusal leaves the height untouched.
void EditWidth(LinkedEdit& ioEdit, const ParamRef& inContainer, std::int32_t inNew, double inHeightPerWidth)
{
    const auto height = FindDimension(inContainer, ParamIDs::kVideoHeight);
    const std::int32_t candidate = RoundHalfUp(inHeightPerWidth * inNew);
    if (!ioEdit.Accepts(height, candidate)) return ioEdit.Refuse();
    ioEdit.Tell(ioEdit.Edited().param);
    ioEdit.RefreshIfAsked();
    height.editor->SetValue(Corv::ParamValue<int>(candidate));
    ioEdit.Tell(height.param);
    ioEdit.RefreshIfAsked();
    ioEdit.AnnounceChanged(height.param);
}

// Works like EditWidth with the inverse ratio, but also checks after each Tell whether the encoder
// asked for a full update. If it did, the old height goes back and the views are rebuilt instead
// of refreshed.
void EditHeight(LinkedEdit& ioEdit, const ParamRef& inContainer, std::int32_t inNew, double inWidthPerHeight,
                const boost::shared_ptr<Transcoder>& inModel)
{
    const auto width = FindDimension(inContainer, ParamIDs::kVideoWidth);
    const std::int32_t candidate = RoundHalfUp(inNew * inWidthPerHeight);
    if (!ioEdit.Accepts(width, candidate)) return ioEdit.Refuse();
    ioEdit.Tell(ioEdit.Edited().param);
    // Stopping here leaves the width as it was, since its editor has not been written yet.
    if (ioEdit.FullUpdate()) {
        ioEdit.PutBack(ioEdit.Edited());
        return ioEdit.RebuildViews();
    }
    ioEdit.RefreshIfAsked();
    width.editor->SetValue(Corv::ParamValue<int>(candidate));
    ioEdit.Tell(width.param);
    if (ioEdit.FullUpdate()) {
        // The height is looked up afresh from the model's current multigroup. The old value held
        // by the edit is a height here, so it fits this parameter.
        const auto height = FindExporterParam(inModel->GetCurrentMultiGroup(), ParamIDs::kVideoHeight);
        if (!height) Tov::ThrowNullInterface();
        ioEdit.PutBack({height, EditorOf(height)});
        return ioEdit.RebuildViews();
    }
    ioEdit.RefreshIfAsked();
    ioEdit.AnnounceChanged(width.param);
}

} // namespace

// Stores the clamped number first, then decides whether the other side of the frame has to follow.
// Parameters with a value list go to the list handler; a null parameter passes that test and is
// caught by the Require below it.
void WidgetHandler<Corv::kExParamType_Int>::UpdateProperty(const ParamRef& inParam, const PropertyWidgetRef& inWidget)
{
    if (inParam && inParam->HasValueList()) return UpdatePropertyFromListWidget(inParam, inWidget);
    kescore::Require(bool(inParam), "inParamRef!=NULL");
    kescore::Require(bool(inWidget), "inWidget!=NULL");
    const auto editor = EditorOf(inParam);
    // Read before SetValue below overwrites it; a refused linked edit needs it to go back.
    const auto old = Corv::ExporterParams::GetValueAs<int>(inParam);
    const auto range = GetParamRange(inParam);
    const auto integer = inWidget.Query<IOrvoIntegerPropertyWidget>();
    if (!integer) Tov::ThrowNullInterface();
    // The number field takes a maximum of 0 as no limit; the row keeps the value within the parameter's range.
    const std::int32_t entered = integer->GetValue();
    // With a range of 16 to 4096, an entry of 5000 is stored as 4096 and written back to the
    // field; an entry within the range leaves the field alone.
    const auto value = std::int32_t(ClampToRange(std::int64_t(entered), range));
    if (value != entered) integer->SetValue(value);
    editor->SetValue(Corv::ParamValue<int>(value));

    const auto model = inWidget->GetTranscoder();
    const auto container = GetOwningParamContainer(inParam);
    const auto identifier = inParam->GetIdentifier();
    const bool isWidth = identifier == ParamIDs::kVideoWidth, isHeight = identifier == ParamIDs::kVideoHeight;
    // Any other parameter, or a frame size without the constraint, is finished once its value is
    // stored.
    if (!(isWidth || isHeight) || !model || !model->GetWidthHeightConstraint() || !container) return;
    const double savedWidth = model->GetSavedFrameWidth(), savedHeight = model->GetSavedFrameHeight();
    // Without a saved size there is no ratio to keep: the edit stands alone.
    if (savedWidth == 0.0 || savedHeight == 0.0) return;

    LinkedEdit edit(model, container, {inParam, editor}, old, range.isSet);
    if (isWidth)
        EditWidth(edit, container, value, savedHeight / savedWidth);
    else
        EditHeight(edit, container, value, savedWidth / savedHeight, model);
}

} // namespace Orvo
