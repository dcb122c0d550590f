#pragma once

#include "Tov/Exception.h"

#include <cstdint>
#include <exception>
#include <string>

/// The library's own failures. They are thrown inside the library and become a result code at the host's
/// boundary, or a message box in the user interface.
namespace Orvo {

class OrvoException : public std::exception
{
public:
    ~OrvoException() override;
    const char* what() const noexcept override;
};

/// A failing result code.
class OrvoVRException : public OrvoException
{
public:
    explicit OrvoVRException(std::uint32_t inCode) : mCode(inCode) {}
    ~OrvoVRException() override;
    const char* what() const noexcept override;

    std::uint32_t GetCode() const { return mCode; }

private:
    std::uint32_t mCode;
};

/// A required argument was missing.
class OrvoNullArgumentException : public OrvoVRException
{
public:
    static constexpr std::uint32_t kCode = 0xA01501F6;

    OrvoNullArgumentException() : OrvoVRException(kCode) {}
    ~OrvoNullArgumentException() override;
    const char* what() const noexcept override;
};

/// Carries a localisation key ("$$$/Area/Name=Default text") that the catcher localises.
class OrvoMsgIDException : public OrvoException
{
public:
    explicit OrvoMsgIDException(const char* inMessageKey) : mMessageKey(inMessageKey) {}
    ~OrvoMsgIDException() override;
    const char* what() const noexcept override;

    const char* GetMessageKey() const { return mMessageKey; }

private:
    const char* mMessageKey; ///< static
};

/// Carries a text that is ready to show.
class OrvoMessageException : public OrvoException
{
public:
    /// A null text gives an empty message.
    explicit OrvoMessageException(const char16_t* inMessage) : mMessage(inMessage ? inMessage : u"") {}
    explicit OrvoMessageException(std::u16string inMessage) : mMessage(std::move(inMessage)) {}
    ~OrvoMessageException() override;
    const char* what() const noexcept override;

    virtual std::u16string GetMessage() const;

private:
    std::u16string mMessage;
};

/// One target more than the format allows.
class MaxTargetExceeded : public OrvoMessageException
{
public:
    MaxTargetExceeded(std::uint32_t inMaximum, std::u16string inTargetWord);
    ~MaxTargetExceeded() override;

    std::u16string GetMessage() const override;

private:
    std::u16string mFirstText; ///< stays empty
    std::u16string mTargetWord;
    std::uint32_t mMaximum;
};

/// A removal would leave fewer targets than the format needs.
class AtleastOneTargetNeeded : public OrvoMessageException
{
public:
    explicit AtleastOneTargetNeeded(std::u16string inTargetWord);
    ~AtleastOneTargetNeeded() override;

    std::u16string GetMessage() const override;

private:
    std::u16string mFirstText; ///< stays empty
    std::u16string mTargetWord;
};

/// A message-key exception with one fixed key.
template <const char* kKey>
class FixedMessageException : public OrvoMsgIDException
{
public:
    FixedMessageException() : OrvoMsgIDException(kKey) {}
};

inline constexpr char kPresetSystemCantDelete[] =
    "$$$/OrvoParvel/PresetSystemCantDelete=The selected preset is a system preset. It cannot be deleted.";
inline constexpr char kMediaMissing[] = "$$$/OrvoParvel/MediaMissing=At least one media must be selected.";
inline constexpr char kPresetCantSave[] = "$$$/OrvoParvel/PresetCantSave=You cannot save to the current preset.";
inline constexpr char kPresetSystemCantSave[] =
    "$$$/OrvoParvel/PresetSystemCantSave=The selected preset is a system preset. It cannot be overwritten.";
inline constexpr char kPresetInvalid[] =
    "$$$/OrvoParvel/PresetInvalid=The selected file does not appear to be a valid preset.";

class CantDeleteSystemPreset : public FixedMessageException<kPresetSystemCantDelete>
{
};
class CantRemoveAllMedia : public FixedMessageException<kMediaMissing>
{
};
class CantSaveToSelectedPreset : public FixedMessageException<kPresetCantSave>
{
};
class CantSaveToSystemPreset : public FixedMessageException<kPresetSystemCantSave>
{
};
class InvalidPresetFile : public FixedMessageException<kPresetInvalid>
{
};

/// A preset that could not be deleted: it is not among the user presets, or its file would not go.
class PresetDeleteError : public Tov::Exception
{
public:
    explicit PresetDeleteError(std::u16string inPresetName) : mPresetName(std::move(inPresetName)) {}
    ~PresetDeleteError() override;

    const std::string& GetText() const { return mText; }
    const std::u16string& GetPresetName() const { return mPresetName; }

private:
    std::string mText; ///< left empty
    std::u16string mPresetName;
};

/// The user cancelled an operation of the host: it ends the command that ran it, and the catcher shows nothing.
class OperationCancelledError : public std::exception
{
public:
    const char* what() const noexcept override { return "The operation was cancelled."; }
};

/// Failures of the window factories.
class PopupException : public Tov::Exception
{
};
class RadioGroupException : public Tov::Exception
{
};
class SliderException : public Tov::Exception
{
};

} // namespace Orvo
