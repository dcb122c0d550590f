/*
 * Builds settings dialogs on real or scripted formats and drives their windows with simulated
 * input. A test registers its answers before it calls RunModal, and they run while the modal
 * window is up. Clicks on buttons and follow-up work are posted to the event loop through zero or
 * short timers, so an answer returns before its click takes effect. Work posted after a click
 * therefore finds the click already delivered.
 */
#include "DialogTestSupport.h"

#include "MediaSupport.h"
#include "TestSupport.h"

#include "OrvoFFmpeg/MediaPlatform.h"
#include "Tov/ClassFactory.h"
#include "Vantry/VantryHost.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/Application.h"
#include "kesui/ui/Dialog.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace DialogTestSupport {

using kesmediatypes::TickTime;

void DialogTest::SetUp()
{
    UITest::SetUp();
    OrvoUI::Initialize();
}

DialogRef MakeDialog(const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                     const Tov::InterfaceRef<Brn::ISequence>& inSequence, const std::u16string& inOutput,
                     std::unique_ptr<Orvo::AbstractParvelCallbacks> inCallbacks)
{
    auto dialog = Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID);
    EXPECT_TRUE(dialog);
    if (!dialog) return dialog;
    // A null argument selects the stock callbacks; whichever object is used is then handed over to
    // Init.
    if (!inCallbacks) inCallbacks = std::make_unique<Orvo::ParvelCallbacks>();
    EXPECT_EQ(dialog->Init(nullptr, nullptr, inModule, std::move(inCallbacks)), 0u);
    // The sequence must not be null here. Each of the three time pairs passed below covers it
    // whole, from zero to its duration.
    const TickTime duration = inSequence->GetDuration();
    dialog->AddPreviewSource(Tov::UnknownRef(inSequence->GetMedia()), inSequence, inSequence->GetTimeDisplay(),
                             kesmediatypes::kTime_Zero, duration, kesmediatypes::kTime_Zero, duration,
                             kesmediatypes::kTime_Zero, duration);
    dialog->SetOutputFilePath(inOutput, false);
    return dialog;
}

// The array type takes exactly four characters and the terminating null, so a code such as "H26"
// does not compile.
Tov::InterfaceRef<Pell::IExporterModule> RealFormat(const char (&inFileType)[5], const char (&inClassID)[5])
{
    Tov::InterfaceRef<Pell::IExporterModule> module;
    Vantry::GetVantryHost()->FindExporterModule(module, Tov::FourCC(inFileType), Tov::FourCC(inClassID));
    EXPECT_TRUE(module) << inFileType;
    return module;
}

Tov::InterfaceRef<Brn::ISequence> ClipSequence(const std::u16string& inName, double inSeconds)
{
    MediaSupport::ClipOptions options;
    options.seconds = inSeconds;
    Tov::InterfaceRef<Brn::ISequence> sequence;
    EXPECT_FALSE(Tov::Failed(OrvoFFmpeg::CreateSequenceForFile(MediaSupport::MakeClip(inName, options), sequence)));
    return sequence;
}

void ClickIn(QWidget& inWindow, const std::string& inID, Qt::KeyboardModifiers inModifiers)
{
    UITestSupport::UI_Node* node = UITestSupport::FindInWindow(inWindow, inID);
    // A missing node fails the test but returns only from this function; the caller carries on.
    ASSERT_NE(node, nullptr) << inID;
    // The click may open a modal window of its own: it comes once the answer that asked for it has returned.
    QPointer<QWidget> peer = node->GetPeer();
    QTimer::singleShot(0, qApp, [peer, inModifiers] {
        // The window may have been destroyed before the timer fires; the QPointer is then null and
        // the click is dropped.
        if (!peer) return;
        // The toolkit reads the keys held from the keyboard's state, so they are pressed as keys too.
        const std::pair<Qt::KeyboardModifier, Qt::Key> keys[] = {{Qt::ControlModifier, Qt::Key_Control},
                                                                 {Qt::AltModifier, Qt::Key_Alt}};
        for (const auto& [modifier, key] : keys)
            if (inModifiers & modifier) QTest::keyPress(peer->window(), key, inModifiers);
        QTest::mouseClick(peer, Qt::LeftButton, inModifiers, peer->rect().center());
        for (const auto& [modifier, key] : keys)
            if (inModifiers & modifier) QTest::keyRelease(peer->window(), key, Qt::NoModifier);
    });
}

std::u16string BoxText(QWidget& inBox)
{
    auto* text = dynamic_cast<kesui::controls::UI_StaticText*>(UITestSupport::FindInWindow(inBox, "Text"));
    return text ? text->GetValue() : std::u16string();
}

void ReleaseScriptedWriter(const Tov::InterfaceRef<Vantry::IExportWriter>& inWriter)
{
    if (inWriter) inWriter->SetEncoder(Tov::UnknownRef(), 0, 0);
}

// A registered answer serves one modal window. If that is the export's progress window, the same
// answer is registered again for the next one, so inAnswer only sees a window without progress.
void AnswerBox(std::function<void(QWidget&)> inAnswer)
{
    UITestSupport::AnswerNextModal([inAnswer](QWidget& inWindow) {
        if (UITestSupport::FindInWindow(inWindow, "ExportProgress")) {
            AnswerBox(inAnswer);
            return;
        }
        inAnswer(inWindow);
    });
}

void TypeNumber(UITestSupport::UI_Node& inField, const QString& inText)
{
    UITestSupport::Click(inField);
    // The click moves the focus to the widget that takes the typing, so it is looked up only
    // afterwards.
    QWidget* const editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    // Selecting everything first makes the typing replace the old value: 480 typed over 640 gives
    // 480, not 640480.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, inText);
    QTest::keyClick(editor, Qt::Key_Return);
    kesui::ui::ProcessPendingEvents();
}

// Whatever inWork captures by reference must still exist when the timer fires.
void Later(std::function<void()> inWork, int inMilliseconds)
{
    QTimer::singleShot(inMilliseconds, qApp, std::move(inWork));
}

std::function<void(QWidget&)> NamePreset(std::u16string inName)
{
    // The name is captured by value because the answer runs after this function has returned. The
    // OK click is only posted, so the name dialog is still open when the answer ends.
    return [inName](QWidget& inWindow) {
        auto* edit = dynamic_cast<kesui::controls::UI_TextEdit*>(UITestSupport::FindInWindow(inWindow, "PresetEdit"));
        ASSERT_NE(edit, nullptr);
        edit->SetValue(inName);
        ClickIn(inWindow, "ButtonOK");
    };
}

QWidget* SettingsWindow(Orvo::IOrvoSettingsDlg& inDialog)
{
    auto* window = static_cast<kesui::ui::UI_Node*>(inDialog.GetDialog());
    return window ? window->GetPeer() : nullptr;
}

std::uint32_t CommitState(Orvo::IOrvoSettingsDlg& inDialog)
{
    std::uint32_t state = 0;
    inDialog.GetCommitState(state);
    return state;
}

} // namespace DialogTestSupport
