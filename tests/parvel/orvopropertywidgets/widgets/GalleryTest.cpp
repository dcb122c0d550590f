/*
 * Builds one list of twelve property rows through the Create functions, fills them with sample
 * values and takes a screenshot. NextRow hands out a rectangle without height, the Create function
 * writes the real bottom edge into it, and Add moves mTop below that edge, so the three must run
 * in this order for every listed row. Filling the rows must not send a report to the sink. At the
 * end the rows are asked for each other's interface ids, using their position in mWidgets to look
 * up which ids they own.
 */
#include "WidgetTestSupport.h"

#include "IOrvoPropertyWidgetImpl.h"
#include "Pell/AudioChannelConfiguration.h"
#include "PropertyWidgetImpls.h"
#include "parvel/IOrvoAudioStreamsPropertyWidget.h"
#include "parvel/IOrvoBoolPropertyWidget.h"
#include "parvel/IOrvoCmdButtonPropertyWidget.h"
#include "parvel/IOrvoEnumPropertyWidget.h"
#include "parvel/IOrvoExEnumPropertyWidget.h"
#include "parvel/IOrvoFileFolderPropertyWidget.h"
#include "parvel/IOrvoNumericPropertyWidgets.h"
#include "parvel/IOrvoOptionalPropertyWidget.h"
#include "parvel/IOrvoRatioPropertyWidget.h"
#include "parvel/IOrvoStringPropertyWidget.h"

#include <QWidget>

using namespace Orvo;
using namespace WidgetTest;

namespace {

// The margins match on both sides of the 460 wide root set in SetUp: 8 on the left and 460 - 452 =
// 8 on the right.
constexpr float kLeft = 8;
constexpr float kRight = 452;
constexpr float kGap = 4;

/// Rows one under the other, as the parameter list lays them out.
class Gallery : public WidgetsTest
{
protected:
    void SetUp() override
    {
        WidgetsTest::SetUp();
        mRoot->SetContentSize({460, 520});
        Settle();
    }
    // Top and bottom are equal here because the height is not known yet; the Create function sets
    // the bottom.
    OrvoRect NextRow() const { return {kLeft, mTop, kRight, mTop}; }
    // inRect must stay a reference. Callers write Add(Create...(rect), rect), and the order in
    // which the two arguments are evaluated is not fixed; a copy could be taken before the row has
    // set its height. Through the reference the body reads the final bottom.
    PropertyWidgetRef Add(PropertyWidgetRef inWidget, const OrvoRect& inRect)
    {
        EXPECT_TRUE(inWidget);
        // EXPECT_TRUE does not stop the test, so a null row is turned away here. It is then
        // missing from mWidgets, and the size check before the id loop fails.
        if (!inWidget) return inWidget;
        inWidget->SetLabelWidth(110);
        // A row from 8 to 28, for example, puts the next one at 28 + 4 = 32.
        mTop = inRect.bottom + kGap;
        mWidgets.push_back(inWidget);
        return inWidget;
    }

    float mTop = 8;
    std::vector<PropertyWidgetRef> mWidgets;
};

} // namespace

TEST_F(Gallery, EveryRowInOneList)
{
    auto rect = NextRow();
    Add(CreateBoolPropertyWidget(Parent(), rect, 1, true, u"Use Maximum Render Quality", u"", Sink(), {}, {}), rect);
    rect = NextRow();
    const auto title =
        Add(CreateStringPropertyWidget(Parent(), rect, 2, true, u"Title", u"", Sink(), {}, {}, false, false), rect);
    title.Query<IOrvoStringPropertyWidget>()->SetText(u"Harbour at dusk");
    rect = NextRow();
    const auto bitrate =
        Add(CreateIntegerPropertyWidget(Parent(), rect, 3, true, false, u"Bitrate (kbps)", u"", Sink(), {}, {}, true),
            rect);
    bitrate.Query<IOrvoIntegerPropertyWidget>()->SetValue(8000);
    rect = NextRow();
    const auto quality =
        Add(CreateFloatingPropertyWidget(Parent(), rect, 4, true, true, u"Quality", u"", Sink(), {}, {}, true), rect);
    const auto qualityNumber = quality.Query<IOrvoFloatingPropertyWidget>();
    qualityNumber->SetMinValue(0);
    qualityNumber->SetMaxValue(100);
    qualityNumber->SetValue(75);

    rect = NextRow();
    // This list gets two items and the profile list below gets three, so the picture holds both
    // the radio button form and the popup form.
    const auto order =
        Add(CreateEnumPropertyWidget(Parent(), rect, 5, true, true, u"Field Order", u"", Sink(), true, {}, {}), rect);
    const OrvoEnumItem upper{u"Upper First", 0}, lower{u"Lower First", 1};
    order.Query<IOrvoEnumPropertyWidget>()->AddItem(&upper, true);
    order.Query<IOrvoEnumPropertyWidget>()->AddItem(&lower, false);
    rect = NextRow();
    const auto profile =
        Add(CreateEnumPropertyWidget(Parent(), rect, 6, true, true, u"Profile", u"", Sink(), false, {}, {}), rect);
    // Only the first entry names std::pair; the element type is deduced from it, and the plain
    // braces after it just initialise that type. High, with value 2, becomes the selected item.
    for (const auto& [text, value] : {std::pair{u"Baseline", 0u}, {u"Main", 1u}, {u"High", 2u}}) {
        const OrvoEnumItem item{text, value};
        profile.Query<IOrvoEnumPropertyWidget>()->AddItem(&item, value == 2);
    }

    rect = NextRow();
    const auto rate =
        Add(CreateExEnumPropertyWidget(Parent(), rect, 7, true, kVDataType_Ticks, u"Frame Rate", u"", Sink(), {}, {}),
            rect);
    const std::int64_t film = 10594584000;
    const OrvoExEnumItem pal{u"25", 0, false, nullptr, 0};
    // A ticks list holds its value as raw bytes, so the item carries a byte pointer to film and
    // the size of a 64 bit integer, 8.
    const OrvoExEnumItem custom{u"Custom", 1, true, reinterpret_cast<const std::uint8_t*>(&film), 8};
    rate.Query<IOrvoExEnumPropertyWidget>()->AddItem(&pal, false);
    rate.Query<IOrvoExEnumPropertyWidget>()->AddItem(&custom, true);

    rect = NextRow();
    const auto aspect = Add(CreateRatioPropertyWidget(Parent(), rect, 8, true, u"Pixel Aspect Ratio", u"", Sink(),
                                                      MakeParam(u"KOVXPixelAspect"), {}),
                            rect);
    const OrvoRatioItem square{u"Square Pixels (1.0)", 0, false, 1, 1}, own{u"Custom", 1, true, 10, 11};
    aspect.Query<IOrvoRatioPropertyWidget>()->AddItem(&square, false);
    aspect.Query<IOrvoRatioPropertyWidget>()->AddItem(&own, true);

    // The number row goes inside the optional row below and is therefore not passed to Add. mTop
    // stays put, so the next NextRow call returns the same place for the wrapper, and the two
    // count as one entry in mWidgets.
    OrvoRect inner = NextRow();
    const auto keyframes =
        CreateIntegerPropertyWidget(Parent(), inner, 9, true, false, u"Key Frame Distance", u"", Sink(), {}, {}, true);
    keyframes.Query<IOrvoIntegerPropertyWidget>()->SetValue(90);
    rect = NextRow();
    const auto optional = Add(CreateOptionalPropertyWidget(Parent(), rect, keyframes, {}, true, true), rect);
    // An optional row made with these arguments starts switched off, with its number field
    // disabled.
    optional.Query<IOrvoOptionalPropertyWidget>()->SetEnabled(true);

    rect = NextRow();
    const auto folder =
        Add(CreateFileFolderPropertyWidget(Parent(), rect, 10, true, u"Log Folder", u"", Sink(), {}, {}, true), rect);
    folder.Query<IOrvoFileFolderPropertyWidget>()->SetBrowseButtonText(u"Browse");
    folder.Query<IOrvoFileFolderPropertyWidget>()->SetPath(u"/home/editor/Movies/Logs");
    folder->SetRect(&rect);

    rect = NextRow();
    const auto command =
        Add(CreateCmdButtonPropertyWidget(Parent(), rect, 11, true, u"Reads the source", Sink(), {}, {}), rect);
    command.Query<IOrvoCmdButtonPropertyWidget>()->SetButtonText(u"Match Source");
    command->SetRect(&rect);

    rect = NextRow();
    const auto streams =
        Add(CreateAudioStreamsPropertyWidget(Parent(), rect, 12, true, u"Audio Streams", u"", Sink(), {}, {}), rect);
    Pell::AudioChannelConfigurationParam config;
    config.AppendStream(kesmediatypes::CreateStereoChannelLayout());
    config.AppendStream(kesmediatypes::Create51ChannelLayout());
    streams.Query<IOrvoAudioStreamsPropertyWidget>()->SetChannelConfiguration(config);

    // mTop already includes the gap after the last row, so that row ends at 516 or higher up and
    // the screenshot shows it whole.
    EXPECT_LE(mTop, 520.0f);
    Screenshot("gallery");
    // All the setters above ran from code; only edits made through the controls may reach the
    // sink.
    EXPECT_EQ(Reports(), 0u);

    // Each row answers its own typed interface, the common one and its implementation id, and nothing else.
    const std::vector<std::pair<Tov::Guid, Tov::Guid>> ids{
        {IOrvoBoolPropertyWidget::kIID, IOrvoBoolPropertyWidgetImpl::kIID},
        {IOrvoStringPropertyWidget::kIID, IOrvoStringPropertyWidgetImpl::kIID},
        {IOrvoIntegerPropertyWidget::kIID, IOrvoIntegerPropertyWidgetImpl::kIID},
        {IOrvoFloatingPropertyWidget::kIID, IOrvoFloatingPropertyWidgetImpl::kIID},
        {IOrvoEnumPropertyWidget::kIID, IOrvoEnumPropertyWidgetImpl::kIID},
        {IOrvoEnumPropertyWidget::kIID, IOrvoEnumPropertyWidgetImpl::kIID},
        {IOrvoExEnumPropertyWidget::kIID, IOrvoExEnumPropertyWidgetImpl::kIID},
        {IOrvoRatioPropertyWidget::kIID, IOrvoRatioPropertyWidgetImpl::kIID},
        {IOrvoOptionalPropertyWidget::kIID, IOrvoOptionalPropertyWidgetImpl::kIID},
        {IOrvoFileFolderPropertyWidget::kIID, IOrvoFileFolderPropertyWidgetImpl::kIID},
        {IOrvoCmdButtonPropertyWidget::kIID, IOrvoCmdButtonPropertyWidgetImpl::kIID},
        {IOrvoAudioStreamsPropertyWidget::kIID, IOrvoAudioStreamsPropertyWidgetImpl::kIID},
    };
    // The entries of ids stand in the order of the Add calls, with the enum pair twice for the two
    // enum rows. A new row needs its pair at the same position, since the loop below indexes both
    // lists with i.
    ASSERT_EQ(mWidgets.size(), ids.size());
    // These two ids belong to no pair in ids, so every row has to refuse them.
    std::vector<Tov::Guid> everyID{IOrvoPropertyWidgetImpl::kIID, IOrvoPropertyWidgetNotification::kIID};
    for (const auto& [typed, impl] : ids) {
        everyID.push_back(typed);
        everyID.push_back(impl);
    }
    for (std::size_t i = 0; i < mWidgets.size(); ++i) {
        SCOPED_TRACE(i);
        for (const auto& id : everyID) {
            // Starting from a non-null value proves that a refused query clears the pointer
            // itself. The value is only compared, never dereferenced.
            void* out = reinterpret_cast<void*>(1);
            // The integer row at index 2, for example, must accept its own two ids and refuse the
            // floating ones, although both are number rows.
            const bool own = id == ids[i].first || id == ids[i].second;
            EXPECT_EQ(mWidgets[i]->QueryInterface(id, &out), own ? 0u : 0xA00A0001u);
            EXPECT_EQ(out != nullptr, own);
        }
        // The common interface is asked for separately because every row answers it, which would
        // break the own-or-refused rule of the loop above.
        void* out = nullptr;
        EXPECT_EQ(mWidgets[i]->QueryInterface(IOrvoPropertyWidget::kIID, &out), 0u);
    }
}
