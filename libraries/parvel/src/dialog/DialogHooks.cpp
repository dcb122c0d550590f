#include "DialogHooks.h"

namespace OrvoUI::DialogHooks {

namespace {

struct Makers {
    TabAreaMaker tabArea;
    PaneMaker preview;
    PaneMaker cuePoints;
    MetadataDialogRunner metadata;
};

// Never destroyed: a window may still ask while the process ends.
Makers& TheMakers()
{
    static Makers* const makers = new Makers;
    return *makers;
}

} // namespace

void SetMetadataDialogRunner(MetadataDialogRunner inRunner)
{
    TheMakers().metadata = std::move(inRunner);
}

const MetadataDialogRunner& GetMetadataDialogRunner()
{
    return TheMakers().metadata;
}

void SetTabAreaMaker(TabAreaMaker inMaker)
{
    TheMakers().tabArea = std::move(inMaker);
}

const TabAreaMaker& GetTabAreaMaker()
{
    return TheMakers().tabArea;
}

void SetPreviewPaneMaker(PaneMaker inMaker)
{
    TheMakers().preview = std::move(inMaker);
}

const PaneMaker& GetPreviewPaneMaker()
{
    return TheMakers().preview;
}

void SetCuePointPaneMaker(PaneMaker inMaker)
{
    TheMakers().cuePoints = std::move(inMaker);
}

const PaneMaker& GetCuePointPaneMaker()
{
    return TheMakers().cuePoints;
}

} // namespace OrvoUI::DialogHooks
