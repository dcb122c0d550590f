/*
 * Carries the values of one event from sender to receivers: the constructor takes them all, and
 * the getters hand them back without interpreting them.
 */
#pragma once

#include "Tov/Messaging.h"

#include <cstdint>
#include <string>

namespace Nimbrel {

/// An event of the post-encode service about a publish job, sent on the encoder's station.
class PostEncoderEventMessage : public Tov::MessageImpl<PostEncoderEventMessage>
{
public:
    // The texts are taken by value and moved into the message, so a caller can move its own in
    // without a copy.
    PostEncoderEventMessage(std::uint32_t inType, std::uint64_t inValue, std::uint64_t inTimeStamp,
                            std::u16string inText, std::u16string inDetail, std::uint8_t inFlag)
        : mType(inType), mValue(inValue), mTimeStamp(inTimeStamp), mText(std::move(inText)),
          mDetail(std::move(inDetail)), mFlag(inFlag)
    {
    }
    std::uint32_t GetType() const { return mType; }
    std::uint64_t GetValue() const { return mValue; }
    std::uint64_t GetTimeStamp() const { return mTimeStamp; }
    // The reference lasts only as long as the message; copy the text to keep it.
    const std::u16string& GetText() const { return mText; }
    const std::u16string& GetDetail() const { return mDetail; }
    std::uint8_t GetFlag() const { return mFlag; }

private:
    std::uint32_t mType;
    std::uint64_t mValue;
    std::uint64_t mTimeStamp;
    std::u16string mText;
    std::u16string mDetail;
    std::uint8_t mFlag;
};

} // namespace Nimbrel
