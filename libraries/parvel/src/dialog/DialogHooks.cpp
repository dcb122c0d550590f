#include "DialogHooks.h"

namespace OrvoUI::DialogHooks {

namespace {

struct Makers {
    TabAreaMaker tabArea;
};

// Never destroyed: a window may still ask while the process ends.
Makers& TheMakers()
{
    static Makers* const makers = new Makers;
    return *makers;
}

} // namespace

void SetTabAreaMaker(TabAreaMaker inMaker)
{
    TheMakers().tabArea = std::move(inMaker);
}

const TabAreaMaker& GetTabAreaMaker()
{
    return TheMakers().tabArea;
}

} // namespace OrvoUI::DialogHooks
