#pragma once

#include <cstdint>
#include <string>

namespace kesui::skribo {
class SupplierInterface;
}
namespace kesui::ui {
class UI_Node;
}

namespace OrvoUI::Dialogs {

/// Button codes.
inline constexpr std::uint32_t kButtons_OK = 0;
inline constexpr std::uint32_t kButtons_OKCancel = 1;
inline constexpr std::uint32_t kButtons_YesNo = 2;
inline constexpr std::uint32_t kButtons_YesNoCancel = 3;
/// Icon codes.
inline constexpr std::uint32_t kIcon_None = 0;
inline constexpr std::uint32_t kIcon_Error = 1;
inline constexpr std::uint32_t kIcon_Question = 2;
inline constexpr std::uint32_t kIcon_Note = 3;
/// Answers.
inline constexpr std::int32_t kAnswer_Yes = 0;
inline constexpr std::int32_t kAnswer_No = 1;
inline constexpr std::int32_t kAnswer_Other = 2;
inline constexpr std::int32_t kAnswer_OK = 3;

/// A modal box over the parent (which may be null); caption and text are already localised. Another button code
/// is taken as the framework's button flags.
std::int32_t ShowMessageBox(const kesui::skribo::SupplierInterface* inSupplier, kesui::ui::UI_Node* inParent,
                            const std::u16string& inCaption, const std::u16string& inText, std::uint32_t inButtons,
                            std::uint32_t inIcon);

/// An error with OK over the given parent's window, with its supplier.
void ShowError(kesui::ui::UI_Node& inParent, const std::u16string& inText);

/// The stop box over the recorded root node; nothing while none is recorded or it is gone.
void ShowStopMessage(const std::u16string& inCaption, const std::u16string& inText);
/// The Export Settings window records the host's node it was parented to. Kept weakly.
void RecordStopMessageRoot(kesui::ui::UI_Node* inRoot);

} // namespace OrvoUI::Dialogs
