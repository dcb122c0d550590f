/*
 * Checks and stores the crop and scaling of an encoder, and builds the tree of effect parameters.
 * The setters do not report bad input: an unknown scaling mode is ignored and a negative crop
 * margin becomes 0. CreateEffectsList works apart from that state. It makes a list with one
 * multigroup, hangs a group for blur, timecode and image overlay below it, and puts the parameters
 * of each effect into its group.
 */
#include "StandardFilters.h"
#include "PresetData.h"

#include "Vantry/Encoder.h"

namespace Vantry {

// Accepts just the modes listed in the switch. A new mode has to be added here too, or
// SetScalingMode will drop it without a sign.
bool IsScalingMode(std::uint32_t inMode)
{
    switch (inMode) {
    case kScalingMode_ScaleToFit:
    case kScalingMode_ScaleToFitWithBlackBorders:
    case kScalingMode_ChangeOutputSizeToMatchSource:
    case kScalingMode_ScaleToFill:
    case kScalingMode_StretchToFill: return true;
    }
    return false;
}

namespace detail {

void StandardFilterSettings::SetScalingMode(std::uint32_t inMode)
{
    // An unknown mode leaves the previous one in place, which is kScalingMode_ScaleToFit until a
    // first valid call.
    if (IsScalingMode(inMode)) mScalingMode = inMode;
}

void StandardFilterSettings::SetCropRect(std::int32_t inLeft, std::int32_t inTop, std::int32_t inRight,
                                         std::int32_t inBottom)
{
    // These are margins, not corner coordinates, and each side is limited on its own: (-5, 10, 0,
    // 20) is stored as (0, 10, 0, 20). The braces fill CropMargins by position, so the order
    // matters.
    mCrop = {std::max(inLeft, 0), std::max(inTop, 0), std::max(inRight, 0), std::max(inBottom, 0)};
}

// Returns the margins as stored, whether or not cropping is enabled. After a negative input the
// caller reads back 0, not the number it passed.
void StandardFilterSettings::GetCropRect(std::int32_t& outLeft, std::int32_t& outTop, std::int32_t& outRight,
                                         std::int32_t& outBottom)
{
    outLeft = mCrop.left;
    outTop = mCrop.top;
    outRight = mCrop.right;
    outBottom = mCrop.bottom;
}

// Creates the parameters anew on each call. Groups are numbered in hundreds after the multigroup's
// 9000, and parameters count on from their group, as 9201 and 9202 do in group 9200.
Tov::InterfaceRef<Corv::IExporterParamList> CreateEffectsList()
{
    using namespace Corv;
    auto list = CreateExporterParamList();
    ExporterParamInfo multigroup;
    multigroup.mIdentifier = kFiltersParamsMultiGroup;
    multigroup.mNumericID = 9000;
    multigroup.mDataType = kExParamType_MultiGroup;
    multigroup.mDisplayName = u"$$$/Vantry/Effects/Title=Effects";
    // The description is moved from here and must not be read afterwards; the groups below attach
    // to the returned parameter instead.
    const auto effects = CreateExporterParam(std::move(multigroup));
    // Only the multigroup goes into the list itself; groups and parameters are reached through it.
    list->AddParam(effects);

    // AddChild returns the new child, which then serves as the parent for the next level.
    // Designated initializers must keep the declaration order of the fields, and a field left out
    // gets its default. Like the other two groups, this one starts with the disabled flag.
    const auto blur =
        ExporterParams::AddChild(effects, {.mIdentifier = u"GaussianBlurFilterGroup",
                                           .mNumericID = 9100,
                                           .mDataType = kExParamType_Group,
                                           .mDisplayName = u"$$$/Vantry/Effects/GaussianBlur=Gaussian Blur",
                                           .mFlags = kExParamFlag_Disabled});
    ExporterParams::AddChild(blur, {.mIdentifier = u"KOVXGaussianBlurRadius",
                                    .mNumericID = 9101,
                                    .mDataType = kExParamType_Float,
                                    .mDisplayName = u"$$$/Vantry/Effects/Blurriness=Blurriness",
                                    .mValue = 0.0,
                                    .mMinimum = 0.0,
                                    .mMaximum = 100.0,
                                    .mFlags = kExParamFlag_Slider});

    const auto timecode = ExporterParams::AddChild(effects, {.mIdentifier = u"TimecodeFilterGroup",
                                                             .mNumericID = 9200,
                                                             .mDataType = kExParamType_Group,
                                                             .mDisplayName = u"$$$/Vantry/Effects/Timecode=Timecode",
                                                             .mFlags = kExParamFlag_Disabled});
    // The default 0 is the integer of the Bottom Center entry. In the image overlay's list 0
    // stands for Center, so the two position values are not interchangeable.
    ExporterParams::AddChild(timecode, {.mIdentifier = u"TimecodePosition",
                                        .mNumericID = 9201,
                                        .mDataType = kExParamType_Int,
                                        .mDisplayName = u"$$$/Vantry/Effects/Position=Position",
                                        .mValue = std::int32_t(0),
                                        .mValueList = {{u"$$$/Vantry/Effects/Bottom=Bottom Center", std::int32_t(0)},
                                                       {u"$$$/Vantry/Effects/Top=Top Center", std::int32_t(1)}}});
    // This opacity is an Int from 0 to 100, while the image overlay's is a Float over the same
    // range; code that reads them has to use the matching type.
    ExporterParams::AddChild(timecode, {.mIdentifier = u"TimecodeOpacity",
                                        .mNumericID = 9202,
                                        .mDataType = kExParamType_Int,
                                        .mDisplayName = u"$$$/Vantry/Effects/Opacity=Opacity",
                                        .mValue = std::int32_t(100),
                                        .mMinimum = std::int32_t(0),
                                        .mMaximum = std::int32_t(100),
                                        .mFlags = kExParamFlag_Slider});

    const auto overlay =
        ExporterParams::AddChild(effects, {.mIdentifier = u"ImageOverlayFilterGroup",
                                           .mNumericID = 9300,
                                           .mDataType = kExParamType_Group,
                                           .mDisplayName = u"$$$/Vantry/Effects/ImageOverlay=Image Overlay",
                                           .mFlags = kExParamFlag_Disabled});
    // The image is kept as a plain string; the flag is what sets it apart from ordinary text.
    ExporterParams::AddChild(overlay, {.mIdentifier = u"KOVXImageOverlayFile",
                                       .mNumericID = 9301,
                                       .mDataType = kExParamType_String,
                                       .mDisplayName = u"$$$/Vantry/Effects/OverlayFile=Image",
                                       .mValue = std::u16string(),
                                       .mFlags = kExParamFlag_FileOrFolder});
    // Each entry carries its own integer, so moving entries around does not change what a value
    // means: 3 stays Bottom Left.
    ExporterParams::AddChild(overlay,
                             {.mIdentifier = u"KOVXImageOverlayPosition",
                              .mNumericID = 9302,
                              .mDataType = kExParamType_Int,
                              .mDisplayName = u"$$$/Vantry/Effects/OverlayPosition=Position",
                              .mValue = std::int32_t(0),
                              .mValueList = {{u"$$$/Vantry/Effects/Centre=Center", std::int32_t(0)},
                                             {u"$$$/Vantry/Effects/TopLeft=Top Left", std::int32_t(1)},
                                             {u"$$$/Vantry/Effects/TopRight=Top Right", std::int32_t(2)},
                                             {u"$$$/Vantry/Effects/BottomLeft=Bottom Left", std::int32_t(3)},
                                             {u"$$$/Vantry/Effects/BottomRight=Bottom Right", std::int32_t(4)}}});
    ExporterParams::AddChild(overlay, {.mIdentifier = u"KOVXImageOverlayOpacity",
                                       .mNumericID = 9303,
                                       .mDataType = kExParamType_Float,
                                       .mDisplayName = u"$$$/Vantry/Effects/OverlayOpacity=Opacity",
                                       .mValue = 100.0,
                                       .mMinimum = 0.0,
                                       .mMaximum = 100.0,
                                       .mFlags = kExParamFlag_Slider});
    return list;
}

} // namespace detail
} // namespace Vantry
