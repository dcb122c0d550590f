#pragma once

#include "kesui/skribo/Skribo.h"

#include <cstdint>

namespace kesui::utility {
class OS_ResourceManager;
class ImageProvider;
using SkriboImageResourceCache = ImageProvider;
} // namespace kesui::utility

/// The library's resources and default font, there while at least one of its dialogs or panels lives. Entering
/// and pushing are counted, so nested users share one set; every leave must match an enter and every pop a push
/// (a surplus one changes nothing). User-interface thread only.
namespace OrvoUI {

std::uint32_t EnterResourceScope();
std::uint32_t LeaveResourceScope();
/// The first push sets the font until the last pop.
void PushDefaultFont(kesui::skribo::FontP inFont);
void PopDefaultFont();

/// Null outside a scope. Layouts, pictures and icons of the library.
kesui::utility::OS_ResourceManager* GetResourceManager();
/// Must not be used outside a scope.
kesui::utility::ImageProvider* GetImageProvider();
kesui::utility::SkriboImageResourceCache* GetImageResourceCache();
/// Empty while no font is pushed.
kesui::skribo::FontP GetDefaultFont();
/// The font pushed by the library's windows: the framework's user-interface font.
kesui::skribo::FontP MakeUserInterfaceFont();

/// Enters the scope and pushes the user-interface font for its life.
class ResourceScopeUser
{
public:
    ResourceScopeUser();
    ~ResourceScopeUser();
    ResourceScopeUser(const ResourceScopeUser&) = delete;
    ResourceScopeUser& operator=(const ResourceScopeUser&) = delete;
};

} // namespace OrvoUI
