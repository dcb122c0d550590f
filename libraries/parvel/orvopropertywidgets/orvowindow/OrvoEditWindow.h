#pragma once

#include "orvowindow/OrvoWindow.h"

namespace Orvo {

class OrvoEditWindow;
using OrvoEditCallback = std::uint32_t (*)(OrvoEditWindow* inWindow, void* inContext);

/// The edit kinds that GetEditKind answers.
inline constexpr std::uint32_t kEditKind_Number = 2;
inline constexpr std::uint32_t kEditKind_Text = 3;

/// A text field. GetText is the last text set or committed, not what is being typed.
class OrvoEditWindow : public OrvoWindow
{
public:
    /// 0xA01501F6 for null; no callback.
    virtual std::uint32_t SetText(const char16_t* inText) = 0;
    virtual const char16_t* GetText() = 0;
    virtual bool IsMultiLine() = 0;
    /// Kept for the caller.
    virtual void SetUserFlag(bool inFlag) = 0;
    virtual bool GetUserFlag() = 0;
    /// kEditKind_Text.
    virtual std::uint32_t GetEditKind() = 0;
    virtual std::uint32_t SetUserData(std::uint32_t inData) = 0;
    virtual std::uint32_t GetUserData() = 0;
    /// Called once a user edit that changed the text is committed.
    virtual std::uint32_t SetChangeCallback(OrvoEditCallback inCallback, void* inContext) = 0;

protected:
    ~OrvoEditWindow() = default;
};

/// As CreateButtonWindow; inMultiLine and inHiddenInput choose the text edit's styles 0x1 and 0x20.
std::uint32_t CreateEditWindow(OrvoEditWindow** outWindow, std::uint32_t inID, kesui::ui::UI_Node* inParent,
                               bool inMultiLine, bool inHiddenInput);

} // namespace Orvo
