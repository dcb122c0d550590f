#pragma once

#include "RandomUser.h"

#include "parvel/IOrvoSettingsDlg.h"

#include "Transcoder.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

/// The random user's judgement of the Export Settings window: whether what the window shows, what the model holds
/// and what the encoder will write agree, and whether what the host reads back after an opening is what the user
/// left.
namespace RandomUser {

/// What a host reads back after an opening, and what the settings stand at.
struct Readback {
    std::vector<Vantry::CuePoint> cuePoints;
    std::u16string outputPath;
    std::u16string presetName;
    std::uint32_t presetType = 0;
    std::uint32_t rangeOption = 0;
    kesmediatypes::TickTime rangeIn, rangeOut;
    /// Every parameter value of the encoder, with crop, scaling and the media switches.
    std::string settings;
};

/// Whatever in the two differs, as findings of the kind.
void CompareReadbacks(const std::string& inKind, const Readback& inExpected, const Readback& inFound,
                      std::vector<std::string>& outFindings);

class HideFilter;

class DialogJudge final : public Watcher
{
public:
    DialogJudge();
    ~DialogJudge() override;
    /// The model of a preview pane that stands without a settings body around it.
    void SetPaneModel(boost::shared_ptr<Orvo::Transcoder> inModel) { mPaneModel = std::move(inModel); }
    /// An opening of the settings object starts; until it ends, its window is watched for what the host will read.
    /// With an audience (0 to 2), the window, once up, gets the format's other system targets beside its own, as a
    /// user adds them, and the user picks that one in the Audience popup.
    void BeginOpening(Orvo::IOrvoSettingsDlg& inDialog, int inAudience = -1);
    /// The opening ended: what the host reads now must be what the run started with
    /// (Cancel), what the window last showed (OK, Queue), or a file that is what the Summary and the model said
    /// (a finished Export).
    void EndOpening(std::vector<std::string>& outFindings);
    void OnWindow(QWidget& inWindow, std::vector<std::string>& outFindings) override;
    void BeforeAction(QWidget& inWindow) override;
    void FailureScripted() override { mFailureExpected = true; }
    bool Settled(QWidget& inWindow) override;
    void OnPause(QWidget& inWindow, std::vector<std::string>& outFindings) override;

private:
    /// What the host reads through the settings object.
    static Readback ReadHost(Orvo::IOrvoSettingsDlg& inDialog, const boost::shared_ptr<Orvo::Transcoder>& inModel);
    /// What the window shows: its model and the encoder behind it.
    Readback ReadWindow(QWidget& inWindow) const;
    boost::shared_ptr<Orvo::Transcoder> ModelOf(QWidget& inWindow) const;

    boost::shared_ptr<Orvo::Transcoder> mPaneModel;
    Orvo::IOrvoSettingsDlg* mDialog = nullptr;
    bool mStarted = false;
    bool mFailureExpected = false;
    int mAudience = -1;
    Readback mAtStart, mAtClose;
    std::unique_ptr<HideFilter> mHideFilter;
    /// What the finished export should have written: the frame size and the seconds of the range.
    int mWidth = 0, mHeight = 0;
    double mSeconds = 0;
    std::string mSummarySize;
    bool mVideo = false;
    /// With several targets, the name of the chosen one, whose file is the one the Summary speaks of.
    std::u16string mTargetName;
};

} // namespace RandomUser
