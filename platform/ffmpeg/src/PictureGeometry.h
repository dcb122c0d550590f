#pragma once

#include "PictureSettings.h"

namespace OrvoFFmpeg {

/// Where the source picture goes in the output frame: crop, scale, cut, pad. Plain arithmetic.
struct PictureLayout {
    int cropX = 0, cropY = 0, cropWidth = 0, cropHeight = 0; ///< in displayed source pixels
    int scaledWidth = 0, scaledHeight = 0;                   ///< the cropped picture after scaling
    int cutX = 0, cutY = 0;                  ///< what is cut from the scaled picture when it is larger than the frame
    int visibleWidth = 0, visibleHeight = 0; ///< the part of the scaled picture that is shown
    int padX = 0, padY = 0;                  ///< where that part sits in the frame
    int outputWidth = 0, outputHeight = 0;
    AVRational outputAspect{1, 1};

    bool operator==(const PictureLayout&) const = default;
};

/// inSourceWidth and inSourceHeight are the displayed size (after rotation).
PictureLayout LayoutPicture(int inSourceWidth, int inSourceHeight, AVRational inSourceAspect,
                            const PictureSettings& inSettings);

/// The frame size that follows the cropped source: the width corrected from the source's pixel aspect to the
/// output's.
void MatchSourceSize(int inCroppedWidth, int inCroppedHeight, AVRational inSourceAspect, AVRational inOutputAspect,
                     int& outWidth, int& outHeight);

} // namespace OrvoFFmpeg
