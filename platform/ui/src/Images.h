#pragma once

#include "kesui/skribo/Skribo.h"

#include <QByteArray>
#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include <map>
#include <mutex>
#include <tuple>

namespace kesui::utility {

/// An icon from SVG art, rendered afresh for each size and scale it is drawn at.
class SvgImage : public skribo::Image
{
public:
    SvgImage(QByteArray inSvg, bool inDisabled);

    ui::SizeF GetSize() const override { return mSize; }
    /// The image at that size in units, for a surface of that many device pixels per unit.
    QPixmap Render(ui::SizeF inSize, float inScale) const;
    /// An icon with its images at 1x, 1.5x and 2x.
    QIcon MakeIcon() const;

private:
    QByteArray mSvg;
    bool mDisabled;
    ui::SizeF mSize;
    mutable std::map<std::tuple<int, int, int>, QPixmap> mRendered;
};

/// The cursor drawn from the SVG cursor resource of the platform with that name.
QCursor RegisteredCursor(const std::string& inName);

} // namespace kesui::utility
