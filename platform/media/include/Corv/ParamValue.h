#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Tov {

struct CPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

/// A point value of a parameter: a ratio (x:y) or a position.
template <class Point>
struct ParamPoint : Point {
    constexpr ParamPoint() = default;
    constexpr ParamPoint(std::int32_t inX, std::int32_t inY) : Point{inX, inY} {}
    constexpr bool operator==(const ParamPoint& inOther) const { return this->x == inOther.x && this->y == inOther.y; }
};

} // namespace Tov

namespace Corv {

/// The type codes of parameter values.
enum ParamValueType : std::uint32_t {
    kParamValueType_None = 0,
    kParamValueType_Int32 = 5,
    kParamValueType_Int64 = 7,
    kParamValueType_Double = 10,
    kParamValueType_String = 11,
    kParamValueType_Bool = 12,
    kParamValueType_Point = 15,
};

using ParamPoint = Tov::ParamPoint<Tov::CPoint>;
/// The value of any type: the alternatives in the order bool, int, long long, double, text, point.
using ParamData = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::u16string, ParamPoint>;

/// A value of one of the parameter value types. The base holds the value; ParamValue<T> fixes its type.
class ParamValueBase
{
public:
    virtual ~ParamValueBase() = default;

    ParamValueType GetType() const;
    const ParamData& GetData() const { return mData; }
    bool IsEmpty() const { return mData.index() == 0; }

    /// Takes the other value, converted to this value's type: numbers and booleans convert into one another
    /// (a double is rounded toward zero into an integer), a text only into a text, a point only into a point.
    /// A value without a type takes the other's type. False when the value cannot be converted; it is then
    /// unchanged.
    bool Assign(const ParamData& inOther);
    bool Assign(const ParamValueBase& inOther) { return Assign(inOther.mData); }

    /// "%i", "%lli", "%1.*lg" with 17 digits, the text itself, "true"/"false", "x:y"; empty without a value.
    std::u16string ToString() const;

    bool operator==(const ParamValueBase& inOther) const { return mData == inOther.mData; }

protected:
    ParamValueBase() = default;
    explicit ParamValueBase(ParamData inData) : mData(std::move(inData)) {}

    ParamData mData;
};

/// A value without a fixed type; it takes the type of what is assigned to it.
class AnyParamValue : public ParamValueBase
{
public:
    AnyParamValue() = default;
    explicit AnyParamValue(ParamData inData) : ParamValueBase(std::move(inData)) {}
};

/// T is bool, int, long long, double, std::u16string or Tov::ParamPoint<Tov::CPoint>.
template <class T>
class ParamValue : public ParamValueBase
{
public:
    using Stored = std::conditional_t<std::is_same_v<T, long long> || std::is_same_v<T, long>, std::int64_t, T>;

    ParamValue() : ParamValueBase(ParamData(std::in_place_type<Stored>, Stored{})) {}
    ParamValue(T inValue) : ParamValueBase(ParamData(std::in_place_type<Stored>, Stored(inValue))) {}

    T Get() const { return T(std::get<Stored>(mData)); }
    operator T() const { return Get(); }
    void Set(T inValue) { mData = Stored(inValue); }
};

} // namespace Corv
