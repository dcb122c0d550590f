#pragma once

#include "kesui/ui/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kesui::utility {
class ResourceManager;
}
namespace kesui::controls {
class UI_TextButton;
}

namespace kesui::ui {

/// A top-level window. Its children fill it as a root node's do.
class OS_Window : public UI_Node
{
public:
    explicit OS_Window(std::u16string inTitle = {});
    ~OS_Window() override;

    /// The window's place on the screen, frame included. A dialog placed so before it runs keeps that place (kept
    /// on its screen); one never placed, or centred since, is centred when it runs.
    RectF UI_GetGlobalStructureRect() const;
    void UI_SetGlobalStructureRect(const RectF& inRect);

    void SetTitle(std::u16string inTitle);
    std::u16string GetTitle() const;
    /// The size of the window's inside.
    void SetContentSize(SizeF inSize);
    /// The least size of the window's inside; a dialog given one can be resized by the user down to it.
    void SetMinimumContentSize(SizeF inSize);
    /// Shows the window without making it modal.
    void Open();
    void Close();

protected:
    explicit OS_Window(QWidget* inPeer);
    bool mPlaced = false; ///< given a place by UI_SetGlobalStructureRect
};

/// The view that holds a dialog's content; its response is how the dialog ended.
class UI_DialogViewContainer : public UI_SubView
{
public:
    enum Response : int {
        kResponse_Cancel = 0,
        kResponse_OK = 1,
    };

    UI_DialogViewContainer();
    ~UI_DialogViewContainer() override;

    int GetResponse() const { return mResponse; }
    void SetResponse(int inResponse) { mResponse = inResponse; }
    /// Called on Return in place of OK; true when it handled the key.
    void SetOnReturnKeyCallBack(std::function<bool()> inCallback) { mOnReturn = std::move(inCallback); }
    const std::function<bool()>& GetOnReturnKeyCallBack() const { return mOnReturn; }

private:
    int mResponse = kResponse_Cancel;
    std::function<bool()> mOnReturn;
};

/// A window that runs modally over a parent node and ends with a response.
class OS_Dialog : public OS_Window
{
public:
    ~OS_Dialog() override;

    /// Shows the dialog over its parent and returns its response when it closes.
    int RunModal();
    /// Centres the dialog over its parent's window, or over the screen.
    void Center();
    UI_Node* GetParentNode() const { return mParentNode.Get(); }

    void UI_SizeChanged(const RectF& inBounds) override;

protected:
    OS_Dialog(std::u16string inTitle, UI_Node* inParent);
    /// On a screen smaller than the dialog's least size the content scrolls inside the window, at its least size.
    QWidget* GetChildHost() const override;
    /// Ends the modal run with the response.
    void EndModal(int inResponse);

private:
    UI_WeakNodeRef mParentNode;
    bool mRunning = false;
};

/// A dialog with a view container, OK and Cancel buttons, Return and Escape, and a check before it closes.
class UI_Dialog : public OS_Dialog
{
public:
    /// The check made when the user closes the dialog: true keeps it open.
    using PostCloseCallback = std::function<bool(int inResponse)>;

    UI_Dialog(std::u16string inTitle, const skribo::SupplierInterface* inSupplier, UI_Node* inParent);
    ~UI_Dialog() override;

    UI_DialogViewContainer& GetViewContainer() const { return *mContainer; }
    int GetResponse() const { return mContainer->GetResponse(); }

    /// A click on OK closes with kResponse_OK, on Cancel with kResponse_Cancel; either may be null. A button that
    /// was OK or Cancel before and is no longer closes nothing; OK is the default button while it is OK.
    void SetButtons(controls::UI_TextButton* inOK, controls::UI_TextButton* inCancel);
    void SetOkButton(controls::UI_TextButton* inOK);
    void SetCancelButton(controls::UI_TextButton* inCancel);
    void SetPostCloseCallback(PostCloseCallback inCallback) { mPostClose = std::move(inCallback); }
    /// Whether Return in a single-line text field clicks the default button (it does at first).
    void SetTextEditReturnClosesDialog(bool inCloses) { mReturnInTextCloses = inCloses; }
    bool GetTextEditReturnClosesDialog() const { return mReturnInTextCloses; }

    /// The user closes the dialog: the post-close check runs first and may keep it open.
    void UserClose(int inResponse);
    /// The program closes the dialog: no check runs.
    void CloseDialog(int inResponse);
    /// The same, once the current event has been handled.
    void PostClose(int inResponse);
    void SetResponse(int inResponse) { mContainer->SetResponse(inResponse); }

    bool UI_DoKeyboardEvent(const KeyboardEvent& inEvent) override;
    void UI_SizeChanged(const RectF& inBounds) override;

private:
    boost::intrusive_ptr<UI_DialogViewContainer> mContainer;
    /// One of the two closing buttons, with the handler this dialog gave it.
    struct CloseButton {
        UI_WeakNodeRef button;
        std::uint64_t handler = 0;
    };
    void SetCloseButton(CloseButton& ioButton, controls::UI_TextButton* inButton, int inResponse);

    CloseButton mOK;
    CloseButton mCancel;
    PostCloseCallback mPostClose;
    bool mReturnInTextCloses = true;
};

/// Makes a node of an archived kind; null leaves the kind to the builder's own table.
using UI_NodeFactory = std::function<UI_NodeRef(const std::string& inKind)>;

/// Builds node trees from archived layouts: XML whose elements are nodes.
///
///     <layout>
///       <node kind="UI_TransformSubView" id="Root" rect="0 0 369 151">
///         <node kind="UI_StaticText" id="Prompt" rect="15 9 339 19" text="Name:" fontSize="11"/>
///       </node>
///     </layout>
///
/// Every node takes id, rect (left top width height), visible, enabled, binding, focus and toolTip; a control takes
/// text, fontSize, fontStyle, alignment, value, and its kind's own settings. Kinds may carry a namespace.
class UI_NodeBuilder
{
public:
    /// The tree of the layout resource; throws kescore::Error when there is none or it does not parse.
    static UI_NodeRef Build(const utility::ResourceManager& inResources, const std::string& inName,
                            const UI_NodeFactory* inFactory = nullptr);
    static UI_NodeRef BuildFromXML(std::string_view inXML, const UI_NodeFactory* inFactory = nullptr);
};

/// A dialog whose content is built from a layout resource. Its size is that of the layout's root.
class UI_ArchivedDialog : public UI_Dialog
{
public:
    UI_ArchivedDialog(const std::string& inResourceName, std::u16string inTitle,
                      const skribo::SupplierInterface* inSupplier, const utility::ResourceManager& inResources,
                      UI_Node* inParent, bool inModal = true, bool inUnused = false, PointF inOrigin = {},
                      const UI_NodeFactory* inFactory = nullptr);
    ~UI_ArchivedDialog() override;

    /// The layout's root node.
    UI_Node& GetContentRoot() const { return *mRoot; }

private:
    UI_NodeRef mRoot;
};

} // namespace kesui::ui

namespace kesui::utility {

/// The screens, in screen coordinates.
namespace OS_MonitorInfo {
std::vector<ui::RectF> GetMonitorRects();
/// The screen that holds most of the rectangle; the main screen when it meets none.
ui::RectF GetMonitorRectFromRect(const ui::RectF& inRect);
/// The rectangle moved, and shrunk if it must be, so that it lies on its screen.
ui::RectF EnsureRectIsVisible(const ui::RectF& inRect, bool inUnused = false);
/// Every screen's usable area taken as this rectangle, so that windows can be tried on a screen smaller than the
/// machine's; nothing gives the screens their own areas back.
void OverrideUsableArea(std::optional<ui::RectF> inArea);
} // namespace OS_MonitorInfo

} // namespace kesui::utility
