#pragma once

#include "kesui/ui/Dialog.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kesui::dialogs {

using namespace kesui::ui;

/// Button flags of message boxes; a box shows the buttons whose flags are set, and answers with the flag of the one
/// chosen (0 when it was closed otherwise).
enum MessageBoxButton : std::uint32_t {
    kButton_None = 0,
    kButton_OK = 0x1,
    kButton_Yes = 0x10,
    kButton_No = 0x40,
    kButton_Cancel = 0x800,
};

enum MessageBoxIcon : std::uint32_t {
    kIcon_None = 0,
    kIcon_Stop = 1,
    kIcon_Caution = 2,
    kIcon_Note = 4,
};

/// Called with the button that was chosen before the box closes.
using MessageCallback = std::function<void(std::uint32_t inButton)>;

/// A modal box with a caption, a text, an icon and buttons. Return chooses the default button; Escape chooses
/// Cancel, or No when there is no Cancel, or closes a box with OK alone.
class UI_MessageBox : public UI_Dialog
{
public:
    UI_MessageBox(const skribo::SupplierInterface* inSupplier, std::u16string inCaption, std::u16string inText,
                  std::uint32_t inButtons, std::uint32_t inDefaultButton, std::uint32_t inIcon,
                  const UI_NodeRef& inParent, std::uint32_t inUnused = 0, float inWidth = 0, float inHeight = 0,
                  MessageCallback inCallback = {});
    ~UI_MessageBox() override;

    /// With a check box under the text.
    void AddCheckbox(std::u16string inLabel, bool inChecked);
    bool IsCheckboxChecked() const;

    /// The button chosen; 0 when the box was closed otherwise.
    std::uint32_t GetButtonResponse() const { return mAnswer; }
    /// The identifiers of the buttons are "OK", "Yes", "No" and "Cancel".
    void Choose(std::uint32_t inButton);

private:
    void Layout();

    std::u16string mText;
    std::uint32_t mButtons;
    std::uint32_t mDefault;
    std::uint32_t mIcon;
    std::uint32_t mAnswer = 0;
    UI_NodeRef mParentRef;
    MessageCallback mCallback;
    UI_NodeRef mCheckbox;
};

namespace messagebox {

/// Runs a box modally; the answer is the chosen button's flag, 0 when none.
std::uint32_t Messagebox(const skribo::SupplierInterface* inSupplier, const std::u16string& inCaption,
                         const std::u16string& inText, std::uint32_t inButtons, std::uint32_t inDefaultButton,
                         std::uint32_t inIcon, UI_Node* inParent);
/// An error with OK alone.
void ShowStop(const skribo::SupplierInterface* inSupplier, const std::u16string& inCaption,
              const std::u16string& inText, UI_Node* inParent);
/// A note with a check box, whose state comes back in ioChecked.
std::uint32_t ShowNoteWithCheckbox(const skribo::SupplierInterface* inSupplier, const std::u16string& inCaption,
                                   const std::u16string& inText, const std::u16string& inCheckboxLabel, bool& ioChecked,
                                   UI_Node* inParent, std::uint32_t inButtons = kButton_OK,
                                   std::uint32_t inDefaultButton = kButton_OK, std::uint32_t inIcon = kIcon_Note);

} // namespace messagebox

} // namespace kesui::dialogs
