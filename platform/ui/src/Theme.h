#pragma once

class QApplication;

namespace kesui::ui {

/// The compact dark theme: palette, style metrics and the 11-pixel font, for the whole application.
void ApplyTheme(QApplication& ioApplication);

inline constexpr char16_t kThemeFontFamily[] = u"Liberation Sans";
inline constexpr float kThemeFontSize = 11;

} // namespace kesui::ui
