#pragma once

#include "UITestSupport.h"

#include "ResourceScope.h"
#include "orvowindow/OrvoWindow.h"
#include "parvel/IOrvoPropertyWidget.h"

#include "kesui/controls/Text.h"
#include "kesui/ui/Dialog.h"

#include <functional>
#include <vector>

/// Property widgets under a shown root, with a sink that records what they report.
namespace WidgetTest {

/// Records every report; runs a one-shot action inside the next one.
class RecordingSink final : public Tov::UnknownImpl<Orvo::IOrvoPropertyWidgetNotification>
{
public:
    std::uint32_t OnPropertyChanged(Orvo::PropertyWidgetRef inWidget) override;

    std::vector<Orvo::IOrvoPropertyWidget*> mHeard;
    std::function<void()> mOnChange;
};

class WidgetsTest : public UITestSupport::UITest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void* Parent() const { return mRoot.get(); }
    Orvo::PropertyWidgetSinkRef Sink() const { return Orvo::PropertyWidgetSinkRef(mSink.Get()); }
    std::size_t Reports() const { return mSink->mHeard.size(); }
    /// Lets the toolkit lay out and draw what changed.
    static void Settle();
    /// Saves the root at scale 1 and 2 under the name.
    void Screenshot(const std::string& inName);

    /// The nodes of a kind under the root, in the order they were added.
    template <class T>
    std::vector<T*> Find() const
    {
        std::vector<T*> found;
        Collect(*mRoot, [&](kesui::ui::UI_Node& inNode) {
            if (auto* node = dynamic_cast<T*>(&inNode)) found.push_back(node);
        });
        return found;
    }
    template <class T>
    T& The(std::size_t inIndex = 0) const
    {
        const auto found = Find<T>();
        if (inIndex >= found.size()) throw std::runtime_error("no such node");
        return *found[inIndex];
    }

    std::unique_ptr<OrvoUI::ResourceScopeUser> mResources;
    boost::intrusive_ptr<kesui::ui::OS_Window> mRoot;
    Tov::InterfaceRef<RecordingSink> mSink;

private:
    static void Collect(kesui::ui::UI_Node& inNode, const std::function<void(kesui::ui::UI_Node&)>& inVisit);
};

/// A parameter with only an identifier, for rows that ask the model about it.
Orvo::ExporterParamRef MakeParam(const std::u16string& inIdentifier);

/// Clicks the number to type, types the text over the old one and ends with the key.
void TypeIntoNumber(kesui::controls::UI_HotTextNumber& inNumber, const QString& inText, Qt::Key inEnd = Qt::Key_Return);

/// The centre of a node's bounds.
kesui::ui::PointF Centre(const kesui::ui::UI_Node& inNode);

} // namespace WidgetTest
