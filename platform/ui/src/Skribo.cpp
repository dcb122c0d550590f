/*
 * Measures text and draws shapes, text and images through the toolkit's painter. On the
 * user-interface thread, fonts, metrics and text widths come from one shared cache keyed by
 * family, size and style; on other threads they are made anew for each request. The drawing
 * methods turn the library's rectangles, colours and fonts into toolkit types and draw with the
 * painter held by the context's implementation. Those that change the pen, brush, font, hints or
 * opacity for their own use save the painter first and restore it after, so that nothing leaks
 * into the next call.
 */
#include "Images.h"
#include "Peer.h"
#include "Theme.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace kesui::skribo {

namespace {

// The toolkit takes whole pixel sizes above zero, so the size is rounded and kept at 1 or more:
// 12.6 gives 13, and 0.3 gives 1.
QFont MakeQFont(const Font& inFont)
{
    QFont font(ui::ToQString(inFont.GetFamily()));
    font.setPixelSize(std::max(1, int(std::lround(inFont.GetPixelSize()))));
    font.setBold(inFont.IsBold());
    font.setItalic(inFont.IsItalic());
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

/// A font as the toolkit knows it, with its metrics and the widths of the texts measured in it last. A list
/// measures and draws every label in the same few fonts, and measures the same labels again at each rebuild.
struct ToolkitFont {
    // Family, size and style together are the key. The size is compared unrounded, so 12.6 and 13
    // take two entries although both make a 13 pixel font.
    std::u16string family;
    float pixelSize;
    std::string style;
    QFont font;
    QFontMetricsF metrics;
    std::unordered_map<std::u16string, float> widths;
};

/// The fonts last used, most recent first. The toolkit's fonts belong to its application, so the cache is emptied
/// when the application goes or another one takes its place.
class ToolkitFontCache
{
public:
    static constexpr std::size_t kCapacity = 16;
    static constexpr std::size_t kWidthsPerFont = 512;

    static ToolkitFontCache& Get()
    {
        // Never destroyed: no toolkit font is left for the end of the process to release after the toolkit.
        static ToolkitFontCache* const cache = new ToolkitFontCache;
        return *cache;
    }

    /// The advance width of a single line of text in the font.
    float MeasureText(const Font& inFont, std::u16string_view inText)
    {
        ToolkitFont& entry = LookUp(inFont);
        std::u16string text(inText);
        if (const auto known = entry.widths.find(text); known != entry.widths.end()) return known->second;
        // A full table is emptied at once rather than trimmed entry by entry; labels still in use
        // are measured again on their next request.
        if (entry.widths.size() == kWidthsPerFont) entry.widths.clear();
        const float width = float(entry.metrics.horizontalAdvance(ui::ToQString(inText)));
        entry.widths.emplace(std::move(text), width);
        return width;
    }

    /// The entry of the font, made and put first when it is not there. Valid until the next call.
    ToolkitFont& LookUp(const Font& inFont)
    {
        const QCoreApplication* const application = QCoreApplication::instance();
        // Callers reach this only on the user-interface thread, so the application is not null
        // here. The cleanup is registered once for each application, because the toolkit runs its
        // post routines when an application is destroyed.
        if (application != mApplication) {
            mEntries.clear();
            mApplication = application;
            qAddPostRoutine(&ToolkitFontCache::Forget);
        }
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            const ToolkitFont& entry = mEntries[i];
            if (entry.pixelSize != inFont.GetPixelSize() || entry.style != inFont.GetStyle() ||
                entry.family != inFont.GetFamily())
                continue;
            // Moves the hit to the front and shifts those before it back by one: with A, B, C, D
            // and a hit on C the order becomes C, A, B, D. The reference taken above then names
            // another font, which is why front() is returned.
            if (i > 0)
                std::rotate(mEntries.begin(), mEntries.begin() + std::ptrdiff_t(i),
                            mEntries.begin() + std::ptrdiff_t(i) + 1);
            return mEntries.front();
        }
        // The last entry is the one unused for longest; it goes when a seventeenth font is asked
        // for.
        if (mEntries.size() == kCapacity) mEntries.pop_back();
        QFont font = MakeQFont(inFont);
        // The metrics have to be made before the font is moved into the entry below.
        QFontMetricsF metrics(font);
        mEntries.insert(
            mEntries.begin(),
            ToolkitFont{
                inFont.GetFamily(), inFont.GetPixelSize(), inFont.GetStyle(), std::move(font), std::move(metrics), {}});
        return mEntries.front();
    }

private:
    // Runs while the application is being destroyed. Resetting the pointer matters as well as
    // clearing: a later application could be created at the same address and would otherwise pass
    // for the old one, with no cleanup registered.
    static void Forget()
    {
        auto& cache = Get();
        cache.mEntries.clear();
        cache.mApplication = nullptr;
    }

    std::vector<ToolkitFont> mEntries;
    const QCoreApplication* mApplication = nullptr;
};

/// The cache serves the user-interface thread only; anywhere else a font is made afresh.
bool OnUserInterfaceThread()
{
    // Without an application the answer is false, so the cache is never filled before there is
    // one.
    const QCoreApplication* const application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

// Returns a copy, so the caller's font stays valid when the cache reorders or drops the entry.
QFont ToQFont(const Font& inFont)
{
    if (!OnUserInterfaceThread()) return MakeQFont(inFont);
    return ToolkitFontCache::Get().LookUp(inFont).font;
}

QFontMetricsF MetricsOf(const Font& inFont)
{
    if (!OnUserInterfaceThread()) return QFontMetricsF(MakeQFont(inFont));
    return ToolkitFontCache::Get().LookUp(inFont).metrics;
}

QColor ToQColor(Color inColor)
{
    return QColor(inColor.red, inColor.green, inColor.blue, inColor.alpha);
}

Font::Font(std::u16string inFamily, float inPixelSize, std::string inStyle)
    : mFamily(std::move(inFamily)), mPixelSize(inPixelSize), mStyle(std::move(inStyle))
{
}

// A case-sensitive search within the style name: "Bold Italic" is both bold and italic, "SemiBold"
// counts as bold, and "bold" does not.
bool Font::IsBold() const
{
    return mStyle.find("Bold") != std::string::npos;
}

bool Font::IsItalic() const
{
    return mStyle.find("Italic") != std::string::npos;
}

float Font::MeasureText(std::u16string_view inText) const
{
    if (!OnUserInterfaceThread())
        return float(QFontMetricsF(MakeQFont(*this)).horizontalAdvance(ui::ToQString(inText)));
    return ToolkitFontCache::Get().MeasureText(*this, inText);
}

float Font::GetAscent() const
{
    return float(MetricsOf(*this).ascent());
}

float Font::GetDescent() const
{
    return float(MetricsOf(*this).descent());
}

// Leaves out the font's leading: an ascent of 11.5 and a descent of 3.5 make 15.
float Font::GetLineHeight() const
{
    return GetAscent() + GetDescent();
}

FontP MakeFont(std::u16string inFamily, float inPixelSize, std::string inStyle)
{
    return std::make_shared<const Font>(std::move(inFamily), inPixelSize, std::move(inStyle));
}

// Without truncation the text comes back unmeasured, however long it is. Any mode other than the
// middle one shortens at the right end.
std::u16string TruncateText(const Font& inFont, std::u16string_view inText, float inWidth, ui::Truncation inTruncation)
{
    if (inTruncation == ui::kTruncate_None) return std::u16string(inText);
    // Most labels fit, and their widths are known: only a text that does not fit is laid out again to shorten it.
    if (inFont.MeasureText(inText) <= inWidth) return std::u16string(inText);
    const Qt::TextElideMode mode = inTruncation == ui::kTruncate_Middle ? Qt::ElideMiddle : Qt::ElideRight;
    // A rectangle can come out with a negative width after margins are taken off; it is treated as
    // zero.
    return ui::FromQString(MetricsOf(inFont).elidedText(ui::ToQString(inText), mode, std::max(0.0f, inWidth)));
}

Image::~Image() = default;

SupplierInterface::~SupplierInterface() = default;

// Made on the first call and then shared by all suppliers that use this implementation.
FontP SupplierInterface::GetDefaultFont() const
{
    static const FontP font = MakeFont(ui::kThemeFontFamily, ui::kThemeFontSize);
    return font;
}

FontP SupplierInterface::GetBoldFont() const
{
    static const FontP font = MakeFont(ui::kThemeFontFamily, ui::kThemeFontSize, "Bold");
    return font;
}

// A null font stands for the default one, as it does in the text drawing methods.
float SupplierInterface::MeasureText(const FontP& inFont, std::u16string_view inText) const
{
    return (inFont ? inFont : GetDefaultFont())->MeasureText(inText);
}

// The scale of the primary screen, or 1 when there is no screen. A drawing context carries its own
// scale, which need not be the same.
float SupplierInterface::GetScale() const
{
    const QScreen* const screen = QGuiApplication::primaryScreen();
    return screen ? float(screen->devicePixelRatio()) : 1.0f;
}

SupplierInterface& GetDefaultSupplier()
{
    static SupplierInterface supplier;
    return supplier;
}

namespace {
QRectF ToQRectF(const RectF& inRect)
{
    return QRectF(inRect.left, inRect.top, inRect.width, inRect.height);
}

// Gives the horizontal part only; the callers add the vertical flag. Anything but centre and right
// becomes left.
Qt::Alignment ToQtAlignment(ui::Alignment inAlignment)
{
    return inAlignment == ui::kAlign_Centre  ? Qt::AlignHCenter
           : inAlignment == ui::kAlign_Right ? Qt::AlignRight
                                             : Qt::AlignLeft;
}
} // namespace

// Keeps a reference and owns nothing, so the implementation and its painter must outlive the
// context.
DrawContext::DrawContext(DrawContextImpl& inImpl) : mImpl(inImpl) {}

const SupplierInterface& DrawContext::GetSupplier() const
{
    return mImpl.supplier;
}

float DrawContext::GetScale() const
{
    return mImpl.scale;
}

void DrawContext::FillRect(const RectF& inRect, Color inColor)
{
    mImpl.painter.fillRect(ToQRectF(inRect), ToQColor(inColor));
}

// Filling a path leaves the painter's pen and brush alone, so no save is needed here.
void DrawContext::FillRoundRect(const RectF& inRect, float inRadius, Color inColor)
{
    QPainterPath path;
    path.addRoundedRect(ToQRectF(inRect), inRadius, inRadius);
    mImpl.painter.fillPath(path, ToQColor(inColor));
}

void DrawContext::FrameRect(const RectF& inRect, Color inColor, float inWidth)
{
    QPen pen(ToQColor(inColor));
    pen.setWidthF(inWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    mImpl.painter.save();
    mImpl.painter.setRenderHint(QPainter::Antialiasing, false);
    mImpl.painter.setPen(pen);
    mImpl.painter.setBrush(Qt::NoBrush);
    // The pen is centred on the outline it draws, so the outline is moved in by half the width to
    // keep the frame inside the rectangle. For 100 by 20 with a width of 2 it runs from (1, 1)
    // with a size of 98 by 18.
    const float half = inWidth / 2;
    mImpl.painter.drawRect(
        QRectF(inRect.left + half, inRect.top + half, inRect.width - inWidth, inRect.height - inWidth));
    mImpl.painter.restore();
}

void DrawContext::DrawLine(PointF inFrom, PointF inTo, Color inColor, float inWidth)
{
    QPen pen(ToQColor(inColor));
    pen.setWidthF(inWidth);
    mImpl.painter.save();
    mImpl.painter.setPen(pen);
    mImpl.painter.drawLine(QPointF(inFrom.x, inFrom.y), QPointF(inTo.x, inTo.y));
    mImpl.painter.restore();
}

void DrawContext::FillPolygon(const std::vector<PointF>& inPoints, Color inColor)
{
    QPolygonF polygon;
    for (const PointF point : inPoints)
        polygon << QPointF(point.x, point.y);
    mImpl.painter.save();
    // With a pen left set, the polygon would also get an outline and grow by half the pen's width.
    mImpl.painter.setPen(Qt::NoPen);
    mImpl.painter.setBrush(ToQColor(inColor));
    mImpl.painter.drawPolygon(polygon);
    mImpl.painter.restore();
}

void DrawContext::DrawText(std::u16string_view inText, const RectF& inRect, const FontP& inFont, Color inColor,
                           ui::Alignment inAlignment, ui::Truncation inTruncation)
{
    const FontP font = inFont ? inFont : mImpl.supplier.GetDefaultFont();
    // Shortened with the same font that is set on the painter below; with another one the measured
    // width would not match what is drawn.
    const QString text = ui::ToQString(TruncateText(*font, inText, inRect.width, inTruncation));
    const Qt::Alignment horizontal = ToQtAlignment(inAlignment);
    mImpl.painter.save();
    mImpl.painter.setFont(ToQFont(*font));
    mImpl.painter.setPen(ToQColor(inColor));
    mImpl.painter.drawText(ToQRectF(inRect), int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), text);
    mImpl.painter.restore();
}

void DrawContext::DrawWrappedText(std::u16string_view inText, const RectF& inRect, const FontP& inFont, Color inColor,
                                  ui::Alignment inAlignment)
{
    const FontP font = inFont ? inFont : mImpl.supplier.GetDefaultFont();
    const Qt::Alignment horizontal = ToQtAlignment(inAlignment);
    mImpl.painter.save();
    mImpl.painter.setFont(ToQFont(*font));
    mImpl.painter.setPen(ToQColor(inColor));
    // Starts at the top and breaks between words; text is not shortened here, unlike in DrawText.
    mImpl.painter.drawText(ToQRectF(inRect), int(horizontal | Qt::AlignTop | Qt::TextWordWrap), ui::ToQString(inText));
    mImpl.painter.restore();
}

namespace {

class PixelImage final : public Image
{
public:
    explicit PixelImage(QImage inImage) : mImage(std::move(inImage)) {}
    // In pixels of the stored image, not in the units of the drawing context.
    ui::SizeF GetSize() const override { return {float(mImage.width()), float(mImage.height())}; }
    const QImage& GetImage() const { return mImage; }

private:
    QImage mImage;
};

} // namespace

// Copies a picture of 32-bit pixels, stretched to the given device size without keeping its
// proportions. inRowBytes is the distance between row starts and may exceed four times the width
// when rows are padded. A null pointer or a size of zero or less gives a null image, which
// DrawImage skips.
ImageP MakeScaledPixels(const std::uint8_t* inPixels, int inWidth, int inHeight, int inRowBytes, int inDeviceWidth,
                        int inDeviceHeight)
{
    if (!inPixels || inWidth <= 0 || inHeight <= 0 || inDeviceWidth <= 0 || inDeviceHeight <= 0) return nullptr;
    // Read as opaque: scaling and drawing a picture without alpha is several times faster.
    const QImage frame(inPixels, inWidth, inHeight, inRowBytes, QImage::Format_RGB32);
    // The frame merely wraps the caller's memory, so even at equal size the pixels have to be
    // copied; the caller may then reuse its buffer once this returns.
    QImage scaled = frame.size() == QSize(inDeviceWidth, inDeviceHeight)
                        ? frame.copy()
                        : frame.scaled(inDeviceWidth, inDeviceHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return std::make_shared<PixelImage>(std::move(scaled));
}

void DrawContext::DrawImage(const ImageP& inImage, const RectF& inRect, float inOpacity)
{
    if (const auto* const pixels = dynamic_cast<const PixelImage*>(inImage.get())) {
        mImpl.painter.save();
        // Multiplies with the opacity already set, unlike SetOpacity: 0.5 within 0.5 draws at
        // 0.25.
        mImpl.painter.setOpacity(mImpl.painter.opacity() * inOpacity);
        const QImage& image = pixels->GetImage();
        // At its own size the image is copied pixel for pixel; at any other it is scaled to the rectangle.
        const bool ownSize = std::abs(float(image.width()) - inRect.width * mImpl.scale) < 0.5f &&
                             std::abs(float(image.height()) - inRect.height * mImpl.scale) < 0.5f;
        // A 200 pixel image in a rectangle 100 wide at scale 2 is at its own size and is drawn
        // without smoothing, which could only blur it. Up to half a device pixel of difference is
        // tolerated.
        mImpl.painter.setRenderHint(QPainter::SmoothPixmapTransform, !ownSize);
        mImpl.painter.drawImage(ToQRectF(inRect), image, QRectF(image.rect()));
        mImpl.painter.restore();
        return;
    }
    const auto* const image = dynamic_cast<const utility::SvgImage*>(inImage.get());
    if (!image) return;
    mImpl.painter.save();
    mImpl.painter.setOpacity(mImpl.painter.opacity() * inOpacity);
    // A vector image is rendered for the rectangle and scale at hand, so it is not enlarged from a
    // smaller bitmap.
    const QPixmap pixmap = image->Render(ui::SizeF{inRect.width, inRect.height}, mImpl.scale);
    mImpl.painter.drawPixmap(ToQRectF(inRect), pixmap, QRectF(pixmap.rect()));
    mImpl.painter.restore();
}

// Unlike MakeScaledPixels this honours the alpha channel, which must not be premultiplied, and
// makes no copy of the caller's pixels.
void DrawContext::DrawPixels(const std::uint8_t* inPixels, int inWidth, int inHeight, int inRowBytes,
                             const RectF& inRect)
{
    const QImage image(inPixels, inWidth, inHeight, inRowBytes, QImage::Format_ARGB32);
    mImpl.painter.save();
    mImpl.painter.setRenderHint(QPainter::SmoothPixmapTransform);
    mImpl.painter.drawImage(ToQRectF(inRect), image);
    mImpl.painter.restore();
}

// Each call needs a matching Restore, which brings back the clip, the translation and the opacity
// together.
void DrawContext::Save()
{
    mImpl.painter.save();
}

void DrawContext::Restore()
{
    mImpl.painter.restore();
}

// Can only narrow the clip: 0 to 100 followed by 50 to 150 leaves 50 to 100. Restore is the way to
// widen it again.
void DrawContext::ClipRect(const RectF& inRect)
{
    mImpl.painter.setClipRect(ToQRectF(inRect), Qt::IntersectClip);
}

// Adds to the translation in force, so two calls with 10 move the origin by 20.
void DrawContext::Translate(float inX, float inY)
{
    mImpl.painter.translate(inX, inY);
}

// Replaces the current opacity instead of multiplying with it.
void DrawContext::SetOpacity(float inOpacity)
{
    mImpl.painter.setOpacity(inOpacity);
}

} // namespace kesui::skribo
