/*
 * Supplies the answers used when a host does not override a callback. They keep no state and
 * ignore their arguments, except that OnListNextEncodingFormat asks the module whether it is
 * unlisted.
 */
#include "parvel/ParvelCallbacks.h"

#include "parvel/IOrvoSettingsDlg.h"

namespace Orvo {

namespace {
// Has all 32 bits set, so masking any category bits with it leaves them unchanged.
constexpr std::uint32_t kAllCategories = 0xFFFFFFFF;
} // namespace

ParvelCallbacks::ParvelCallbacks() = default;
ParvelCallbacks::~ParvelCallbacks() = default;

// The reference to the dialog is dropped on return; an override that needs the dialog later must
// keep its own.
std::uint32_t ParvelCallbacks::OnInit(Tov::InterfaceRef<IOrvoSettingsDlg>)
{
    return 0;
}
bool ParvelCallbacks::OnOK()
{
    return true;
}
void ParvelCallbacks::OnDialogClosing() {}
bool ParvelCallbacks::OnSelectFormat(std::uint32_t, std::u16string)
{
    return true;
}
bool ParvelCallbacks::AllowListNextPreset(std::uint32_t, bool, std::u16string)
{
    return true;
}
bool ParvelCallbacks::AllowImportPreset(Tov::InterfaceRef<Vantry::IPreset>)
{
    return true;
}
int ParvelCallbacks::OnDeletePreset(std::uint32_t, std::u16string)
{
    return 1;
}
// Needs a non-null module. The bool& is not written, so it keeps the value the caller gave it.
bool ParvelCallbacks::OnListNextEncodingFormat(Tov::InterfaceRef<Pell::IExporterModule> inModule, bool&)
{
    return !inModule->IsUnlisted();
}
bool ParvelCallbacks::OnListNextProperty(std::u16string, Tov::InterfaceRef<Corv::IExporterParam>)
{
    return true;
}
// Answers false, unlike the property and preset listing callbacks, and leaves the bool& unwritten.
bool ParvelCallbacks::OnListNextCodec(MediaType, std::u16string, bool&)
{
    return false;
}
int ParvelCallbacks::OnCreateNewWriter()
{
    return 1;
}
std::uint32_t ParvelCallbacks::GetActiveCategories()
{
    return kAllCategories;
}
std::uint32_t ParvelCallbacks::GetSelectedActiveCategory(std::uint32_t)
{
    return kAllCategories;
}
std::u16string ParvelCallbacks::OnFetchErrorOrWarningMessage(const char*)
{
    return {};
}
Corv::BinaryData ParvelCallbacks::OnGetSourceXMP(kesmediatypes::TickTime, kesmediatypes::TickTime)
{
    return {};
}

} // namespace Orvo
