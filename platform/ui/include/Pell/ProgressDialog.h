#pragma once

#include "Tov/Operation.h"
#include "kesui/ui/Node.h"

#include <memory>
#include <string>

namespace kesui::dialogs {
class UI_ProgressDialog;
}

namespace Pell {

/// Runs a batch operation under a modal progress dialog: the dialog starts the operation, shows the description
/// and progress it announces on its station, and returns when the operation completes or the user cancels, in
/// which case the operation is cancelled before Start returns.
class ProgressDialog
{
public:
    ProgressDialog(std::u16string inText, Tov::InterfaceRef<Tov::IBatchOperation> inOperation,
                   const kesui::skribo::SupplierInterface* inSupplier, kesui::ui::UI_Node* inParent);
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    void Start();
    bool Cancelled() const { return mCancelled; }
    /// The dialog while Start runs, else null.
    kesui::dialogs::UI_ProgressDialog* GetDialog() const { return mDialog.get(); }

private:
    class Follower;

    std::u16string mText;
    Tov::InterfaceRef<Tov::IBatchOperation> mOperation;
    const kesui::skribo::SupplierInterface* mSupplier;
    kesui::ui::UI_WeakNodeRef mParent;
    boost::intrusive_ptr<kesui::dialogs::UI_ProgressDialog> mDialog;
    bool mCancelled = false;
};

} // namespace Pell
