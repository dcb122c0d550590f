#include "ResourceScope.h"

#include "kesui/controls/ControlView.h"
#include "kesui/utility/Resources.h"

#include <memory>

namespace OrvoUI {

namespace {

using kesui::utility::ImageProvider;
using kesui::utility::OS_ResourceManager;

struct Scope {
    std::uint32_t count = 0;
    std::unique_ptr<OS_ResourceManager> manager;
    std::unique_ptr<ImageProvider> cache;
    std::unique_ptr<ImageProvider> provider;
    std::uint32_t fontCount = 0;
    kesui::skribo::FontP font;
};

Scope& TheScope()
{
    // Never destroyed: a window that outlives static destruction must still find it.
    static Scope* const scope = new Scope;
    return *scope;
}

} // namespace

std::uint32_t EnterResourceScope()
{
    Scope& scope = TheScope();
    if (scope.count++ != 0) return 0;
    // The provider refers to the manager: it goes first so that nothing refers to a deleted manager.
    scope.provider.reset();
    scope.manager = std::make_unique<OS_ResourceManager>();
    scope.cache = std::make_unique<ImageProvider>(*scope.manager);
    scope.provider = std::make_unique<ImageProvider>(*scope.manager);
    return 0;
}

std::uint32_t LeaveResourceScope()
{
    Scope& scope = TheScope();
    if (scope.count == 0) return 0;
    if (--scope.count != 0) return 0;
    // Nothing may use the provider between scopes, and it would refer to the manager that goes here.
    scope.provider.reset();
    scope.cache.reset();
    scope.manager.reset();
    return 0;
}

void PushDefaultFont(kesui::skribo::FontP inFont)
{
    Scope& scope = TheScope();
    if (scope.fontCount++ == 0) scope.font = std::move(inFont);
}

void PopDefaultFont()
{
    Scope& scope = TheScope();
    if (scope.fontCount == 0) return;
    if (--scope.fontCount == 0) scope.font.reset();
}

OS_ResourceManager* GetResourceManager()
{
    return TheScope().manager.get();
}

ImageProvider* GetImageProvider()
{
    return TheScope().provider.get();
}

kesui::utility::SkriboImageResourceCache* GetImageResourceCache()
{
    return TheScope().cache.get();
}

kesui::skribo::FontP GetDefaultFont()
{
    return TheScope().font;
}

kesui::skribo::FontP MakeUserInterfaceFont()
{
    return kesui::skribo::MakeFont(kesui::ui::GetFontName(0), kesui::ui::GetFontSize(0));
}

ResourceScopeUser::ResourceScopeUser()
{
    EnterResourceScope();
    PushDefaultFont(MakeUserInterfaceFont());
}

ResourceScopeUser::~ResourceScopeUser()
{
    PopDefaultFont();
    LeaveResourceScope();
}

} // namespace OrvoUI
