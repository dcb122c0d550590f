#pragma once

#include "Tov/Exception.h"
#include "Tov/Result.h"
#include "Tov/Unknown.h"

#include <cstdint>
#include <string>

/// The back end's XML documents: a tree of named elements, each holding named values of a kind.
namespace Brn {

inline constexpr Tov::Guid kXMLFileWriterClassID = Tov::Guid::StringToGUID("5C2E8A17-94D3-4B6F-A0E1-7D3B9C2F6E48");
inline constexpr Tov::Guid kXMLFileReaderClassID = Tov::Guid::StringToGUID("B8F14D62-2C7A-4E95-9D03-E6A1F5C8B274");

/// A value read as another kind than it was written.
class exSerializeableTypeMismatch : public Tov::Exception
{
public:
    const char* what() const noexcept override { return "SerializeableTypeMismatch"; }
};

/// A value with its kind ("bool", "text") and its text form.
class SerializeableValueBase
{
public:
    virtual ~SerializeableValueBase() = default;
    virtual const char* GetKind() const = 0;
    virtual std::u16string ToText() const = 0;
    /// False, and the value unchanged, when the text is not one of this kind.
    virtual bool FromText(const std::u16string& inText) = 0;
};

namespace Conversion {
/// A parsed value and whether the text was one.
template <class T>
struct Result {
    bool mOK = false;
    T mValue{};
};
/// "true" and "false" only.
Result<bool> ToBool(const std::u16string& inText);
} // namespace Conversion

/// T is bool or std::u16string.
template <class T>
class SerializeableValue : public SerializeableValueBase
{
public:
    SerializeableValue() = default;
    explicit SerializeableValue(T inValue) : mValue(std::move(inValue)) {}

    const T& Get() const { return mValue; }
    void Set(T inValue) { mValue = std::move(inValue); }

    const char* GetKind() const override
    {
        if constexpr (std::is_same_v<T, bool>)
            return "bool";
        else
            return "text";
    }
    std::u16string ToText() const override
    {
        if constexpr (std::is_same_v<T, bool>)
            return mValue ? u"true" : u"false";
        else
            return mValue;
    }
    bool FromText(const std::u16string& inText) override
    {
        if constexpr (std::is_same_v<T, bool>) {
            const auto result = Conversion::ToBool(inText);
            if (result.mOK) mValue = result.mValue;
            return result.mOK;
        } else {
            mValue = inText;
            return true;
        }
    }

private:
    T mValue{};
};

/// An element of a document.
class IXMLNode : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("2F7D3B91-6E4C-4A08-B5D2-C9E1A7F3604B");

    virtual std::string GetName() = 0;
    /// A new element inserted at the position among the element's children (appended past the end).
    virtual Tov::InterfaceRef<IXMLNode> AddChild(const std::string& inName, std::uint32_t inPosition) = 0;
    /// Empty when there is no child at the position.
    virtual Tov::InterfaceRef<IXMLNode> GetChild(std::uint32_t inPosition) = 0;
    /// Replaces a value of that name.
    virtual void SetValue(const std::string& inName, const SerializeableValueBase& inValue) = 0;
    /// False, and the value unchanged, when there is none of that name; throws exSerializeableTypeMismatch when
    /// it is of another kind or its text does not parse.
    virtual bool GetValue(const std::string& inName, SerializeableValueBase& outValue) = 0;
};

class IXMLFileWriter : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("85B98C96-459C-45D5-B532-DFDD3E94E246");

    virtual Tov::InterfaceRef<IXMLNode> GetRootNode() = 0;
    /// Writes the document to the path through a safe save of its own (a path that is another safe save's
    /// temporary file works too). kResult_Failed when the file cannot be written; the old file then stays whole.
    virtual Tov::Result WriteToFile(const std::u16string& inPath) = 0;
};

class IXMLFileReader : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("FBAB9A58-CF8E-4D98-866F-E9DEDB679CE9");

    /// Negative when the file cannot be read or is no such document.
    virtual Tov::Result LoadFile(const std::u16string& inPath) = 0;
    /// Empty before a successful load, and after a failed one.
    virtual Tov::InterfaceRef<IXMLNode> GetRootNode() = 0;
};

} // namespace Brn
