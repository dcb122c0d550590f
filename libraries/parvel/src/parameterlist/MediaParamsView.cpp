/*
 * Keeps the rows of a tab in step with the model. The container is looked up again by its ID at
 * each build, so a container the model has replaced is picked up, and its parameters become the
 * rows. Messages from the model's station then drive everything: media added or refreshed leads to
 * a rebuild outside the window, media removed to an empty list. A refresh that arrives during a
 * drag is put off, and a timer asks again until the drag is over.
 */
#include "MediaParamsView.h"

#include "Messages.h"
#include "Transcoder.h"
#include "WidgetPropertyItem.h"

#include "kesui/controls/ControlView.h"
#include "kesui/ui/NodeManager.h"

namespace OrvoUI {

namespace {
inline constexpr std::uint32_t kRefreshRetryMilliseconds = 50;

// Searches the node and everything beneath it, depth first, and stops at the first control that is
// being dragged.
bool AnyInteractiveChange(kesui::ui::UI_Node& inNode)
{
    if (const auto* control = dynamic_cast<kesui::controls::UI_ControlView*>(&inNode);
        control && control->IsInInteractiveChange())
        return true;
    for (std::size_t i = 0; i < inNode.GetChildCount(); ++i)
        if (AnyInteractiveChange(*inNode.GetChild(i))) return true;
    return false;
}
} // namespace

MediaParamsView::MediaParamsView(boost::shared_ptr<Orvo::Transcoder> inModel, Orvo::ParamRef inContainer,
                                 std::u16string inContainerID)
    : PropertyVaultView(std::move(inModel))
{
    SetContainer(std::move(inContainer));
    SetContainerID(std::move(inContainerID));
}

MediaParamsView::~MediaParamsView()
{
    Tov::StationUtils::RemoveListener(GetModelStation(), this);
}

// A disabled tab group gets no rows, and the view keeps the container it had. Rows are only added,
// so a caller that builds again must clear first, as Rebuild does.
void MediaParamsView::BuildFromContainer()
{
    if (!GetModel()->IsTabGroupEnabled(GetContainerID())) return;
    SetContainer(GetModel()->GetParamContainerByID(GetContainerID()));
    if (GetContainer()) AddChildParamItems(GetContainer());
}

bool MediaParamsView::Populate()
{
    BuildFromContainer();
    Tov::StationUtils::AddListener(GetModelStation(), this);
    return true;
}

void MediaParamsView::Rebuild()
{
    ClearItems();
    BuildFromContainer();
}

void MediaParamsView::OnMediaAdded(std::uint32_t inType)
{
    if (inType != GetMediaType()) return;
    // The model announces the media with every preset: build the list afresh rather than append to it.
    {
        const OffWindowScope offWindow(*this);
        Rebuild();
        Layout();
    }
}

void MediaParamsView::OnMediaRemoved(std::uint32_t inType)
{
    if (inType == GetMediaType()) ClearItems();
}

bool MediaParamsView::IsDragInProgress()
{
    // A rebuild that an edit asks for itself runs at once; one that arrives between the steps of a drag waits.
    return !Orvo::WidgetPropertyItem::GetRowInEdit() && AnyInteractiveChange(GetContentView());
}

void MediaParamsView::Refresh()
{
    if (IsDragInProgress()) {
        // Refreshes that arrive while one is waiting share its timer: ten during one drag lead to
        // a single rebuild when the timer finds the drag over.
        if (!mRefreshWaiting) {
            mRefreshWaiting = true;
            // The ID is drawn once and reused; 0 means that no timer was ever needed.
            if (mRefreshTimer == 0) mRefreshTimer = kesui::ui::UI_NodeManager::Get().GetUniqueTimerID();
            UI_SetTimer(mRefreshTimer, kRefreshRetryMilliseconds, true);
        }
        return;
    }
    // Taken before the rebuild, because clearing the rows shrinks the content.
    const auto scroll = GetScrollPosition();
    {
        // Out of its window the list is not shown while it is rebuilt.
        const OffWindowScope offWindow(*this);
        Rebuild();
        Layout();
    }
    // OffWindowScope restores the position only for a list that has a parent; this also covers one
    // that has none.
    ScrollTo(scroll);
}

bool MediaParamsView::UI_DoTimerNotify(std::uint32_t inTimerID)
{
    if (inTimerID != mRefreshTimer || mRefreshTimer == 0) return PropertyVaultView::UI_DoTimerNotify(inTimerID);
    // The timer is left running, so the question is asked again at the next tick.
    if (IsDragInProgress()) return true;
    // The timer and the flag are cleared before Refresh, which can then arm the timer anew if
    // another drag has begun.
    UI_RemoveTimer(mRefreshTimer);
    mRefreshWaiting = false;
    Refresh();
    return true;
}

void MediaParamsView::HandleMessage(const Tov::Message& inMessage)
{
    if (const auto* added = inMessage.As<Orvo::MediaAdded>())
        OnMediaAdded(std::uint32_t(added->mValue));
    else if (const auto* removed = inMessage.As<Orvo::MediaRemoved>())
        OnMediaRemoved(std::uint32_t(removed->mValue));
    else if (inMessage.Is<Orvo::RefreshPropertyVault>())
        Refresh();
    else
        PropertyVaultView::HandleMessage(inMessage);
}

// Adds no listener itself: ParamListView::Initialize registers the view with the model's station
// after this returns.
bool FilterParamsView::Populate()
{
    BuildFromContainer();
    return true;
}

void FilterParamsView::HandleMessage(const Tov::Message& inMessage)
{
    // Dropped here, so neither the tab nor its base classes react to it.
    if (inMessage.Is<Orvo::StandardFilterSettingsChanged>()) return;
    MediaParamsView::HandleMessage(inMessage);
}

// Goes by the container's display name, matched exactly: 1 for Video, 0 for Audio, and 3 for any
// other name or when there is no container.
std::uint32_t ParamsView::GetMediaType()
{
    const auto& container = GetContainer();
    if (!container) return 3;
    const auto name = container->GetDisplayName();
    return name == u"Video" ? 1 : name == u"Audio" ? 0 : 3;
}

} // namespace OrvoUI
