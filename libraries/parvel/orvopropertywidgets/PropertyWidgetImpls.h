#pragma once

#include "parvel/IOrvoAudioStreamsPropertyWidget.h"
#include "parvel/IOrvoBoolPropertyWidget.h"
#include "parvel/IOrvoCmdButtonPropertyWidget.h"
#include "parvel/IOrvoEnumPropertyWidget.h"
#include "parvel/IOrvoExEnumPropertyWidget.h"
#include "parvel/IOrvoFileFolderPropertyWidget.h"
#include "parvel/IOrvoNumericPropertyWidgets.h"
#include "parvel/IOrvoOptionalPropertyWidget.h"
#include "parvel/IOrvoRatioPropertyWidget.h"
#include "parvel/IOrvoStringPropertyWidget.h"

/// The implementation interfaces of the typed widgets: each answers its own id besides its typed interface's, and
/// appends what only the library uses. Two of these ids are each answered by a second class as well (the extended
/// enum's by the audio-streams widget, the floating-point widget's by the parameter list's change handler), so no
/// reference is ever converted by one of them.
namespace Orvo {

template <class Typed, class Self>
class TypedWidgetImpl : public Typed
{
public:
    using BaseInterface = Typed;
    virtual Tov::InterfaceRef<Self> GetSelfRef() = 0;
};

class IOrvoBoolPropertyWidgetImpl : public TypedWidgetImpl<IOrvoBoolPropertyWidget, IOrvoBoolPropertyWidgetImpl>
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("CEBBBCD0-7CFC-4A91-B063-5BB99B2D7AF9");
};

class IOrvoStringPropertyWidgetImpl : public TypedWidgetImpl<IOrvoStringPropertyWidget, IOrvoStringPropertyWidgetImpl>
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("C6D7CD7E-E63B-4E1B-AC94-1A3F3CED4D72");
};

class IOrvoFloatingPropertyWidgetImpl
    : public TypedWidgetImpl<IOrvoFloatingPropertyWidget, IOrvoFloatingPropertyWidgetImpl>
{
public:
    /// Shared with the parameter list's change handler.
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("237A7719-8578-4A3A-BCAC-1A59C93012FB");
};

class IOrvoIntegerPropertyWidgetImpl
    : public TypedWidgetImpl<IOrvoIntegerPropertyWidget, IOrvoIntegerPropertyWidgetImpl>
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("2C31F2D5-C1DB-477B-8BEF-E4CB5A03542A");
};

class IOrvoEnumPropertyWidgetImpl : public TypedWidgetImpl<IOrvoEnumPropertyWidget, IOrvoEnumPropertyWidgetImpl>
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("C2FBC122-2D41-48FE-BE59-7C24D180661A");
};

class IOrvoExEnumPropertyWidgetImpl : public TypedWidgetImpl<IOrvoExEnumPropertyWidget, IOrvoExEnumPropertyWidgetImpl>
{
public:
    /// Shared with the audio-streams widget.
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("9667E622-B8F4-4788-8431-325CC62366C5");

    /// The marked item's data: its size into ioSize and, with a buffer, its bytes. No marked item leaves ioSize.
    virtual std::uint32_t GetSelectedData(std::uint8_t* outBuffer, std::uint32_t* ioSize) = 0;
    /// Replaces the marked item's data without showing it.
    virtual std::uint32_t StoreSelectedData(const std::uint8_t* inData, std::uint32_t inSize) = 0;
};

class IOrvoRatioPropertyWidgetImpl : public TypedWidgetImpl<IOrvoRatioPropertyWidget, IOrvoRatioPropertyWidgetImpl>
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("6939D5CA-505F-46EA-970E-0BB75A31DA0C");

    /// 0xA0150190 when no item is marked.
    virtual std::uint32_t GetSelectedRatio(std::uint32_t* outNumerator, std::uint32_t* outDenominator) = 0;
    /// Writes the marked item; nothing is redrawn. 0xA01501F5 when no item is marked.
    virtual std::uint32_t SetSelectedRatio(std::uint32_t inNumerator, std::uint32_t inDenominator) = 0;
};

class IOrvoOptionalPropertyWidgetImpl
    : public TypedWidgetImpl<IOrvoOptionalPropertyWidget, IOrvoOptionalPropertyWidgetImpl>
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("C5EC96DE-ACDC-4F69-9A11-3BF51DE989BE");
};

/// The optional widget's relay: the sink it puts in place of the wrapped widget's.
class IOrvoOptionalPropertyNotificationImpl : public IOrvoPropertyWidgetNotification
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("9AAA16B8-6BB3-4DC6-A955-1E4A549BE8A3");
    using BaseInterface = IOrvoPropertyWidgetNotification;
};

class IOrvoAudioStreamsPropertyWidgetImpl
    : public TypedWidgetImpl<IOrvoAudioStreamsPropertyWidget, IOrvoAudioStreamsPropertyWidgetImpl>
{
public:
    /// Shared with the extended enum widget.
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("9667E622-B8F4-4788-8431-325CC62366C5");
};

class IOrvoCmdButtonPropertyWidgetImpl
    : public TypedWidgetImpl<IOrvoCmdButtonPropertyWidget, IOrvoCmdButtonPropertyWidgetImpl>
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("E22769AC-A51F-474E-9A67-E2C466A804FE");

    virtual OrvoCommandCallback GetCommandCallback() = 0;
};

class IOrvoFileFolderPropertyWidgetImpl
    : public TypedWidgetImpl<IOrvoFileFolderPropertyWidget, IOrvoFileFolderPropertyWidgetImpl>
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("90EA2703-2A73-4765-BE4D-8FE6AE10A759");
};

} // namespace Orvo
