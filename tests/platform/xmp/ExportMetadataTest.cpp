/*
 * Checks how the metadata packet of an exported file is put together from text packets and a set
 * of output properties. The tests take the steps one at a time: writing the automatic properties
 * into a packet, laying one packet over another, and building the final packet with an identity of
 * its own. Inputs are built as metadata objects, serialized for the call and parsed again
 * afterwards, so the checks read what the resulting packet really holds.
 */
#include "Vantry/XMPMetadata.h"
#include "XMPTestSupport.h"

#include <gtest/gtest.h>

using namespace XMPTest;
namespace ns = xmp::ns;

TEST(ExportMetadata, PropagatesTheOutputsAutomaticProperties)
{
    TXMPMeta start;
    start.SetProperty(ns::kXMP, "Label", "kept");
    // A stale unit on purpose: it must turn into "pixel", while the unrelated label set above must
    // survive.
    start.SetStructField(ns::kXMPDM, "videoFrameSize", ns::kDimensions, "unit", "inch");
    std::string packet = Serialize(start);
    Vantry::InternalXMPProperties properties;
    properties.mFrameWidth = 720;
    properties.mFrameHeight = 480;
    properties.mPixelAspectNumerator = 10;
    properties.mPixelAspectDenominator = 11;
    properties.mFieldOrder = Vantry::XMPFieldOrder::kLowerFirst;
    // Multiplies before dividing, because 1001 / 30000 in whole numbers would be 0. One frame
    // lasts 1001/30000 of a second, which gives the rate of 29.97 expected below.
    properties.mTicksPerFrame = Vantry::kXMPTicksPerSecond * 1001 / 30000;
    // One hour, 61 seconds and 7 frames, counted at 30 frames to the second: 108000 + 1830 + 7 =
    // 109837 frames. Non-drop timecode skips no numbers, so this reads 01:01:01:07 although the
    // true rate is slightly below 30.
    properties.mStartTime = properties.mTicksPerFrame * (3600 * 30 + 61 * 30 + 7);
    properties.mFormat = "video/mp4";
    Vantry::PropagateInternalPropertiesToXMP(properties, packet);
    TXMPMeta meta = Parse(packet);
    EXPECT_EQ(Get(meta, ns::kXMP, "Label"), "kept");
    EXPECT_EQ(Get(meta, ns::kXMPDM, "videoFrameSize/stDim:w"), "720");
    EXPECT_EQ(Get(meta, ns::kXMPDM, "videoFrameSize/stDim:h"), "480");
    EXPECT_EQ(Get(meta, ns::kXMPDM, "videoFrameSize/stDim:unit"), "pixel");
    EXPECT_EQ(Get(meta, ns::kXMPDM, "videoPixelAspectRatio"), "10/11");
    EXPECT_EQ(Get(meta, ns::kXMPDM, "videoFieldOrder"), "Lower");
    EXPECT_EQ(Get(meta, ns::kXMPDM, "videoFrameRate"), "29.97");
    EXPECT_EQ(Get(meta, ns::kXMPDM, "startTimecode/xmpDM:timeValue"), "01:01:01:07");
    EXPECT_EQ(Get(meta, ns::kXMPDM, "startTimecode/xmpDM:timeFormat"), "2997NonDropTimecode");
    EXPECT_EQ(Get(meta, ns::kDC, "format"), "video/mp4");

    // Audio only: the video properties go.
    properties.mExportVideo = false;
    // Works on the packet from the first call, which already holds the video properties, so it
    // shows that they are removed and not merely left unwritten.
    Vantry::PropagateInternalPropertiesToXMP(properties, packet);
    meta = Parse(packet);
    EXPECT_FALSE(meta.DoesPropertyExist(ns::kXMPDM, "videoFrameSize"));
    EXPECT_FALSE(meta.DoesPropertyExist(ns::kXMPDM, "startTimecode"));
    EXPECT_EQ(Get(meta, ns::kXMP, "Label"), "kept");

    // An empty string is accepted as a packet and filled from nothing. A whole rate is written
    // without decimals, so 25 and not 25.00.
    std::string empty;
    properties.mExportVideo = true;
    properties.mTicksPerFrame = Vantry::kXMPTicksPerSecond / 25;
    properties.mStartTime = 0;
    Vantry::PropagateInternalPropertiesToXMP(properties, empty);
    EXPECT_EQ(Get(Parse(empty), ns::kXMPDM, "startTimecode/xmpDM:timeFormat"), "25Timecode");
    EXPECT_EQ(Get(Parse(empty), ns::kXMPDM, "videoFrameRate"), "25");
}

// The output's values win, but an empty one does not erase the source's. Arrays are replaced as a
// whole, so one creator remains and not two.
TEST(ExportMetadata, MergesTheOutputOverTheSource)
{
    TXMPMeta source;
    source.SetLocalizedText(ns::kDC, "title", "x-default", "source title");
    source.SetProperty(ns::kXMP, "Label", "source label");
    source.AppendArrayItem(ns::kDC, "creator", kXMPArraySeq, "Source Creator");
    source.SetProperty(ns::kXMPMM, "InstanceID", "xmp.iid:source");
    TXMPMeta output;
    output.SetLocalizedText(ns::kDC, "title", "x-default", "output title");
    output.AppendArrayItem(ns::kDC, "creator", kXMPArraySeq, "Output Creator");
    output.SetProperty(ns::kXMPMM, "InstanceID", "xmp.iid:output");
    output.SetProperty(kOwnNamespace, "Extra", "added");
    // Empty on purpose: the merged packet must still carry the source's label.
    output.SetProperty(ns::kXMP, "Label", "");

    std::string merged;
    Vantry::MergeXMPData(Serialize(source), Serialize(output), merged);
    const TXMPMeta meta = Parse(merged);
    EXPECT_EQ(Get(meta, ns::kDC, "title[1]"), "output title");
    EXPECT_EQ(meta.CountArrayItems(ns::kDC, "creator"), 1u);
    EXPECT_EQ(Get(meta, ns::kDC, "creator[1]"), "Output Creator");
    EXPECT_EQ(Get(meta, ns::kXMPMM, "InstanceID"), "xmp.iid:output");
    EXPECT_EQ(Get(meta, kOwnNamespace, "Extra"), "added");
    EXPECT_EQ(Get(meta, ns::kXMP, "Label"), "source label");

    // With one side empty the other comes through, and with both empty the result is empty too.
    // The same string is reused throughout, so each call has to replace what the last one left in
    // it.
    Vantry::MergeXMPData("", Serialize(output), merged);
    EXPECT_EQ(Get(Parse(merged), ns::kDC, "title[1]"), "output title");
    Vantry::MergeXMPData(Serialize(source), "", merged);
    EXPECT_EQ(Get(Parse(merged), ns::kDC, "title[1]"), "source title");
    Vantry::MergeXMPData("", "", merged);
    EXPECT_EQ(merged, "");
    // Malformed input raises an error and is not treated like an empty packet.
    EXPECT_THROW(Vantry::MergeXMPData("<broken", "", merged), XMP_Error);
}

// The writer's packet: what the rules keep, the output's automatic properties and an identity of the output's own.
TEST(ExportMetadata, BuildsTheOutputsPacketFromTheRulesTheOutputAndANewIdentity)
{
    TXMPMeta source;
    source.SetProperty(ns::kXMP, "Label", "source label");
    source.SetProperty(ns::kXMPMM, "DocumentID", "xmp.did:source");
    source.SetProperty(ns::kXMPMM, "InstanceID", "xmp.iid:source");
    source.SetProperty(ns::kXMPMM, "OriginalDocumentID", "xmp.did:first");
    source.SetProperty(ns::kXMP, "CreateDate", "2001-02-03T04:05:06Z");
    // The video switch keeps its default here, and the width expected below shows that the default
    // exports video.
    Vantry::InternalXMPProperties properties;
    properties.mFrameWidth = 640;
    properties.mFrameHeight = 360;
    properties.mFormat = "video/quicktime";
    // Runs once with the source's properties let through and once with them excluded. Of the
    // values checked, only the label depends on this; the creation date and the original
    // document's ID carry over in both passes.
    for (const std::uint32_t options : {0u, Vantry::kXMPExportOption_ExcludeSource}) {
        SCOPED_TRACE(options);
        const TXMPMeta output =
            Parse(Vantry::BuildOutputXMP(Serialize(source), options, u"", u"", properties, "Maker"));
        // Get answers "<missing>" for an absent property, which is what a non-zero option must
        // lead to.
        EXPECT_EQ(Get(output, ns::kXMP, "Label"), options ? "<missing>" : "source label");
        EXPECT_EQ(Get(output, ns::kXMPDM, "videoFrameSize/stDim:w"), "640");
        EXPECT_EQ(Get(output, ns::kDC, "format"), "video/quicktime");
        EXPECT_EQ(Get(output, ns::kXMP, "CreatorTool"), "Maker");
        EXPECT_EQ(Get(output, ns::kXMP, "CreateDate"), "2001-02-03T04:05:06Z");
        EXPECT_EQ(Get(output, ns::kXMPMM, "OriginalDocumentID"), "xmp.did:first");
        EXPECT_NE(Get(output, ns::kXMPMM, "DocumentID"), "xmp.did:source");
        EXPECT_NE(Get(output, ns::kXMPMM, "InstanceID"), "xmp.iid:source");
        // Needed beside the check above, since an absent ID would also differ from the source's.
        EXPECT_NE(Get(output, ns::kXMPMM, "InstanceID"), "<missing>");
    }
}
