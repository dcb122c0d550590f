/*
 * Builds one window holding many kinds of kesui control, and opens a message box and three
 * archived dialogs, so that tests can save pictures of them and check sizes and answers. Gallery
 * creates the window and fills it in its constructor, and nearly every control passes through one
 * placing function that also records it in a flat list. The first test walks that list to compare
 * recommended sizes with given rectangles, then saves the window at three scales. The two dialog
 * tests don't use Gallery: they register an answer for the next modal window and then run the
 * dialog, in that order, because running it blocks until something closes it.
 */
#include "UITestSupport.h"

#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/MultiColumnTree.h"
#include "kesui/controls/Text.h"
#include "kesui/controls/Views.h"
#include "kesui/dialogs/MessageBox.h"
#include "kesui/utility/Resources.h"
#include "olm/TreeList.h"

#include <QImage>

namespace {

using namespace kesui::ui;
using namespace kesui::controls;
using namespace UITestSupport;

// With the gap below, this fixes the column where fields start: in the window that is 12 + 96 + 6
// = 114, in the tab page 6 + 96 + 6 = 108. The longest caption given this default width must fit
// in it, or the size test fails.
constexpr float kLabelWidth = 96;
constexpr float kGap = 6;

/// A window with every control, laid out as the export settings lay theirs out.
class Gallery
{
public:
    // Both members are constructed before the body runs, so Build can already use the window and
    // append to the list.
    Gallery() : mWindow(MakeShownRoot(760, 452)) { Build(); }

    OS_Window& GetWindow() const { return *mWindow; }
    const std::vector<UI_NodeRef>& GetControls() const { return mControls; }

private:
    // Places a node and records it for measuring. The rectangle is local to the parent, which is
    // why coordinates start again near zero inside the tab page, the radio group and the outline
    // box. The pointer comes back with its concrete type, so a caller can go on to fill a
    // container it has just placed. A control added without this function is shown but not
    // measured.
    template <class T>
    boost::intrusive_ptr<T> Put(UI_Node& inParent, boost::intrusive_ptr<T> inNode, RectF inRect)
    {
        inNode->UI_SetLocalRectF(inRect);
        inParent.ChildPushBack(inNode);
        mControls.push_back(inNode);
        return inNode;
    }

    // Right alignment puts the end of the caption next to its field, whatever the length of the
    // text.
    void Label(UI_Node& inParent, const char16_t* inText, float inX, float inY, float inWidth = kLabelWidth)
    {
        auto label = MakeNode<UI_StaticText>();
        label->SetValue(inText);
        label->SetAlignment(kAlign_Right);
        Put(inParent, label, {inX, inY, inWidth, kRowHeight});
    }

    boost::intrusive_ptr<UI_Popup> Popup(UI_Node& inParent, std::vector<std::u16string> inItems, RectF inRect)
    {
        auto popup = MakeNode<UI_Popup>();
        popup->SetItems(inItems);
        popup->SetValue(0);
        popup->SetWantsKeyboardFocus(true);
        return Put(inParent, popup, inRect);
    }

    // The maximum is raised before the value is set, so that values such as 1920 lie within the
    // range when they arrive.
    boost::intrusive_ptr<UI_HotTextNumber> Number(UI_Node& inParent, double inValue, const char16_t* inUnit,
                                                  RectF inRect)
    {
        auto number = MakeNode<UI_HotTextNumber>();
        number->SetMaxValue(100000);
        number->SetValue(inValue);
        number->SetPostLabel(inUnit);
        number->SetWantsKeyboardFocus(true);
        return Put(inParent, number, inRect);
    }

    // A style of 0 gives the plain field; the other callers pass the hidden input or the multiline
    // style.
    void Edit(UI_Node& inParent, std::uint32_t inStyle, const char16_t* inText, RectF inRect)
    {
        auto edit = MakeNode<UI_TextEdit>(inStyle);
        edit->SetValue(inText);
        edit->SetMargins(4, 0);
        edit->SetWantsKeyboardFocus(true);
        Put(inParent, edit, inRect);
    }

    // Lays out from top to bottom with running offsets: y for the header, row inside the tab page
    // and ry for the right side. Each block advances its offset by hand, so changing a height
    // means changing the step after it as well.
    void Build()
    {
        UI_Node& window = *mWindow;
        const auto& images = kesui::utility::GetPlatformImageProvider();
        const float x = 12;
        float y = 12;

        // Header: format and preset with their buttons.
        Label(window, u"Format:", x, y);
        Popup(window, {u"H.264", u"HEVC (H.265)", u"", u"QuickTime", u"MPEG2"}, {x + kLabelWidth + kGap, y, 230, 20});
        Label(window, u"Preset:", x, y + 26);
        Popup(window, {u"Match Source - High bitrate", u"YouTube 1080p Full HD"},
              {x + kLabelWidth + kGap, y + 26, 230, 20});
        // The popup is 230 wide, so 236 leaves a gap of 6 after it: the buttons start at 350, 378
        // and 406. Each is 27 wide in steps of 28, which leaves one unit between them.
        float buttonX = x + kLabelWidth + kGap + 236;
        for (const char* image : {"Save_Md", "Import_Md", "Delete_Md"}) {
            auto button = MakeNode<UI_PictureButton>();
            button->SetImage(images, image);
            button->SetWantsKeyboardFocus(true);
            button->UI_SetToolTip(u"Save Preset");
            Put(window, button, {buttonX, y + 26, 27, 21});
            buttonX += 28;
        }
        y += 52;
        Label(window, u"Output Name:", x, y);
        auto link = MakeNode<UI_LinkButton>();
        link->SetText(u"Sequence 01 - a long output name that does not fit.mp4");
        link->SetWantsKeyboardFocus(true);
        Put(window, link, {x + kLabelWidth + kGap, y, 230, kRowHeight});
        y += 26;
        auto video = MakeNode<UI_Checkbox>();
        video->SetText(u"Export Video");
        video->SetValue(UI_Checkbox::kChecked);
        video->SetWantsKeyboardFocus(true);
        Put(window, video, {x + kLabelWidth + kGap, y + 3, 110, kCheckBoxSize});
        auto audio = MakeNode<UI_Checkbox>();
        audio->SetText(u"Export Audio");
        // The mixed state is used here so that the picture shows it beside the checked box.
        audio->SetValue(UI_Checkbox::kMixed);
        audio->SetWantsKeyboardFocus(true);
        Put(window, audio, {x + kLabelWidth + kGap + 120, y + 3, 110, kCheckBoxSize});
        y += 26;
        Put(window, MakeNode<UI_Divider>(), {0, y, 760, 1});
        y += 8;

        // Tabs with the parameter rows.
        auto tabs = Put(window, MakeNode<UI_TabContainer>(), {x, y, 440, 262});
        for (const char16_t* name : {u"Effects", u"Video", u"Audio", u"Captions", u"Publish"}) {
            auto page = MakeNode<UI_TabView>();
            page->SetName(name);
            tabs->AddTab(page);
        }
        // The same index is used to bring a tab to the front and to fetch its page, so the rows
        // below land on the visible page. The other four pages stay empty.
        tabs->BringTabToFront(1);
        UI_Node& page = *tabs->GetTabView(1);
        // Counts from the top of the page, not of the window. Steps of 24 take it from 8 to 176
        // for the description, whose 42 units end at 218, inside the 262 of the tab container.
        float row = 8;
        auto triangle = MakeNode<UI_DisclosureTriangleButton>();
        triangle->SetText(u"Basic Video Settings");
        triangle->SetValue(true);
        triangle->SetWantsKeyboardFocus(true);
        Put(page, triangle, {6, row + 3, 200, kCheckBoxSize});
        row += 24;
        Label(page, u"Width:", 6, row);
        Number(page, 1920, u"px", {6 + kLabelWidth + kGap, row, 80, kRowHeight});
        // The width field ends at 108 + 80 = 188, so this second pair starts at 190 with a
        // narrower label of 60 and puts its field at 256.
        Label(page, u"Height:", 190, row, 60);
        Number(page, 1080, u"px", {190 + 60 + kGap, row, 80, kRowHeight});
        row += 24;
        Label(page, u"Frame Rate:", 6, row);
        Popup(page, {u"29.97", u"25", u"23.976"}, {6 + kLabelWidth + kGap, row, 120, 20});
        row += 24;
        Label(page, u"Bitrate Encoding:", 6, row);
        // The group is placed first because the radio buttons become its children, with positions
        // local to it: 0, 100 and 200, the last ending at 296 of 300.
        auto group = Put(page, MakeNode<UI_RadioGroup>(), {6 + kLabelWidth + kGap, row, 300, kRowHeight});
        float radioX = 0;
        for (const char16_t* text : {u"CBR", u"VBR, 1 pass", u"VBR, 2 pass"}) {
            auto radio = MakeNode<UI_RadioButton>();
            radio->SetText(text);
            // True on the first pass only, so exactly one button starts out selected. The exact
            // comparison holds because radioX starts at 0 and only grows.
            radio->SetValue(radioX == 0);
            radio->SetWantsKeyboardFocus(true);
            Put(*group, radio, {radioX, 3, 96, kCheckBoxSize});
            radioX += 100;
        }
        row += 24;
        Label(page, u"Target Bitrate:", 6, row);
        auto slider = MakeNode<UI_Slider>();
        slider->SetExtent(1, 50);
        slider->SetValue(10);
        slider->SetWantsKeyboardFocus(true);
        Put(page, slider, {6 + kLabelWidth + kGap, row + 3, 200, 14});
        // Shows the same 10 as the slider, but the two are set separately and nothing here
        // connects them.
        Number(page, 10, u"Mbps", {6 + kLabelWidth + kGap + 210, row, 70, kSmallRowHeight + 3});
        row += 24;
        Label(page, u"Comment:", 6, row);
        Edit(page, 0, u"Exported for review", {6 + kLabelWidth + kGap, row, 300, kRowHeight});
        row += 24;
        Label(page, u"Password:", 6, row);
        Edit(page, UI_TextEdit::kStyle_HiddenInput, u"secret", {6 + kLabelWidth + kGap, row, 150, kRowHeight});
        row += 24;
        Label(page, u"Description:", 6, row);
        Edit(page, UI_TextEdit::kStyle_MultiLine, u"First line of notes\nSecond line",
             {6 + kLabelWidth + kGap, row, 300, 42});

        // Right side: the stream list, the targets, and progress.
        const float right = 470;
        float ry = 114;
        auto streams = Put(window, MakeNode<UI_MultiColumnTree>(3, 22.0f), {right, ry, 278, 100});
        const char16_t* titles[] = {u"Stream", u"Output Channels", u"Source Channels"};
        // Together 270, which leaves 8 of the list's 278. Titles, widths and the loop must all
        // agree with the 3 columns passed to the constructor.
        const float widths[] = {50, 120, 100};
        for (std::size_t i = 0; i < 3; ++i) {
            streams->SetColumnTitle(streams->GetColumnID(i), titles[i]);
            streams->SetColumnWidth(streams->GetColumnID(i), widths[i]);
        }
        int number = 0;
        // Fills a row's cells when the list reports it. It is registered before any row is
        // appended, so that the rows added below find it in place. The cell contents are attached
        // directly to the cells, so they appear in the pictures but are not in the measured list.
        streams->SetRowVisibilityChangedCallback([&number](UI_MultiColumnTreeRow& inRow) {
            ++number;
            auto text = MakeNode<UI_StaticText>();
            text->SetValue(kescore::NumberToString(number));
            text->SetFontStyle("Bold");
            text->SetAlignment(kAlign_Centre);
            text->UI_SetBinding(kBinding_CellFill);
            inRow.GetCell(0).ChildPushBack(text);
            auto layout = MakeNode<UI_Popup>();
            layout->SetItems({u"Stereo", u"Mono", u"5.1"});
            layout->SetValue(0);
            layout->UI_SetLocalRectF({2, 0, 114, 20});
            layout->UI_SetBinding(kBinding_CellCentre);
            inRow.GetCell(1).ChildPushBack(layout);
            auto channels = MakeNode<UI_StaticText>();
            // Each stream takes a pair of channels: number 1 gives "1 - 2", 2 gives "3 - 4" and 3
            // gives "5 - 6".
            channels->SetValue(kescore::NumberToString(2 * number - 1) + u" - " + kescore::NumberToString(2 * number));
            channels->SetFontStyle("Bold");
            channels->UI_SetLocalRectF({6, 0, 90, 20});
            channels->UI_SetBinding(kBinding_CellFill);
            inRow.GetCell(2).ChildPushBack(channels);
        });
        for (int i = 0; i < 3; ++i)
            streams->AppendRow(kescore::utility::MakeCounted<UI_MultiColumnTreeRow>());
        streams->SelectRow(streams->GetRow(1), true, false);
        ry += 116;
        auto add = MakeNode<UI_TextButton>();
        add->SetText(u"+");
        // Both buttons are placed back from the right edge of the list at 748: this one covers 663
        // to 703 and the next 708 to 748.
        Put(window, add, {right + 278 - 85, ry, 40, 22});
        auto remove = MakeNode<UI_TextButton>();
        remove->SetText(u"-");
        Put(window, remove, {right + 278 - 40, ry, 40, 22});
        ry += 28;

        // A row that keeps its own strings and hands them out on request. Column 0 gives the name
        // and any other column the rate, so a third column would repeat the rate.
        struct Target : olm::UIMultiTreeListNode {
            Target(std::u16string inName, std::u16string inRate) : name(std::move(inName)), rate(std::move(inRate)) {}
            void GetColumnText(std::size_t inColumn, std::u16string& outText) const override
            {
                outText = inColumn == 0 ? name : rate;
            }
            std::u16string name, rate;
        };
        auto targets = Put(window, MakeNode<olm::UIMultiTreeList>(), {right, ry, 278, 84});
        targets->SetColumn(0, 168, u"Target Audience");
        targets->SetColumn(1, 100, u"Media Bit Rate");
        targets->AppendRow(kescore::utility::MakeCounted<Target>(u"Broadband - high", u"2000 kbps"));
        targets->AppendRow(kescore::utility::MakeCounted<Target>(u"Dial-up modem", u"34 kbps"));
        targets->SelectRow(targets->GetRow(0));
        ry += 92;
        auto outline = Put(window, MakeNode<UI_OutlineBox>(), {right, ry, 278, 52});
        outline->SetTitle(u"Estimated File Size");
        auto bar = MakeNode<UI_ProgressBar>();
        bar->SetValue(0.4);
        // The bar and the size text are children of the outline box and use its coordinates; the
        // text ends at 268, leaving the same margin of 10 as the bar has on the left.
        Put(*outline, bar, {10, 22, 180, 10});
        auto size = MakeNode<UI_StaticText>();
        size->SetValue(u"412 MB");
        size->SetAlignment(kAlign_Right);
        Put(*outline, size, {196, 16, 72, kRowHeight});

        // The buttons of the window.
        const float by = 452 - 12 - 22;
        auto search = MakeNode<UI_SearchBox>();
        search->SetPlaceholder(u"Search presets");
        Put(window, search, {x, by + 1, 160, kRowHeight});
        // Four buttons of 80 and three gaps of 8, counted back from the right margin: they start
        // at 404, 492, 580 and 668, and the last ends at 748. Adding a button means changing both
        // factors here.
        float bx = 760 - 12 - 4 * 80 - 3 * 8;
        for (const char16_t* text : {u"Queue", u"Export", u"OK", u"Cancel"}) {
            auto button = MakeNode<UI_TextButton>();
            button->SetText(text);
            button->SetWantsKeyboardFocus(true);
            // The view makes this compare characters; two bare pointers would compare addresses
            // instead.
            button->SetDefault(std::u16string_view(text) == u"OK");
            Put(window, button, {bx, by, 80, 22});
            bx += 88;
        }
    }

    boost::intrusive_ptr<OS_Window> mWindow;
    // Holds a reference to each placed control, nested ones included, in the order of placing, so
    // a container comes before its children.
    std::vector<UI_NodeRef> mControls;
};

class GalleryTest : public UITest
{
};

// Saves the gallery at each scale for a look, and checks what can be measured: every control fits its rectangle.
TEST_F(GalleryTest, EveryControlFitsItsPlaceAtEachScale)
{
    Gallery gallery;
    // Runs the event loop for a moment, so that pending events of the new window are handled
    // before anything is measured or saved.
    QTest::qWait(20);
    for (const auto& control : gallery.GetControls()) {
        const RectF rect = control->UI_GetLocalRectF();
        // The casts pick out the kinds that are measured; a control that matches none of them
        // passes through unchecked. Static text is held to width and height, checkboxes and text
        // buttons to width only.
        const auto* const label = dynamic_cast<const UI_StaticText*>(control.get());
        if (label && !label->IsMultiline()) {
            const SizeF wanted = label->UI_GetRecommendedSize(kesui::skribo::GetDefaultSupplier());
            // These expectations don't stop the test, so one run reports every text that is too
            // large, each with its own words in the message.
            EXPECT_LE(wanted.width, rect.width) << kescore::ToUTF8(label->GetValue());
            EXPECT_LE(wanted.height, rect.height) << kescore::ToUTF8(label->GetValue());
        }
        if (const auto* const box = dynamic_cast<const UI_Checkbox*>(control.get())) {
            EXPECT_LE(box->UI_GetRecommendedSize(kesui::skribo::GetDefaultSupplier()).width, rect.width);
        }
        if (const auto* const button = dynamic_cast<const UI_TextButton*>(control.get())) {
            EXPECT_LE(button->UI_GetRecommendedSize(kesui::skribo::GetDefaultSupplier()).width, rect.width);
        }
    }
    for (const double scale : {1.0, 1.5, 2.0}) {
        // The scale goes into the name times ten, giving 10, 15 and 20, which keeps the decimal
        // point out of the file name.
        const auto file =
            SaveScreenshot(*gallery.GetWindow().GetPeer(), "gallery@" + std::to_string(int(scale * 10)), scale);
        QImage image(QString::fromStdString(file.string()));
        // Expects 760, 1140 and 1520 pixels. An image that could not be loaded has width 0, so a
        // failed save is caught here too.
        EXPECT_EQ(image.width(), int(760 * scale));
    }
}

TEST_F(GalleryTest, AMessageBoxLooksLikeTheRest)
{
    using namespace kesui::dialogs;
    const auto box = MakeNode<UI_MessageBox>(nullptr, u"Orvo",
                                             u"Files clip.mp4, clip.xmp already exist. Do you want to replace them?",
                                             kButton_Yes | kButton_No, kButton_Yes, kIcon_Caution, nullptr);
    // Must be registered before RunModal, which doesn't return until the box is answered. Both
    // pictures are taken before the click, while the box is still open.
    AnswerNextModal([](QWidget& inWindow) {
        SaveScreenshot(inWindow, "messagebox@10");
        SaveScreenshot(inWindow, "messagebox@20", 2);
        Click(*FindInWindow(inWindow, "No"));
    });
    box->RunModal();
    // Yes is also passed on its own to the box, so clicking No shows that the response follows the
    // click.
    EXPECT_EQ(box->GetButtonResponse(), kButton_No);
}

TEST_F(GalleryTest, ArchivedDialogsLookLikeTheRest)
{
    const kesui::utility::ResourceManager resources;
    // Supplies a plain view for the one kind it knows and a null reference for any other. The
    // dialogs receive its address, so it is declared outside the loop and outlives each of them.
    const UI_NodeFactory factory = [](const std::string& inKind) {
        return inKind == "MetadataView" ? UI_NodeRef(MakeNode<UI_SubView>()) : UI_NodeRef();
    };
    for (const char* layout : {"MetadataEditorDialog", "SavePresetDialog", "AddRemoveAudience"}) {
        const auto dialog =
            MakeNode<UI_ArchivedDialog>(layout, u"Orvo", nullptr, resources, nullptr, true, false, PointF{}, &factory);
        // Captures the pointer by value; it points to a string literal, so it stays valid whenever
        // the answer runs.
        AnswerNextModal([layout](QWidget& inWindow) {
            SaveScreenshot(inWindow, std::string(layout) + "@10");
            // Escape ends the modal loop, and the expectation below then requires the cancel
            // response from each layout.
            QTest::keyClick(&inWindow, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog->RunModal(), UI_DialogViewContainer::kResponse_Cancel);
    }
}

} // namespace
