#pragma once

#include "TestSupport.h"
#include "kesui/controls/ControlView.h"
#include "kesui/ui/Dialog.h"
#include "kesui/ui/Node.h"

#include <QWidget>
#include <QtTest/QTest>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
namespace kesui::controls {
class UI_Popup;
}

/// Tests of views: the toolkit runs offscreen, events are real input events, and modal dialogs are answered by a
/// helper that runs once the dialog is up.
namespace UITestSupport {

using kesui::ui::UI_Node;

/// Starts the toolkit offscreen once for the process.
void EnsureUI();

class UITest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Texts of exceptions that reached the event loop during the test; one left at its end fails the test.
    std::vector<std::u16string> mCaught;
};

/// A window to put nodes in, shown, of that size.
boost::intrusive_ptr<kesui::ui::OS_Window> MakeShownRoot(float inWidth, float inHeight);

/// Real pointer and key events on a node's peer; the point is in the node's coordinates (its centre by default).
void Click(UI_Node& inNode, std::optional<kesui::ui::PointF> inAt = {});
/// A click where the pointer is, on whatever widget lies there within the node.
void ClickAt(UI_Node& inNode, kesui::ui::PointF inAt);
void Press(UI_Node& inNode, kesui::ui::PointF inAt);
void Release(UI_Node& inNode, kesui::ui::PointF inAt);
void Drag(UI_Node& inNode, kesui::ui::PointF inFrom, kesui::ui::PointF inTo, int inSteps = 4);
void Key(UI_Node& inNode, Qt::Key inKey, Qt::KeyboardModifiers inModifiers = Qt::NoModifier);
void Type(UI_Node& inNode, const QString& inText);
/// The widget that has the focus gets the key.
void KeyToFocus(Qt::Key inKey);

/// Runs inAnswer on the next modal window once it is shown (within the time), then returns at once; the answer
/// usually clicks a button. Answers run in order, one per modal window.
void AnswerNextModal(std::function<void(QWidget& inWindow)> inAnswer);
/// Whether every answer given to AnswerNextModal ran.
bool AllModalsAnswered();
/// How many answers given to AnswerNextModal are still waiting for their window.
std::size_t ModalAnswersWaiting();
/// The node with the identifier in the modal window.
UI_Node* FindInWindow(QWidget& inWindow, const std::string& inID);
/// The same, as a reference; throws when the window has no such node.
UI_Node& NodeIn(QWidget& inWindow, const std::string& inID);
/// Chooses the item of the window's popup from the keyboard, as a user does; fails the test when it can't.
void ChooseFromKeyboard(QWidget& inWindow, const std::string& inPopupID, int inItem);
/// The same for the item that reads the text; fails the test when the popup has none.
void ChooseFromKeyboard(QWidget& inWindow, const std::string& inPopupID, const QString& inText);

/// Opens the popup's list with the pointer and clicks the item in it, as a user does. A list that stays open (the
/// item was disabled) is closed with Escape.
void ClickListItem(QComboBox& inCombo, int inItem);
void ClickListItem(kesui::controls::UI_Popup& inPopup, int inItem);

/// Every change message of a control, by phase.
class ChangeRecorder
{
public:
    explicit ChangeRecorder(kesui::controls::UI_ControlView& inControl, bool inInteractiveOnly = true);
    /// The phases as numbers, in order; empty afterwards.
    std::vector<int> Take();

private:
    std::shared_ptr<std::vector<int>> mPhases = std::make_shared<std::vector<int>>();
};

/// Every screen's usable area is the rectangle while this lives, for trying windows on small screens.
class ScopedUsableArea
{
public:
    explicit ScopedUsableArea(const kesui::ui::RectF& inArea);
    ~ScopedUsableArea();
};

/// Scrolls the window's content as a user does, with the wheel over the window's own scroll bars, until the node
/// shows whole, on the screen's usable area, and is the widget found at its centre; that centre in the window, or
/// nothing when the node can't be brought into view.
std::optional<QPoint> Reveal(QWidget& inWindow, UI_Node& inNode);
/// A click at the point of the window on whatever widget shows there.
void ClickWindowAt(QWidget& inWindow, QPoint inAt);

/// Writes the window as PNG at a scale into the screenshot folder (build/screenshots); returns the file.
std::filesystem::path SaveScreenshot(QWidget& inWindow, const std::string& inName, double inScale = 1);

} // namespace UITestSupport
