// Building and painting a tab of parameter rows, against making the same controls directly in Qt.
// Prints, for each number of rows, how many times as long the tab takes; one run, no thresholds.
#include "MediaParamsView.h"
#include "ModelSupport.h"
#include "ScriptedExporterModule.h"
#include "SummaryTable.h"
#include "UITestSupport.h"

#include "Vantry/ExportFormat.h"
#include "kesui/ui/Application.h"
#include "kesui/ui/Dialog.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Corv;
// The module files the rows under this identifier and main looks the container up by it, so both
// must use the same one.
constexpr char16_t kTab[] = u"KOVXBenchTabGroup";
constexpr float kWidth = 520, kHeight = 600;

/// The scripted format with one more tab of inRows parameters of four kinds.
class BenchModule : public TestSupport::ScriptedExporterModule
{
public:
    explicit BenchModule(std::uint32_t inRows) : mRows(inRows) {}
    // Takes the tree from the base class, hangs a container under its first parameter and adds the
    // rows to that container. The returned root therefore holds the scripted parameters as well as
    // the bench tab.
    Tov::InterfaceRef<IExporterParamList> CreateDefaultParams() override
    {
        auto root = ScriptedExporterModule::CreateDefaultParams();
        const auto target = root->GetParam(0);
        const auto tab = ExporterParams::AddChild(
            target,
            {.mIdentifier = kTab, .mNumericID = 5000, .mDataType = kExParamType_Container, .mDisplayName = u"Bench"});
        // Numeric IDs follow on from the tab's 5000, so they stay distinct within the tab: with 40
        // rows they run from 5001 to 5040.
        for (std::uint32_t i = 0; i < mRows; ++i) {
            const auto id = u"KOVXBench" + kescore::NumberToString(i);
            const auto name = u"Setting " + kescore::NumberToString(i);
            ExporterParamInfo info{.mIdentifier = id, .mNumericID = 5001 + i, .mDisplayName = name};
            // The kinds rotate with the row number: rows 0 to 3 are a float, a bool, an int with a
            // value list and a string, and row 4 is a float again. BuildQtDirectly rotates in the
            // same order, so both sides get equal numbers of matching controls.
            switch (i % 4) {
            case 0:
                info.mDataType = kExParamType_Float, info.mValue = 1.0, info.mMinimum = 0.0, info.mMaximum = 10.0;
                break;
            case 1: info.mDataType = kExParamType_Bool, info.mValue = true; break;
            case 2:
                info.mDataType = kExParamType_Int, info.mValue = std::int32_t(0);
                info.mValueList = {{u"One", std::int32_t(0)}, {u"Two", std::int32_t(1)}, {u"Three", std::int32_t(2)}};
                break;
            default: info.mDataType = kExParamType_String, info.mValue = std::u16string(u"text"); break;
            }
            ExporterParams::AddChild(tab, std::move(info));
        }
        return root;
    }

private:
    std::uint32_t mRows;
};

// Times each run separately and returns the median, so one slow run does not decide the figure.
// With the default five runs that is index 2 of the sorted times, the third fastest. inRepeats
// must be at least 1, as there is no middle element otherwise.
double Milliseconds(const std::function<void()>& inWork, int inRepeats = 5)
{
    std::vector<double> times;
    for (int i = 0; i < inRepeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        inWork();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

/// The same controls made directly: a label and a control per row in a scroll area, placed by hand.
void BuildQtDirectly(QScrollArea& ioArea, std::uint32_t inRows)
{
    // takeWidget hands ownership back to the caller, so the previous content has to be deleted
    // here. On the first run it returns null and the delete does nothing.
    delete ioArea.takeWidget();
    auto* content = new QWidget;
    int y = 15;
    for (std::uint32_t i = 0; i < inRows; ++i) {
        auto* label = new QLabel(QString("Setting %1:").arg(i), content);
        label->setGeometry(15, y, 108, 20);
        QWidget* control = nullptr;
        switch (i % 4) {
        case 0: control = new QDoubleSpinBox(content); break;
        case 1: control = new QCheckBox(content); break;
        case 2: {
            auto* combo = new QComboBox(content);
            combo->addItems({"One", "Two", "Three"});
            control = combo;
            break;
        }
        default: control = new QLineEdit("text", content); break;
        }
        // Row i sits at y = 15 + 30 * i. After 40 rows y is 1215, which becomes the height of the
        // content.
        control->setGeometry(130, y, 340, 20);
        y += 30;
    }
    content->resize(int(kWidth) - 20, y);
    ioArea.setWidget(content);
    // A widget given to a scroll area that is already visible stays hidden until it is shown
    // explicitly; without this the grab would not paint the rows.
    content->show();
}

} // namespace

int main(int argc, char** argv)
{
    // Removes the flags it recognises from argv, so it has to run before argv[1] is read as a
    // number of rows.
    benchmark::Initialize(&argc, argv);
    // Qt picks its platform plugin when the application object is constructed, so this has to be
    // set before the UI is brought up.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    UITestSupport::EnsureUI();
    std::printf("rows  build+paint: ours/Qt   rebuild+paint: ours/Qt   layouts per rebuild\n");
    // A number of rows given on the command line measures only that size.
    std::vector<std::uint32_t> sizes{40, 200, 1000};
    if (argc > 1) sizes = {std::uint32_t(std::stoul(argv[1]))};
    for (const std::uint32_t rows : sizes) {
        const auto module = Tov::MakeRef<BenchModule>(rows);
        const Tov::InterfaceRef<Pell::IExporterModule> moduleRef(module.Get());
        // Each size registers its own module. The inner block ends before the matching unregister
        // call, so the model, the views and the scroll area are gone by then.
        Vantry::RegisterExporterModule(moduleRef);
        {
            auto model = TestSupport::MakeModel(moduleRef);
            TestSupport::AddTestSource(*model);
            auto root = UITestSupport::MakeShownRoot(kWidth, kHeight);
            boost::intrusive_ptr<OrvoUI::ParamsView> view;
            const double ours = Milliseconds([&] {
                // From the second run on, the view of the run before is detached first, so the
                // root holds one bench view at a time and the removal counts towards the time, as
                // the delete does on the Qt side.
                if (view) root->ChildRemove(view.get());
                view = kesui::ui::MakeNode<OrvoUI::ParamsView>(model, model->GetParamContainerByID(kTab), kTab);
                view->UI_SetLocalRectF({0, 0, kWidth, kHeight});
                root->ChildPushBack(view);
                view->Initialize();
                benchmark::DoNotOptimize(root->GetPeer()->grab());
                kesui::ui::ProcessPendingEvents();
            });
            // Read after the builds, so the difference below covers only the refreshes of the last
            // view built.
            const auto layoutsBefore = view->GetLayoutCount();
            const double oursRebuild = Milliseconds([&] {
                view->Refresh();
                benchmark::DoNotOptimize(root->GetPeer()->grab());
                kesui::ui::ProcessPendingEvents();
            });
            // The 5 is the default number of repeats in Milliseconds and has to change with it.
            // Ten more layouts over the five refreshes give 2.0.
            const double layouts = double(view->GetLayoutCount() - layoutsBefore) / 5;

            QScrollArea area;
            area.resize(int(kWidth), int(kHeight));
            area.show();
            const double qt = Milliseconds([&] {
                BuildQtDirectly(area, rows);
                benchmark::DoNotOptimize(area.grab());
                QApplication::processEvents();
            });
            // Both ratios divide by the same Qt time, which is a full build, since BuildQtDirectly
            // recreates its controls on each run. 30 ms against 15 ms prints as 2.00.
            std::printf("%4u  %8.2f (%.1f ms / %.1f ms)   %8.2f   %6.1f\n", rows, ours / qt, ours, qt, oursRebuild / qt,
                        layouts);
            const std::string size = std::to_string(rows) + " rows";
            BenchSupport::AddSummaryRow("parameter tab, " + size + ": build", "plain Qt, same controls", ours / qt,
                                        "<=3");
            BenchSupport::AddSummaryRow("parameter tab, " + size + ": rebuild", "plain Qt, same controls",
                                        oursRebuild / qt, "<=3");
            // The references are dropped and pending events run while the model still exists and
            // the module is still registered.
            view.reset();
            root.reset();
            kesui::ui::ProcessPendingEvents();
        }
        Vantry::UnregisterExporterModule(moduleRef);
    }
    return 0;
}
