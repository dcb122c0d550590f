#include "Pell/RequiredAudio.h"

#include "Tov/ClassFactory.h"

#include <atomic>

namespace Pell {

namespace {

std::atomic<bool> gConformCancelled{false};

class AudioConformService final : public Tov::UnknownImpl<IAudioConformControl>
{
public:
    void SetCancelState(bool inCancel) override { gConformCancelled = inCancel; }
    bool GetCancelState() override { return gConformCancelled; }
};

struct RegisterAtLoad {
    RegisterAtLoad()
    {
        Tov::ClassFactory::RegisterTovClass(
            kAudioConformServiceClassID, "kAudioConformServiceClassID", "Pell::AudioConformService",
            [](Tov::UnknownRef& outObject) { outObject = Tov::UnknownRef(Tov::MakeRef<AudioConformService>()); });
    }
} gRegisterAtLoad;

} // namespace

} // namespace Pell
