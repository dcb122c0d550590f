#pragma once

#include "ModelSupport.h"
#include "UITestSupport.h"

#include "kesui/controls/Text.h"

#include <QLineEdit>
#include <QTimer>

#include <string>

/// The small dialogs over a real model, answered by helpers that work their controls.
namespace DialogTest {

using UITestSupport::FindInWindow;

/// Clicks the control once the answer has returned: a click that opens another modal must not run inside it.
inline void ClickLater(QWidget& inWindow, const std::string& inID)
{
    QTimer::singleShot(0, qApp, [window = QPointer<QWidget>(&inWindow), inID] {
        if (!window) return;
        auto* const node = FindInWindow(*window, inID);
        ASSERT_NE(node, nullptr) << inID;
        UITestSupport::Click(*node);
    });
}

/// The text of a message box.
inline std::u16string BoxText(QWidget& inBox)
{
    auto* const text = dynamic_cast<kesui::controls::UI_StaticText*>(FindInWindow(inBox, "Text"));
    return text ? text->GetValue() : u"(no text)";
}

/// Answers the next message box with its button, keeping its text.
inline void AnswerBox(std::u16string& outText, const std::string& inButton = "OK")
{
    UITestSupport::AnswerNextModal([&outText, inButton](QWidget& inBox) {
        outText = BoxText(inBox);
        ClickLater(inBox, inButton);
    });
}

/// Replaces the text of a field with typed text.
inline void TypeInto(QWidget& inWindow, const std::string& inID, const QString& inText)
{
    auto* const node = FindInWindow(inWindow, inID);
    ASSERT_NE(node, nullptr) << inID;
    node->UI_GainKeyboardFocus();
    UITestSupport::Key(*node, Qt::Key_A, Qt::ControlModifier);
    UITestSupport::Key(*node, Qt::Key_Delete);
    UITestSupport::Type(*node, inText);
}

class DialogsTest : public UITestSupport::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        mRoot = UITestSupport::MakeShownRoot(800, 600);
    }
    void TearDown() override
    {
        mRoot->Close();
        UITest::TearDown();
    }

    boost::intrusive_ptr<kesui::ui::OS_Window> mRoot;
};

} // namespace DialogTest
