#pragma once

#include "kesui/skribo/Skribo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

/// Resources compiled into the program: layouts (XML), icons and cursors (SVG), found by name.
namespace kesui::utility {

enum class ResourceType {
    kLayout, ///< layouts/NAME.xml
    kIcon,   ///< icons/NAME.svg
    kCursor, ///< cursors/NAME.svg
};

/// Finds resources by name under a root of the compiled resources.
class ResourceManager
{
public:
    explicit ResourceManager(std::string inRoot = ":/");
    virtual ~ResourceManager();

    /// The bytes of the resource; none when there is no such resource.
    std::optional<std::string> GetResource(ResourceType inType, const std::string& inName) const;
    bool HasResource(ResourceType inType, const std::string& inName) const;

private:
    std::string PathOf(ResourceType inType, const std::string& inName) const;
    std::string mRoot;
};

/// The resource manager of the screen: cursors by id.
class OS_ResourceManager : public ResourceManager
{
public:
    OS_ResourceManager();
    ~OS_ResourceManager() override;

    /// A cursor drawn from the SVG resource of that name; the hot spot is in units from the top left corner.
    /// Names ending in "_X_Y" give the hot spot themselves ("Cur_ScaleVertical_9_9").
    void RegisterCursor(std::int32_t inCursorID, const std::string& inName);
    /// The name registered for the id; empty when none.
    std::string GetCursorName(std::int32_t inCursorID) const;
    /// Shows the cursor everywhere until another is displayed; kCursor_Arrow gives the nodes their own cursors back.
    void DisplayCursor(std::int32_t inCursorID);
    std::int32_t GetDisplayedCursor() const { return mDisplayed; }

private:
    std::map<std::int32_t, std::string> mCursors;
    std::int32_t mDisplayed = 0;
};

/// Images by base name, drawn from the SVG icons at the scale of the surface: sharp at 1x, 1.5x and 2x.
class ImageProvider
{
public:
    explicit ImageProvider(const ResourceManager& inResources);
    virtual ~ImageProvider();

    /// Null when there is no icon of that name.
    skribo::ImageP GetImage(const std::string& inBaseName) const;
    /// The PNG bytes of the image at a scale, for checks and exports.
    std::string RenderPNG(const std::string& inBaseName, float inScale) const;

private:
    const ResourceManager& mResources;
    mutable std::map<std::string, skribo::ImageP> mCache;
};

using SkriboImageResourceCache = ImageProvider;

/// Resources and images of the platform itself.
ResourceManager& GetPlatformResourceManager();
const ImageProvider& GetPlatformImageProvider();

} // namespace kesui::utility
