/*
 * Turns SVG resources into pixmaps, icons, cursors and PNG bytes. ResourceManager reads a resource
 * by type and name; ImageProvider wraps icon art in an SvgImage and keeps it by name, while
 * RegisteredCursor builds a new cursor on each call. CursorFor maps the built-in cursor IDs to the
 * toolkit's shapes and finds others by the name given to RegisterCursor, so a cursor has to be
 * registered before its ID is displayed.
 */
#include "Images.h"

#include "Peer.h"
#include "kesui/ui/NodeManager.h"
#include "kesui/utility/Resources.h"

#include <QBuffer>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSvgRenderer>

#include <cmath>

namespace kesui::utility {

SvgImage::SvgImage(QByteArray inSvg, bool inDisabled) : mSvg(std::move(inSvg)), mDisabled(inDisabled)
{
    // This renderer serves only to read the view box, which becomes the natural size in units.
    // Render parses the bytes again for each pixmap it has to make.
    QSvgRenderer renderer(mSvg);
    const QSizeF size = renderer.viewBoxF().size();
    mSize = {float(size.width()), float(size.height())};
}

QPixmap SvgImage::Render(ui::SizeF inSize, float inScale) const
{
    // Units become device pixels here: 16 units at a scale of 1.5 give 24 pixels. The minimum of 1
    // keeps an empty or tiny size from making a null image, which cannot be painted on.
    const int width = std::max(1, int(std::lround(inSize.width * inScale)));
    const int height = std::max(1, int(std::lround(inSize.height * inScale)));
    // The scale belongs in the key, in hundredths, because the pixmap carries it too: 32 units at
    // 1x and 16 units at 2x are both 32 pixels wide, yet need different pixel ratios.
    const auto key = std::make_tuple(width, height, int(std::lround(inScale * 100)));
    if (const auto found = mRendered.find(key); found != mRendered.end()) return found->second;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is turned into a pixmap.
        QPainter painter(&image);
        QSvgRenderer renderer(mSvg);
        renderer.render(&painter, QRectF(0, 0, width, height));
        if (mDisabled) {
            // DestinationIn keeps the colours already drawn and scales their alpha by that of the
            // fill: 90 of 255 leaves about 35% of the opacity, and the black itself never shows.
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.fillRect(image.rect(), QColor(0, 0, 0, 90));
        }
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(inScale);
    mRendered.emplace(key, pixmap);
    return pixmap;
}

QIcon SvgImage::MakeIcon() const
{
    // The style's own dimming leaves a light icon on the dark theme as bright as ever: a disabled button would look
    // as if it could be pressed.
    const SvgImage disabled(mSvg, true);
    QIcon icon;
    for (const float scale : {1.0f, 1.5f, 2.0f}) {
        icon.addPixmap(Render(mSize, scale), QIcon::Normal);
        icon.addPixmap(disabled.Render(mSize, scale), QIcon::Disabled);
    }
    return icon;
}

ResourceManager::ResourceManager(std::string inRoot) : mRoot(std::move(inRoot)) {}

ResourceManager::~ResourceManager() = default;

// The root is prefixed as it stands, so a non-empty one has to end in a separator. The icon
// "Alert_Stop" becomes the root followed by "icons/Alert_Stop.svg".
std::string ResourceManager::PathOf(ResourceType inType, const std::string& inName) const
{
    switch (inType) {
    case ResourceType::kLayout: return mRoot + "layouts/" + inName + ".xml";
    case ResourceType::kIcon: return mRoot + "icons/" + inName + ".svg";
    case ResourceType::kCursor: return mRoot + "cursors/" + inName + ".svg";
    }
    return {};
}

std::optional<std::string> ResourceManager::GetResource(ResourceType inType, const std::string& inName) const
{
    // A name is a name: nothing in it may climb out of the resource folders.
    if (inName.empty() || inName.find('/') != std::string::npos || inName.find("..") != std::string::npos)
        return std::nullopt;
    QFile file(QString::fromStdString(PathOf(inType, inName)));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll().toStdString();
}

// Reads the whole resource to answer; a caller that needs the contents as well can call
// GetResource alone.
bool ResourceManager::HasResource(ResourceType inType, const std::string& inName) const
{
    return GetResource(inType, inName).has_value();
}

OS_ResourceManager::OS_ResourceManager() = default;
OS_ResourceManager::~OS_ResourceManager() = default;

void OS_ResourceManager::RegisterCursor(std::int32_t inCursorID, const std::string& inName)
{
    mCursors[inCursorID] = inName;
}

// An unregistered ID gives an empty name, which CursorFor answers with the arrow.
std::string OS_ResourceManager::GetCursorName(std::int32_t inCursorID) const
{
    const auto found = mCursors.find(inCursorID);
    return found != mCursors.end() ? found->second : std::string();
}

void OS_ResourceManager::DisplayCursor(std::int32_t inCursorID)
{
    mDisplayed = inCursorID;
    if (!QGuiApplication::instance()) return;
    // Override cursors form a stack. Emptying it first leaves at most one entry however often this
    // is called; the arrow pushes none, so widgets show their own cursors again.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (inCursorID != ui::kCursor_Arrow) QGuiApplication::setOverrideCursor(ui::CursorFor(inCursorID));
}

QCursor RegisteredCursor(const std::string& inName)
{
    const auto svg = GetPlatformResourceManager().GetResource(ResourceType::kCursor, inName);
    if (!svg) return QCursor(Qt::ArrowCursor);
    const SvgImage image(QByteArray::fromStdString(*svg), false);
    const float scale =
        QGuiApplication::primaryScreen() ? float(QGuiApplication::primaryScreen()->devicePixelRatio()) : 1;
    const QPixmap pixmap = image.Render(image.GetSize(), scale);
    // "Cur_ScaleVertical_9_9": the hot spot is at 9, 9.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("_(\\d+)_(\\d+)$")).match(QString::fromStdString(inName));
    // A name without the two trailing numbers puts the hot spot in the top left corner.
    const int x = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int y = match.hasMatch() ? match.captured(2).toInt() : 0;
    return QCursor(pixmap, x, y);
}

ImageProvider::ImageProvider(const ResourceManager& inResources) : mResources(inResources) {}

ImageProvider::~ImageProvider() = default;

skribo::ImageP ImageProvider::GetImage(const std::string& inBaseName) const
{
    if (const auto found = mCache.find(inBaseName); found != mCache.end()) return found->second;
    const auto svg = mResources.GetResource(ResourceType::kIcon, inBaseName);
    skribo::ImageP image = svg ? std::make_shared<SvgImage>(QByteArray::fromStdString(*svg), false) : nullptr;
    // A failed lookup is kept as null too, so a missing icon is looked for once and a file added
    // later is not noticed.
    mCache.emplace(inBaseName, image);
    return image;
}

std::string ImageProvider::RenderPNG(const std::string& inBaseName, float inScale) const
{
    const auto image = std::dynamic_pointer_cast<const SvgImage>(GetImage(inBaseName));
    if (!image) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG measures the natural size times the scale: 16 by 16 units at 2 give 32 by 32 pixels.
    image->Render(image->GetSize(), inScale).toImage().save(&buffer, "PNG");
    return bytes.toStdString();
}

ResourceManager& GetPlatformResourceManager()
{
    static ResourceManager resources;
    return resources;
}

const ImageProvider& GetPlatformImageProvider()
{
    // The provider is built from the manager, so the manager is complete first and is destroyed
    // after it.
    static const ImageProvider provider(GetPlatformResourceManager());
    return provider;
}

} // namespace kesui::utility

namespace kesui::ui {

QCursor CursorFor(std::int32_t inCursorID)
{
    switch (inCursorID) {
    case kCursor_Arrow: return QCursor(Qt::ArrowCursor);
    case kCursor_Busy: return QCursor(Qt::WaitCursor);
    case kCursor_IBeam: return QCursor(Qt::IBeamCursor);
    case kCursor_PointingHand: return QCursor(Qt::PointingHandCursor);
    case kCursor_SplitLeftRight: return QCursor(Qt::SplitHCursor);
    case kCursor_SplitUpDown: return QCursor(Qt::SplitVCursor);
    case kCursor_OpenHand: return QCursor(Qt::OpenHandCursor);
    case kCursor_ClosedHand: return QCursor(Qt::ClosedHandCursor);
    default: break;
    }
    const std::string name = UI_NodeManager::Get().GetResourceManager().GetCursorName(inCursorID);
    return name.empty() ? QCursor(Qt::ArrowCursor) : utility::RegisteredCursor(name);
}

} // namespace kesui::ui
