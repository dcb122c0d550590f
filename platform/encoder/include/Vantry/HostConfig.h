#pragma once

#include <string>

namespace Vantry {

/// What the host tells the encoder host about itself. The settings model owns it and hands it to
/// InstantiatePresetManager only.
class AbstractHostConfig
{
public:
    virtual ~AbstractHostConfig() = default;
    /// The folder of the user's presets; empty for the default under the preferences folder.
    virtual std::u16string GetUserPresetFolder() const { return {}; }
};

/// The host configuration with every default.
class HostConfig : public AbstractHostConfig
{
public:
    HostConfig() = default;
    explicit HostConfig(std::u16string inUserPresetFolder) : mUserPresetFolder(std::move(inUserPresetFolder)) {}
    std::u16string GetUserPresetFolder() const override { return mUserPresetFolder; }

private:
    std::u16string mUserPresetFolder;
};

} // namespace Vantry
