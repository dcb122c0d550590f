/*
 * Puts one set of catch clauses around a command to turn each kind of exception into a text, and
 * tells real preset-save failures from a declined overwrite. The return value and the text have to
 * be read together: a cancel returns true with no text.
 */
#include "CommandErrors.h"

#include "Exceptions.h"
#include "Transcoder.h"

#include "kescore/String.h"

namespace OrvoUI {

bool RunCommand(const std::function<void()>& inCommand, const Orvo::Transcoder& inModel, std::u16string& outText)
{
    // Cleared before the run, so success and cancel can't leave a text from an earlier call.
    outText.clear();
    try {
        inCommand();
        return false;
    } catch (const Orvo::OperationCancelledError&) {
    } catch (const Orvo::OrvoMsgIDException& inError) {
        outText = kescore::Localize(inError.GetMessageKey());
    } catch (const Orvo::OrvoMessageException& inError) {
        outText = inError.GetMessage();
    } catch (const Orvo::OrvoVRException& inError) {
        outText = inModel.GetFixMeErrorText(std::int32_t(inError.GetCode()));
    } catch (const Orvo::OrvoException& inError) {
        outText = kescore::ToUTF16(inError.what());
    } catch (const Orvo::PresetDeleteError& inError) {
        outText = kescore::Localize("$$$/OrvoParvel/PresetDeleteFailed=The preset \"@0\" could not be deleted.",
                                    {inError.GetPresetName()});
    } catch (...) {
        outText =
            kescore::Localize("$$$/Orvo/libraries/parvel/SuperSettingsView/ValidateDialog/UnknownError=Unknown Error");
    }
    return true;
}

bool IsSaveFailure(std::int32_t inResult)
{
    return Tov::Failed(inResult) && inResult != Orvo::kResult_PresetExists;
}

} // namespace OrvoUI
