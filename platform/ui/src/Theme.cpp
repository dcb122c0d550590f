#include "Theme.h"

#include "Peer.h"
#include "kesui/controls/ControlView.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <map>

namespace kesui::skribo {

Color GetThemeColor(std::int32_t inColorID)
{
    static const std::map<std::int32_t, Color> colors = {
        {kColor_Well, {30, 30, 30}},
        {kColor_Text, {214, 214, 214}},
        {kColor_DisabledText, {118, 118, 118}},
        {kColor_Shadow, {14, 14, 14}},
        {kColor_Accent, {62, 152, 255}},
        {kColor_Window, {38, 38, 38}},
        {kColor_Panel, {46, 46, 46}},
        {kColor_Field, {27, 27, 27}},
        {kColor_Border, {74, 74, 74}},
        {kColor_Highlight, {40, 100, 170}},
        {kColor_HighlightText, {255, 255, 255}},
        {kColor_Link, {90, 170, 255}},
        {kColor_Divider, {20, 20, 20}},
    };
    const auto found = colors.find(inColorID);
    return found != colors.end() ? found->second : colors.at(kColor_Text);
}

int GetIconType()
{
    const Color window = GetThemeColor(kColor_Window);
    const int lightness = (299 * window.red + 587 * window.green + 114 * window.blue) / 1000;
    return lightness < 128 ? kIconType_Dark : kIconType_Light;
}

} // namespace kesui::skribo

namespace kesui::ui {

float GetFontSize(int inSizeClass)
{
    switch (inSizeClass) {
    case 1: return kThemeFontSize - 1;
    case 2: return kThemeFontSize + 2;
    default: return kThemeFontSize;
    }
}

std::u16string GetFontName(int)
{
    return kThemeFontFamily;
}

namespace {

/// Whether a control holds the focus since the user moved it with the keyboard.
bool TabbedTo(const QStyleOption& inOption)
{
    return (inOption.state & QStyle::State_HasFocus) && (inOption.state & QStyle::State_KeyboardFocusChange);
}

/// The one focus mark of the theme: a thin rim in the accent colour, the colour that self-drawn controls use too.
void DrawFocusRim(QPainter& ioPainter, const QRect& inRect, int inWidth = 1)
{
    ioPainter.save();
    ioPainter.setRenderHint(QPainter::Antialiasing);
    ioPainter.setPen(QPen(skribo::ToQColor(skribo::GetThemeColor(skribo::kColor_Accent)), inWidth));
    ioPainter.setBrush(Qt::NoBrush);
    const qreal inset = inWidth / 2.0;
    ioPainter.drawRoundedRect(QRectF(inRect).adjusted(inset, inset, -inset, -inset), 2, 2);
    ioPainter.restore();
}

/// Fusion with the metrics of the compact layout: check boxes 14, rows 17 or 20.
class CompactStyle : public QProxyStyle
{
public:
    CompactStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric inMetric, const QStyleOption* inOption, const QWidget* inWidget) const override
    {
        switch (inMetric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return 13;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing: return 5;
        case PM_ButtonMargin: return 4;
        case PM_DefaultFrameWidth: return 1;
        case PM_ScrollBarExtent: return 12;
        case PM_SliderThickness: return 14;
        case PM_SliderLength: return 10;
        case PM_SliderControlThickness: return 10;
        case PM_TabBarTabVSpace: return 6;
        case PM_TabBarTabHSpace: return 16;
        case PM_HeaderMargin: return 3;
        case PM_SmallIconSize: return 16;
        case PM_ToolTipLabelFrameWidth: return 3;
        case PM_LayoutHorizontalSpacing:
        case PM_LayoutVerticalSpacing: return 4;
        default: return QProxyStyle::pixelMetric(inMetric, inOption, inWidget);
        }
    }

    void drawPrimitive(PrimitiveElement inElement, const QStyleOption* inOption, QPainter* inPainter,
                       const QWidget* inWidget) const override
    {
        // The toolkit's own focus marks (beside check boxes and radio buttons, on list rows, around fields and
        // buttons) are a faint tint of the selection colour, lost on the dark panels; a focused button would look
        // like the default one.
        if (inElement == PE_FrameFocusRect) {
            if (inOption->state & State_KeyboardFocusChange) DrawFocusRim(*inPainter, inOption->rect);
            return;
        }
        if (inElement == PE_FrameLineEdit || inElement == PE_PanelButtonCommand) {
            QProxyStyle::drawPrimitive(inElement, inOption, inPainter, inWidget);
            // The default button wears a thin rim of its own already.
            if (TabbedTo(*inOption))
                DrawFocusRim(*inPainter, inOption->rect, inElement == PE_PanelButtonCommand ? 2 : 1);
            return;
        }
        const bool box = inElement == PE_IndicatorCheckBox;
        if (!box && inElement != PE_IndicatorRadioButton)
            return QProxyStyle::drawPrimitive(inElement, inOption, inPainter, inWidget);
        const bool mixed = box && (inOption->state & State_NoChange);
        QStyleOptionButton option;
        option.QStyleOption::operator=(*inOption);
        if (mixed) option.state = (option.state & ~State_NoChange) | State_Off;
        QProxyStyle::drawPrimitive(inElement, &option, inPainter, inWidget);
        // A rim that stands out from the dark panels, and for a mixed box a bar, plainly apart from an empty one.
        const QRectF rect = QRectF(inOption->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        inPainter->save();
        inPainter->setRenderHint(QPainter::Antialiasing);
        inPainter->setPen(QPen(skribo::ToQColor(skribo::GetThemeColor(skribo::kColor_Border)), 1));
        inPainter->setBrush(Qt::NoBrush);
        if (box)
            inPainter->drawRoundedRect(rect, 2, 2);
        else
            inPainter->drawEllipse(rect);
        if (mixed) {
            const QRectF bar(rect.left() + rect.width() * 0.25, rect.center().y() - 1, rect.width() * 0.5, 2);
            inPainter->fillRect(
                bar, inOption->palette.color(inOption->state & State_Enabled ? QPalette::Active : QPalette::Disabled,
                                             QPalette::Text));
        }
        inPainter->restore();
    }

    void drawComplexControl(ComplexControl inControl, const QStyleOptionComplex* inOption, QPainter* inPainter,
                            const QWidget* inWidget) const override
    {
        QProxyStyle::drawComplexControl(inControl, inOption, inPainter, inWidget);
        // A flat picture button shows no frame of its own, and a popup's or slider's own mark is too faint: reached
        // by Tab they get a rim, so that focus is seen.
        const bool rimmed =
            inControl == CC_ToolButton || inControl == CC_ComboBox || inControl == CC_Slider || inControl == CC_SpinBox;
        if (rimmed && TabbedTo(*inOption)) DrawFocusRim(*inPainter, inOption->rect);
    }

    void drawControl(ControlElement inElement, const QStyleOption* inOption, QPainter* inPainter,
                     const QWidget* inWidget) const override
    {
        QProxyStyle::drawControl(inElement, inOption, inPainter, inWidget);
        // The current tab of a strip that holds the focus: the arrows move from it to the next tab.
        if (inElement == CE_TabBarTabShape && TabbedTo(*inOption))
            DrawFocusRim(*inPainter, inOption->rect.adjusted(1, 1, -1, 0));
    }

    int styleHint(StyleHint inHint, const QStyleOption* inOption, const QWidget* inWidget,
                  QStyleHintReturn* outReturn) const override
    {
        switch (inHint) {
        case SH_ComboBox_Popup: return 0; // a list below the field, which fits long lists of formats
        case SH_ToolTip_WakeUpDelay: return 500;
        case SH_DialogButtonBox_ButtonsHaveIcons: return 0;
        default: return QProxyStyle::styleHint(inHint, inOption, inWidget, outReturn);
        }
    }
};

QPalette DarkPalette()
{
    using skribo::GetThemeColor;
    using skribo::ToQColor;
    QPalette palette;
    const QColor window = ToQColor(GetThemeColor(skribo::kColor_Window));
    const QColor field = ToQColor(GetThemeColor(skribo::kColor_Field));
    const QColor text = ToQColor(GetThemeColor(skribo::kColor_Text));
    const QColor disabled = ToQColor(GetThemeColor(skribo::kColor_DisabledText));
    const QColor button(58, 58, 58);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, field);
    palette.setColor(QPalette::AlternateBase, QColor(33, 33, 33));
    palette.setColor(QPalette::ToolTipBase, QColor(60, 60, 60));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabled);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, QColor(80, 80, 80));
    palette.setColor(QPalette::Midlight, QColor(66, 66, 66));
    palette.setColor(QPalette::Mid, QColor(44, 44, 44));
    palette.setColor(QPalette::Dark, QColor(22, 22, 22));
    palette.setColor(QPalette::Shadow, ToQColor(GetThemeColor(skribo::kColor_Shadow)));
    palette.setColor(QPalette::Highlight, ToQColor(GetThemeColor(skribo::kColor_Highlight)));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, ToQColor(GetThemeColor(skribo::kColor_Link)));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(48, 48, 48));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(32, 32, 32));
    return palette;
}

} // namespace

void ApplyTheme(QApplication& ioApplication)
{
    ioApplication.setStyle(new CompactStyle);
    ioApplication.setPalette(DarkPalette());
    QFont font(ToQString(kThemeFontFamily));
    font.setPixelSize(int(kThemeFontSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    ioApplication.setFont(font);
}

} // namespace kesui::ui
