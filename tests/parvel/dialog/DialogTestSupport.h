#pragma once

#include "UITestSupport.h"

#include "parvel/DialogElements.h"
#include "parvel/Entry.h"
#include "parvel/IOrvoSettingsDlg.h"
#include "parvel/ParvelCallbacks.h"

#include "Brn/Sequence.h"
#include "Pell/ExporterModule.h"
#include "Vantry/ExportWriter.h"

#include <functional>
#include <string>

/// Runs the Export Settings dialog as a host does: through the class factory and IOrvoSettingsDlg, with real
/// clicks answered on each modal window as it comes up.
namespace DialogTestSupport {

using DialogRef = Tov::InterfaceRef<Orvo::IOrvoSettingsDlg>;

/// A settings-dialog object for the source, initialised with the module, writing to the output.
DialogRef MakeDialog(const Tov::InterfaceRef<Pell::IExporterModule>& inModule,
                     const Tov::InterfaceRef<Brn::ISequence>& inSequence, const std::u16string& inOutput,
                     std::unique_ptr<Orvo::AbstractParvelCallbacks> inCallbacks = nullptr);
/// A real format of the platform by its four-character codes.
Tov::InterfaceRef<Pell::IExporterModule> RealFormat(const char (&inFileType)[5], const char (&inClassID)[5]);
/// A sequence of a clip made in the test's folder.
Tov::InterfaceRef<Brn::ISequence> ClipSequence(const std::u16string& inName, double inSeconds = 1.0);

/// Clicks the node with the identifier in the window as soon as the caller returns to the event loop; fails the
/// test when there is none.
void ClickIn(QWidget& inWindow, const std::string& inID, Qt::KeyboardModifiers inModifiers = Qt::NoModifier);
/// The text of a message box.
std::u16string BoxText(QWidget& inBox);
/// Clicks the number field and types the text over what it shows, then Return, as a user does.
void TypeNumber(UITestSupport::UI_Node& inField, const QString& inText);
/// Runs the work on the user-interface thread a little later (to act on a window that was answered before).
void Later(std::function<void()> inWork, int inMilliseconds = 30);
/// Answers the next message box; the export's progress window, which may come and go before it, is passed over.
void AnswerBox(std::function<void(QWidget&)> inAnswer);
/// An answer for the preset-name dialog: types the name and presses OK.
std::function<void(QWidget&)> NamePreset(std::u16string inName);
/// The settings window of the dialog's last run.
QWidget* SettingsWindow(Orvo::IOrvoSettingsDlg& inDialog);
/// Commit state read back.
std::uint32_t CommitState(Orvo::IOrvoSettingsDlg& inDialog);

/// The scripted module keeps its last writer, which keeps its encoder, which keeps the module: a test that used
/// the scripted writer lets the writer go of the encoder at its end.
void ReleaseScriptedWriter(const Tov::InterfaceRef<Vantry::IExportWriter>& inWriter);

class DialogTest : public UITestSupport::UITest
{
protected:
    void SetUp() override;
};

} // namespace DialogTestSupport
