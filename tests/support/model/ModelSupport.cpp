/*
 * Builds settings models for tests and plays the user's part when a preset is saved. MakeModel
 * gives a model with a module, AddTestSource then gives it a sequence, and a ScriptedSave answers
 * the questions of a save from two queues.
 */
#include "ModelSupport.h"

#include "parvel/ParvelCallbacks.h"

#include "Vantry/HostConfig.h"

namespace TestSupport {

boost::shared_ptr<Orvo::Transcoder> MakeModel(const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                                              std::uint32_t inMode,
                                              std::unique_ptr<Orvo::AbstractParvelCallbacks> inCallbacks)
{
    // Without callbacks from the caller the model gets the standard ones, so Create is not handed
    // a null pointer.
    if (!inCallbacks) inCallbacks = std::make_unique<Orvo::ParvelCallbacks>();
    auto model = Orvo::Transcoder::Create(inMode, std::make_unique<Vantry::HostConfig>(), std::move(inCallbacks));
    model->ChooseExporterModule(inModule);
    return model;
}

void AddTestSource(Orvo::Transcoder& ioModel, kesmediatypes::TickTime inDuration)
{
    Brn::SequenceInfo info;
    info.mDuration = inDuration;
    const auto sequence = MakeTestSequence(info);
    using kesmediatypes::kTime_Invalid;
    ioModel.AddPreviewSource(nullptr, Tov::InterfaceRef<Brn::ISequence>(sequence.Get()), sequence->GetTimeDisplay(),
                             kTime_Invalid, kTime_Invalid, kesmediatypes::kTime_Zero, inDuration,
                             kesmediatypes::kTime_Zero, inDuration);
}

ScriptedSave::ScriptedSave(std::deque<std::u16string> inNames, std::deque<bool> inOverwrite, std::shared_ptr<Log> inLog)
    : mNames(std::move(inNames)), mOverwrite(std::move(inOverwrite)), mLog(std::move(inLog))
{
}

bool ScriptedSave::GetPresetName(std::u16string& ioName, bool&, bool&)
{
    // The proposal is logged before the answer, so a cancelled question is on record too. The log
    // is shared: a test that passed in its own can read it after giving this object away. The two
    // flags stay as the caller set them.
    mLog->proposedNames.push_back(ioName);
    if (mNames.empty()) return false;
    ioName = mNames.front();
    mNames.pop_front();
    return true;
}

bool ScriptedSave::ConfirmOverwrite(const std::u16string& inName)
{
    mLog->overwriteQuestions.push_back(inName);
    if (mOverwrite.empty()) return false;
    // Each answer is used once; when the script runs out, overwriting is refused.
    const bool answer = mOverwrite.front();
    mOverwrite.pop_front();
    return answer;
}

std::vector<std::u16string> NamesOf(const std::vector<Orvo::Preset>& inPresets)
{
    std::vector<std::u16string> names;
    for (const auto& preset : inPresets)
        names.push_back(preset.GetName());
    return names;
}

} // namespace TestSupport
