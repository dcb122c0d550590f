#pragma once

#include "kesui/ui/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// skribo: fonts, text measurement and drawing. The toolkit underneath stays out of sight.
namespace kesui::skribo {

using ui::PointF;
using ui::RectF;

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
    bool operator==(const Color&) const = default;
};

/// Theme colour ids.
enum ColorID : std::int32_t {
    kColor_Well = 274,
    kColor_Text = 282,
    kColor_DisabledText = 283,
    kColor_Shadow = 307,
    kColor_Accent = 4000058,
    // Ids of our own, for the surfaces of the compact dark theme.
    kColor_Window = 5000001,
    kColor_Panel = 5000002,
    kColor_Field = 5000003,
    kColor_Border = 5000004,
    kColor_Highlight = 5000005,
    kColor_HighlightText = 5000006,
    kColor_Link = 5000007,
    kColor_Divider = 5000008,
};

/// The theme's colour for the id; an unknown id gives the text colour.
Color GetThemeColor(std::int32_t inColorID);

/// The kind of icons that suit the theme: kIconType_Dark for icons drawn for dark surfaces, else kIconType_Light.
inline constexpr int kIconType_Light = 1;
inline constexpr int kIconType_Dark = 2;
int GetIconType();

/// A font: family, pixel size and style ("Regular", "Bold", "Italic", "Bold Italic").
class Font
{
public:
    Font(std::u16string inFamily, float inPixelSize, std::string inStyle);

    const std::u16string& GetFamily() const { return mFamily; }
    float GetPixelSize() const { return mPixelSize; }
    const std::string& GetStyle() const { return mStyle; }
    bool IsBold() const;
    bool IsItalic() const;

    /// Advance width of a single line of text.
    float MeasureText(std::u16string_view inText) const;
    float GetAscent() const;
    float GetDescent() const;
    /// Ascent plus descent.
    float GetLineHeight() const;

private:
    std::u16string mFamily;
    float mPixelSize;
    std::string mStyle;
};

using FontP = std::shared_ptr<const Font>;

FontP MakeFont(std::u16string inFamily, float inPixelSize, std::string inStyle = "Regular");

/// The text shortened with an ellipsis so that it fits the width; unchanged when it fits or truncation is none.
std::u16string TruncateText(const Font& inFont, std::u16string_view inText, float inWidth, ui::Truncation inTruncation);

/// An image: an icon drawn from vector art at the scale of the surface it lands on.
class Image
{
public:
    virtual ~Image();
    /// Size at scale 1.
    virtual ui::SizeF GetSize() const = 0;
};

using ImageP = std::shared_ptr<const Image>;

/// A frame of pixels (8 bits each of blue, green, red and an alpha that is not read) scaled once, smoothly, to a size
/// in device pixels: a surface draws it at that size without scaling it again. Made on any thread; null for empty
/// sizes.
ImageP MakeScaledPixels(const std::uint8_t* inPixels, int inWidth, int inHeight, int inRowBytes, int inDeviceWidth,
                        int inDeviceHeight);

/// What drawing and measuring need: fonts and the scale of the surface. Every node can give one.
class SupplierInterface
{
public:
    virtual ~SupplierInterface();

    /// The library's default font: 11 pixels.
    virtual FontP GetDefaultFont() const;
    virtual FontP GetBoldFont() const;
    virtual float MeasureText(const FontP& inFont, std::u16string_view inText) const;
    /// Device pixels per unit of the screen: 1, 1.5 or 2.
    virtual float GetScale() const;
};

/// The supplier of the screen.
SupplierInterface& GetDefaultSupplier();

class DrawContextImpl;

/// Draws on one surface during UI_Draw. Coordinates are those of the node being drawn.
class DrawContext
{
public:
    explicit DrawContext(DrawContextImpl& inImpl);
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    const SupplierInterface& GetSupplier() const;
    float GetScale() const;

    void FillRect(const RectF& inRect, Color inColor);
    void FillRoundRect(const RectF& inRect, float inRadius, Color inColor);
    /// A one-unit outline inside the rectangle.
    void FrameRect(const RectF& inRect, Color inColor, float inWidth = 1);
    void DrawLine(PointF inFrom, PointF inTo, Color inColor, float inWidth = 1);
    void FillPolygon(const std::vector<PointF>& inPoints, Color inColor);
    /// One line of text in the rectangle, centred vertically, aligned and truncated as asked.
    void DrawText(std::u16string_view inText, const RectF& inRect, const FontP& inFont, Color inColor,
                  ui::Alignment inAlignment = ui::kAlign_Left, ui::Truncation inTruncation = ui::kTruncate_End);
    /// Text that wraps at word boundaries within the rectangle, from its top.
    void DrawWrappedText(std::u16string_view inText, const RectF& inRect, const FontP& inFont, Color inColor,
                         ui::Alignment inAlignment = ui::kAlign_Left);
    void DrawImage(const ImageP& inImage, const RectF& inRect, float inOpacity = 1);
    /// A frame of pixels, 8 bits each of blue, green, red, alpha, row after row.
    void DrawPixels(const std::uint8_t* inPixels, int inWidth, int inHeight, int inRowBytes, const RectF& inRect);

    void Save();
    void Restore();
    void ClipRect(const RectF& inRect);
    void Translate(float inX, float inY);
    void SetOpacity(float inOpacity);

    DrawContextImpl& GetImpl() { return mImpl; }

private:
    DrawContextImpl& mImpl;
};

} // namespace kesui::skribo
