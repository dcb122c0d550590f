#pragma once

#include "ScriptedExporterModule.h"
#include "TestSupport.h"
#include "Transcoder.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <deque>
#include <memory>
#include <string>
#include <vector>

/// Settings models over the scripted exporter module, and the callbacks a save asks.
namespace TestSupport {

/// A model bound to the module, without a source yet.
boost::shared_ptr<Orvo::Transcoder> MakeModel(const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                                              std::uint32_t inMode = 0,
                                              std::unique_ptr<Orvo::AbstractParvelCallbacks> inCallbacks = {});
/// Adds a test sequence of the length as the model's first source, which selects the format.
void AddTestSource(Orvo::Transcoder& ioModel,
                   kesmediatypes::TickTime inDuration = kesmediatypes::TickTime::FromSeconds(10));

/// Answers a save from a script and keeps what it was asked.
class ScriptedSave : public Orvo::Transcoder::SavePresetCallbacks
{
public:
    struct Log {
        std::vector<std::u16string> proposedNames;
        std::vector<std::u16string> overwriteQuestions;
    };

    /// Each name question takes the next name (none left: the user cancels); each overwrite question the next
    /// answer (none left: no).
    ScriptedSave(std::deque<std::u16string> inNames, std::deque<bool> inOverwrite = {},
                 std::shared_ptr<Log> inLog = std::make_shared<Log>());
    static std::unique_ptr<ScriptedSave> Named(std::u16string inName)
    {
        return std::make_unique<ScriptedSave>(std::deque{inName});
    }

    bool GetPresetName(std::u16string& ioName, bool& ioSaveEffects, bool& ioSavePublish) override;
    bool ConfirmOverwrite(const std::u16string& inName) override;

private:
    std::deque<std::u16string> mNames;
    std::deque<bool> mOverwrite;
    std::shared_ptr<Log> mLog;
};

/// The names of a preset list.
std::vector<std::u16string> NamesOf(const std::vector<Orvo::Preset>& inPresets);

} // namespace TestSupport
