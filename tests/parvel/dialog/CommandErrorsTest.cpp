/*
 * Runs commands that throw different exceptions, and one that throws nothing, through
 * OrvoUI::RunCommand and checks the returned flag and the text produced for the user.
 */
#include "CommandErrors.h"
#include "Exceptions.h"
#include "ModelSupport.h"

#include <functional>
#include <stdexcept>

namespace {

TEST(CommandErrors, EachFailureBecomesItsTextAndACancelShowsNothing)
{
    TestSupport::ScopedScriptedModule module;
    const auto model = TestSupport::MakeModel(module.GetModule());
    struct Case {
        std::function<void()> command;
        bool threw;
        std::u16string text;
    };
    // A cancel still counts as a throw but has no text, so the flag and the text are expected
    // separately.
    const Case cases[] = {
        {[] {}, false, u""},
        {[] { throw Orvo::OperationCancelledError(); }, true, u""},
        {[] { throw Orvo::CantSaveToSystemPreset(); }, true,
         u"The selected preset is a system preset. It cannot be overwritten."},
        {[] { throw Orvo::MaxTargetExceeded(2, u"Audience"); }, true, u"You cannot add more than 2 Audience."},
        {[] { throw Orvo::OrvoNullArgumentException(); }, true, model->GetFixMeErrorText(0)},
        {[] { throw Orvo::OrvoException(); }, true, u"class Orvo::OrvoException"},
        {[] { throw Orvo::PresetDeleteError(u"Mine"); }, true, u"The preset \"Mine\" could not be deleted."},
        {[] { throw std::runtime_error("elsewhere"); }, true, u"Unknown Error"},
    };
    for (const auto& [command, threw, text] : cases) {
        // Starts non-empty, so a row that expects no text passes only if RunCommand clears the
        // string itself, even when the command succeeds.
        std::u16string shown = u"left over";
        EXPECT_EQ(OrvoUI::RunCommand(command, *model, shown), threw);
        EXPECT_EQ(shown, text);
    }
}

} // namespace
