/*
 * Turns a layout in XML into a tree of live nodes. The text is parsed, the first node element
 * under the layout element becomes the root, and BuildNode recurses through nested node elements.
 * Each node comes from the caller's factory if that supplies one, otherwise from the table of
 * built-in kinds; Apply then copies the element's attributes onto it before its children are built
 * and attached. A missing resource, XML that does not parse, a missing root or an unknown kind
 * ends the build with a thrown error, so no partial tree is returned.
 */
#include "Peer.h"
#include "kescore/String.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/MultiColumnTree.h"
#include "kesui/controls/Text.h"
#include "kesui/controls/Views.h"
#include "kesui/ui/ArrangementView.h"
#include "kesui/ui/Dialog.h"
#include "kesui/utility/Resources.h"
#include "olm/TreeList.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <map>
#include <sstream>

namespace kesui::ui {

using namespace kesui::controls;

namespace {

using BuiltIn = std::function<UI_NodeRef(const pugi::xml_node& inElement)>;

// The element is ignored here because these kinds need nothing at construction; their attributes
// are set afterwards by Apply. A kind whose constructor takes settings needs its own lambda in the
// table instead.
template <class T>
BuiltIn Plain()
{
    return [](const pugi::xml_node&) { return UI_NodeRef(MakeNode<T>()); };
}

// Words are found as substrings, so they can be combined in any order: style="multiline hidden"
// sets both flags. The match is case-sensitive, and unrecognised words are skipped.
std::uint32_t EditStyle(const pugi::xml_node& inElement)
{
    const std::string style = inElement.attribute("style").as_string();
    std::uint32_t flags = 0;
    if (style.find("multiline") != std::string::npos) flags |= UI_TextEdit::kStyle_MultiLine;
    if (style.find("hidden") != std::string::npos) flags |= UI_TextEdit::kStyle_HiddenInput;
    return flags;
}

std::map<std::string, BuiltIn>& Kinds()
{
    // Built on first use and keyed by the name without its namespace, because lookups go through
    // ShortKind. Several names may share one class, as UI_LayoutView and UI_SubView do. A kind
    // added here also needs a branch in Apply if it has attributes of its own.
    static std::map<std::string, BuiltIn> kinds = {
        {"UI_SubView", Plain<UI_SubView>()},
        {"UI_TransformSubView", Plain<UI_TransformSubView>()},
        {"UI_LayoutView", Plain<UI_SubView>()},
        {"UI_StaticText", Plain<UI_StaticText>()},
        {"UI_TextButton", Plain<UI_TextButton>()},
        {"UI_PictureButton", Plain<UI_PictureButton>()},
        {"UI_Checkbox", Plain<UI_Checkbox>()},
        {"UI_RadioGroup", Plain<UI_RadioGroup>()},
        {"UI_RadioButton", Plain<UI_RadioButton>()},
        {"UI_Popup", Plain<UI_Popup>()},
        {"UI_Slider", Plain<UI_Slider>()},
        {"UI_HotTextNumber", Plain<UI_HotTextNumber>()},
        {"UI_DisclosureTriangleButton", Plain<UI_DisclosureTriangleButton>()},
        {"UI_LinkButton", Plain<UI_LinkButton>()},
        {"UI_HotTextButton", Plain<UI_HotTextButton>()},
        {"UI_ProgressBar", Plain<UI_ProgressBar>()},
        {"UI_ScrollView", Plain<UI_ScrollView>()},
        {"UI_TabContainer", Plain<UI_TabContainer>()},
        {"UI_TabView", Plain<UI_TabView>()},
        {"UI_Divider", Plain<UI_Divider>()},
        {"UI_OutlineBox", Plain<UI_OutlineBox>()},
        {"UI_SearchBox", Plain<UI_SearchBox>()},
        {"UIMultiTreeList", Plain<olm::UIMultiTreeList>()},
        {"UI_TextEdit_S", Plain<UI_TextEdit_S>()},
        {"UI_StaticImage", Plain<UI_StaticImage>()},
        {"UI_MultiColumnTree",
         [](const pugi::xml_node& inElement) {
             // The defaults, 1 column and kRowHeight, apply when the attribute is absent; text
             // that is not a number reads as 0 instead.
             return UI_NodeRef(MakeNode<UI_MultiColumnTree>(inElement.attribute("columns").as_uint(1),
                                                            inElement.attribute("rowHeight").as_float(kRowHeight)));
         }},
        {"UI_TextEdit",
         [](const pugi::xml_node& inElement) { return UI_NodeRef(MakeNode<UI_TextEdit>(EditStyle(inElement))); }},
        {"UI_ArrangementView",
         [](const pugi::xml_node& inElement) {
             return UI_NodeRef(
                 MakeNode<UI_ArrangementView>(inElement.attribute("arrangement").as_int(UI_ArrangementView::kStacked),
                                              inElement.attribute("spacing").as_float(0)));
         }},
        {"UI_SplitterView",
         [](const pugi::xml_node& inElement) {
             return UI_NodeRef(MakeNode<UI_SplitterView>(inElement.attribute("orientation").as_int(1),
                                                         inElement.attribute("split").as_float(0.5f)));
         }},
    };
    return kinds;
}

// The message is completed here, so callers pass the rest of a sentence: "does not parse." becomes
// "The layout does not parse."
[[noreturn]] void Fail(const std::string& inWhat)
{
    throw kescore::Error(FromQString(QString::fromStdString("The layout " + inWhat)));
}

// Cuts at the last "::", so "olm::UIMultiTreeList" becomes "UIMultiTreeList" (found at 3, cut from
// 5). A name without a namespace comes back unchanged.
std::string ShortKind(std::string inKind)
{
    const auto colons = inKind.rfind("::");
    return colons == std::string::npos ? inKind : inKind.substr(colons + 2);
}

/// Texts may be localisation keys, "$$$/Area/Name=Default".
std::u16string Text(const pugi::xml_attribute& inAttribute)
{
    return kescore::Localize(inAttribute.as_string());
}

// Reads four numbers separated by white space, the last two being a size and not the far corner:
// "10 20 300 40" gives left 10, top 20, width 300 and height 40.
RectF ParseRect(const char* inText)
{
    std::istringstream stream(inText);
    RectF rect;
    stream >> rect.left >> rect.top >> rect.width >> rect.height;
    return rect;
}

// Accepts either a word or the number of the flags. Text that is none of the words goes to
// as_uint, so "4" gives 4 and an unknown word gives 0.
std::uint32_t ParseAlignment(const pugi::xml_attribute& inAttribute)
{
    const std::string value = inAttribute.as_string();
    if (value == "centre" || value == "center") return kAlign_Centre;
    if (value == "right") return kAlign_Right;
    if (value == "left") return kAlign_Left;
    return inAttribute.as_uint();
}

// Words are tried before numbers, so both "true" and "checked" give kChecked, while other text is
// read as an integer and handed on without a range check.
int ParseCheck(const pugi::xml_attribute& inAttribute)
{
    const std::string value = inAttribute.as_string();
    if (value == "checked" || value == "true") return UI_Checkbox::kChecked;
    if (value == "mixed") return UI_Checkbox::kMixed;
    if (value == "unchecked" || value == "false") return UI_Checkbox::kUnchecked;
    return inAttribute.as_int();
}

/// The settings of the element that every node takes, then those of its kind.
void Apply(UI_Node& ioNode, const pugi::xml_node& inElement)
{
    // Each setting is applied when its attribute exists, so an absent one leaves whatever the
    // node's constructor or the factory chose. The same holds for most settings below; those with
    // a default in the call are set regardless.
    if (const auto id = inElement.attribute("id")) ioNode.SetID(id.as_string());
    if (const auto rect = inElement.attribute("rect")) ioNode.UI_SetLocalRectF(ParseRect(rect.as_string()));
    if (const auto binding = inElement.attribute("binding")) ioNode.UI_SetBinding(binding.as_uint());
    if (const auto focus = inElement.attribute("focus")) ioNode.SetWantsKeyboardFocus(focus.as_bool());
    if (const auto tip = inElement.attribute("toolTip")) ioNode.UI_SetToolTip(Text(tip));
    if (const auto visible = inElement.attribute("visible")) ioNode.UI_Show(visible.as_bool());
    // The attribute is the opposite of the setter: enabled="false" calls UI_SetDisabled(true).
    if (const auto enabled = inElement.attribute("enabled")) ioNode.UI_SetDisabled(!enabled.as_bool());

    const auto text = inElement.attribute("text");
    const auto alignment = inElement.attribute("alignment");
    const auto value = inElement.attribute("value");
    // These casts stand apart from the chain below because they test for base classes: a node can
    // take its font or background here and still reach the branch of its own kind.
    if (auto* const control = dynamic_cast<UI_ControlView*>(&ioNode)) {
        if (const auto size = inElement.attribute("fontSize")) control->SetCustomFontSize(size.as_float());
        if (const auto style = inElement.attribute("fontStyle")) control->SetFontStyle(style.as_string());
    }
    const auto image = inElement.attribute("image");
    const auto background = inElement.attribute("background");
    if (auto* const view = dynamic_cast<UI_SubView*>(&ioNode); view && background)
        view->SetBackgroundColor(background.as_int());
    // The first cast that succeeds takes the node and the rest are skipped. A type that derives
    // from another one tested here must therefore come before it, or its own branch is not
    // reached.
    if (auto* const label = dynamic_cast<UI_StaticText*>(&ioNode)) {
        if (text) label->SetValue(Text(text));
        if (background) label->SetBackgroundColor(background.as_int());
        if (alignment) label->SetAlignment(ParseAlignment(alignment));
        // Set even without the attribute, so a label that a factory made multiline becomes
        // single-line unless the element says multiline="true".
        label->SetIsMultiline(inElement.attribute("multiline").as_bool(false));
        // An absent attribute and an unknown word both end in kTruncate_End.
        const std::string truncation = inElement.attribute("truncation").as_string("end");
        label->SetTruncation(truncation == "middle" ? kTruncate_Middle
                             : truncation == "none" ? kTruncate_None
                                                    : kTruncate_End);
    } else if (auto* const button = dynamic_cast<UI_TextButton*>(&ioNode)) {
        if (text) button->SetText(Text(text));
    } else if (auto* const picture = dynamic_cast<UI_PictureButton*>(&ioNode)) {
        if (image) picture->SetImage(utility::GetPlatformImageProvider(), image.as_string());
    } else if (auto* const still = dynamic_cast<UI_StaticImage*>(&ioNode)) {
        if (image) still->SetImage(utility::GetPlatformImageProvider().GetImage(image.as_string()));
    } else if (auto* const box = dynamic_cast<UI_Checkbox*>(&ioNode)) {
        if (text) box->SetText(Text(text));
        if (value) box->SetValue(ParseCheck(value));
    } else if (auto* const radio = dynamic_cast<UI_RadioButton*>(&ioNode)) {
        if (text) radio->SetText(Text(text));
        if (value) radio->SetValue(value.as_bool());
    } else if (auto* const edit = dynamic_cast<UI_TextEdit*>(&ioNode)) {
        if (text) edit->SetValue(Text(text));
        if (const auto placeholder = inElement.attribute("placeholder")) edit->SetPlaceholder(Text(placeholder));
    } else if (auto* const popup = dynamic_cast<UI_Popup*>(&ioNode)) {
        // The entries go in before the value is set, so that the popup already holds them when it
        // is told its value.
        for (const auto item : inElement.children("item"))
            popup->AppendItem(Text(item.attribute("text")));
        if (value) popup->SetValue(value.as_int());
    } else if (auto* const number = dynamic_cast<UI_HotTextNumber*>(&ioNode)) {
        // The range and decimals are set before the value, so the value meets its final limits.
        // Without attributes the range is 0 to 100 with no decimals, replacing any range the node
        // had before.
        number->SetMinValue(inElement.attribute("min").as_double(0));
        number->SetMaxValue(inElement.attribute("max").as_double(100));
        number->SetDecimalPlaces(inElement.attribute("decimals").as_uint(0));
        if (value) number->SetValue(value.as_double());
        if (alignment) number->SetAlignment(ParseAlignment(alignment));
    } else if (auto* const slider = dynamic_cast<UI_Slider*>(&ioNode)) {
        slider->SetExtent(inElement.attribute("min").as_double(0), inElement.attribute("max").as_double(100));
        if (value) slider->SetValue(value.as_double());
    } else if (auto* const triangle = dynamic_cast<UI_DisclosureTriangleButton*>(&ioNode)) {
        if (text) triangle->SetText(Text(text));
        if (value) triangle->SetValue(value.as_bool());
    } else if (auto* const link = dynamic_cast<UI_LinkButton*>(&ioNode)) {
        if (text) link->SetText(Text(text));
    } else if (auto* const page = dynamic_cast<UI_TabView*>(&ioNode)) {
        if (text) page->SetName(Text(text));
    } else if (auto* const outline = dynamic_cast<UI_OutlineBox*>(&ioNode)) {
        if (text) outline->SetTitle(Text(text));
    } else if (auto* const list = dynamic_cast<olm::UIMultiTreeList*>(&ioNode)) {
        // Columns are numbered by their order in the XML, from 0: two column elements fill columns
        // 0 and 1. One without a width gets 100.
        std::size_t column = 0;
        for (const auto element : inElement.children("column"))
            list->SetColumn(column++, element.attribute("width").as_float(100), Text(element.attribute("title")));
        list->SetHeaderShown(inElement.attribute("header").as_bool(true),
                             inElement.attribute("headerHeight").as_float(20));
    }
}

// Builds one element and, by recursion, everything below it. The same factory is passed down, so
// it is asked about each nested node too.
UI_NodeRef BuildNode(const pugi::xml_node& inElement, const UI_NodeFactory* inFactory)
{
    const std::string kind = inElement.attribute("kind").as_string();
    // The factory sees the full kind, namespace included, and may return null to decline; the
    // built-in table is then tried with the short name. It can thus also replace a built-in kind.
    // Both a null pointer and an empty factory are allowed.
    UI_NodeRef node = inFactory && *inFactory ? (*inFactory)(kind) : nullptr;
    if (!node) {
        const auto found = Kinds().find(ShortKind(kind));
        if (found == Kinds().end()) Fail("names an unknown kind of node: " + kind);
        node = found->second(inElement);
    }
    // Runs for nodes from the factory as well, and before the children exist, so settings here
    // cannot depend on them.
    Apply(*node, inElement);
    // Other child elements, such as item and column, are skipped here because Apply has already
    // read them.
    for (const auto child : inElement.children("node")) {
        const UI_NodeRef built = BuildNode(child, inFactory);
        if (auto* const tabs = dynamic_cast<UI_TabContainer*>(node.get())) {
            // Pages must be added through AddTab to become tabs; a child of another type falls
            // through and is attached as an ordinary child. The new intrusive_ptr shares the count
            // kept in the node itself, so it does not compete with the reference in built.
            if (auto* const page = dynamic_cast<UI_TabView*>(built.get())) {
                tabs->AddTab(boost::intrusive_ptr<UI_TabView>(page));
                continue;
            }
        }
        // Children of a scroll view belong to its content view, not to the scroll view itself.
        if (auto* const scroll = dynamic_cast<UI_ScrollView*>(node.get()))
            scroll->GetContentView().ChildPushBack(built);
        else
            node->ChildPushBack(built);
    }
    // Done after the loop because the splitter can place its children once all of them are
    // attached.
    if (auto* const splitter = dynamic_cast<UI_SplitterView*>(node.get())) splitter->LayoutChildren();
    return node;
}

} // namespace

UI_NodeRef UI_NodeBuilder::Build(const utility::ResourceManager& inResources, const std::string& inName,
                                 const UI_NodeFactory* inFactory)
{
    const auto xml = inResources.GetResource(utility::ResourceType::kLayout, inName);
    if (!xml) Fail("\"" + inName + "\" does not exist.");
    return BuildFromXML(*xml, inFactory);
}

UI_NodeRef UI_NodeBuilder::BuildFromXML(std::string_view inXML, const UI_NodeFactory* inFactory)
{
    pugi::xml_document document;
    // The size is passed along, so the view need not end in a null character.
    if (!document.load_buffer(inXML.data(), inXML.size())) Fail("does not parse.");
    // Asking a null node for a child gives another null node, so the one test below covers both a
    // missing layout element and a layout without a node.
    const pugi::xml_node root = document.child("layout").child("node");
    if (!root) Fail("has no root node.");
    return BuildNode(root, inFactory);
}

} // namespace kesui::ui
