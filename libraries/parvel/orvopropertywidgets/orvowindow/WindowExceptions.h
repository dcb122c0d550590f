#pragma once

#include "Tov/Exception.h"

namespace Orvo {

/// Thrown by the factories of popups, radio-button groups and sliders that could not build their window.
class PopupException : public Tov::Exception
{
public:
    const char* what() const noexcept override;
};

class RadioGroupException : public Tov::Exception
{
public:
    const char* what() const noexcept override;
};

class SliderException : public Tov::Exception
{
public:
    const char* what() const noexcept override;
};

} // namespace Orvo
